// frame_filter.h: a TCP relay on loopback between a guest and its host that reads each frame
// and passes on only those a test lets through, as a side that keeps back what it owes would.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "net/wire.h"

namespace dolmir::testing {

class FrameFilter : public QObject {
  public:
    // Whether a message, on its way toward the host or toward the guest, goes on.
    using Pass = std::function<bool(const net::Message&, bool towardHost)>;

    FrameFilter(quint16 target, Pass pass) : target_(target), pass_(std::move(pass)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = server_.nextPendingConnection()) open(in);
        });
    }

    quint16 port() const { return server_.serverPort(); }
    int held() const { return held_; }
    int connections() const { return connections_; }

  private:
    struct Line {
        QTcpSocket* in;   // from the guest
        QTcpSocket* out;  // to the host
        net::FrameReader fromGuest, fromHost;
    };

    void open(QTcpSocket* in) {
        ++connections_;
        auto line = std::make_shared<Line>();
        line->in = in;
        line->out = new QTcpSocket(this);
        in->setParent(this);
        connect(in, &QTcpSocket::readyRead, this, [this, line] { relay(*line, true); });
        connect(line->out, &QTcpSocket::readyRead, this, [this, line] { relay(*line, false); });
        // Either end gone, the other goes once what came before has been passed on: the two
        // games see one connection.
        for (QTcpSocket* s : {line->in, line->out}) {
            connect(s, &QTcpSocket::disconnected, this, [this, line, s] {
                relay(*line, s == line->in);
                QTcpSocket* other = s == line->in ? line->out : line->in;
                if (other->state() == QAbstractSocket::ConnectedState)
                    other->disconnectFromHost();
                else
                    other->abort();
            });
            connect(s, &QTcpSocket::errorOccurred, this, [line](auto e) {
                if (e != QAbstractSocket::RemoteHostClosedError) {
                    line->in->abort();
                    line->out->abort();
                }
            });
        }
        line->out->connectToHost(QHostAddress::LocalHost, target_);
    }
    void relay(Line& l, bool towardHost) {
        QTcpSocket* from = towardHost ? l.in : l.out;
        QTcpSocket* to = towardHost ? l.out : l.in;
        net::FrameReader& reader = towardHost ? l.fromGuest : l.fromHost;
        reader.feed(from->readAll());
        net::Message m;
        while (reader.next(m) == net::FrameReader::Got::Message) {
            if (pass_(m, towardHost))
                to->write(net::frame(m));
            else
                ++held_;
        }
    }

    quint16 target_;
    Pass pass_;
    QTcpServer server_;
    int held_ = 0;
    int connections_ = 0;
};

}  // namespace dolmir::testing
