// plain_peer.h: the other side of a connection played by hand on a bare socket: frames sent as
// they are built, and the messages that come back read one by one.
#pragma once

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <optional>

#include "net/rules_hash.h"
#include "net/wire.h"

namespace dolmir::testing {

// A hello as this build's game says it, for the seat, the game and the moves given.
inline net::Hello helloOf(int seat, QByteArray game = {}, std::uint64_t have = 0) {
    return net::Hello{
        net::kProtocolVersion, net::rulesHash(), net::gameBuild(), seat, std::move(game), have};
}

inline bool isBye(const std::optional<net::Message>& m, net::Bye why) {
    return m && std::holds_alternative<net::Goodbye>(*m) && std::get<net::Goodbye>(*m).why == why;
}

struct PlainPeer {
    std::unique_ptr<QTcpSocket> own = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = own.get();
    net::FrameReader reader;

    PlainPeer() = default;
    // The end of a connection a test's own server took.
    explicit PlainPeer(QTcpSocket* taken) : own(taken), socket(taken) {}

    bool call(quint16 port) {
        socket->connectToHost(QHostAddress::LocalHost, port);
        return socket->waitForConnected(3000);
    }
    void send(const net::Message& m) { socket->write(net::frame(m)); }
    // The next message from the other side, waiting for it up to `ms`.
    std::optional<net::Message> next(int ms = 3000) {
        net::Message m;
        const auto got = [&] {
            reader.feed(socket->readAll());
            return reader.next(m);
        };
        if (QTest::qWaitFor([&] { return got() != net::FrameReader::Got::More; }, ms) &&
            reader.why().empty())
            return m;
        return std::nullopt;
    }
    bool closedByOther(int ms = 3000) {
        return QTest::qWaitFor(
            [this] { return socket->state() == QAbstractSocket::UnconnectedState; }, ms);
    }
};

}  // namespace dolmir::testing
