// hand_peer.h: the other side of a driver's game played by hand on a bare socket: a guest that
// calls a host driver, or a host that a guest driver calls.
#pragma once

#include <QTcpServer>
#include <QTest>
#include <optional>

#include "net/plain_peer.h"

namespace dolmir::testing {

struct HandPeer {
    QTcpServer server;
    PlainPeer peer;

    // A host played by hand: the port a guest driver is to join.
    quint16 listen() {
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }
    // ... takes the guest driver's call and its hello.
    bool takeCall(int ms = 30'000) {
        if (!QTest::qWaitFor([this] { return server.hasPendingConnections(); }, ms))
            return false;
        peer = PlainPeer(server.nextPendingConnection());
        return until<net::Hello>(ms).has_value();
    }

    // Sent now: the test waits on a driver process next, and no event loop of its own runs.
    void say(const net::Message& m) {
        peer.send(m);
        peer.socket->waitForBytesWritten(3000);
    }

    // The next message of kind T, past the others (pings above all); none when the connection
    // says nothing of it for `ms`.
    template <class T>
    std::optional<T> until(int ms = 10'000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            const std::optional<net::Message> m = peer.next(ms - static_cast<int>(clock.elapsed()));
            if (!m)
                return std::nullopt;
            if (const T* wanted = std::get_if<T>(&*m))
                return *wanted;
        }
        return std::nullopt;
    }
};

}  // namespace dolmir::testing
