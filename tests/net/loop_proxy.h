// loop_proxy.h: a TCP relay on loopback between a guest and its host, which a test can cut or
// slip bytes of its own into, as a bad cable or a stranger in the middle would.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>
#include <vector>

namespace dolmir::testing {

class LoopProxy : public QObject {
  public:
    explicit LoopProxy(quint16 target) : target_(target) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = server_.nextPendingConnection()) open(in);
        });
    }
    ~LoopProxy() override { cut(); }

    quint16 port() const { return server_.serverPort(); }
    int lines() const { return static_cast<int>(lines_.size()); }
    // Every connection through it ends at once, both ways.
    void cut() {
        while (!lines_.empty()) close(lines_.front().in);
    }
    // Bytes of its own, toward the host or toward the guest, on every connection.
    void slip(bool towardHost, const QByteArray& bytes) {
        for (const Line& l : lines_) (towardHost ? l.out : l.in)->write(bytes);
    }

  private:
    struct Line {
        QTcpSocket* in;   // from the guest
        QTcpSocket* out;  // to the host
    };

    void open(QTcpSocket* in) {
        auto* out = new QTcpSocket(this);
        in->setParent(this);
        lines_.push_back({in, out});
        connect(in, &QTcpSocket::readyRead, this, [in, out] { out->write(in->readAll()); });
        connect(out, &QTcpSocket::readyRead, this, [in, out] { in->write(out->readAll()); });
        // One end closing closes the other once what it said has been passed on, as a cable
        // would; an error of either end cuts both.
        for (auto [from, to] : {std::pair{in, out}, std::pair{out, in}}) {
            connect(from, &QTcpSocket::disconnected, this, [this, in, from, to] {
                to->write(from->readAll());
                close(in, true);
            });
            connect(from, &QTcpSocket::errorOccurred, this, [this, in](auto e) {
                if (e != QAbstractSocket::RemoteHostClosedError)
                    close(in);
            });
        }
        out->connectToHost(QHostAddress::LocalHost, target_);
    }
    void close(QTcpSocket* in, bool gently = false) {
        for (auto it = lines_.begin(); it != lines_.end(); ++it) {
            if (it->in != in)
                continue;
            const Line l = *it;
            lines_.erase(it);
            for (QTcpSocket* s : {l.in, l.out}) {
                s->disconnect(this);
                if (gently && s->state() != QAbstractSocket::UnconnectedState) {
                    connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
                    s->disconnectFromHost();
                } else {
                    s->abort();
                    s->deleteLater();
                }
            }
            return;
        }
    }

    quint16 target_;
    QTcpServer server_;
    std::vector<Line> lines_;
};

}  // namespace dolmir::testing
