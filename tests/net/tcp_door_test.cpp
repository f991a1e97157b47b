// tcp_door_test.cpp: strangers at the host's door: the guest's ticket as its only way back, a
// caller of no standing turned away, a long name through real sockets, and calls no host answers.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>
#include <memory>
#include <string>

#include "duel_side.h"
#include "net/tcp_duel.h"
#include "plain_peer.h"
#include "shell/edit_limit.h"

namespace dolmir::testing {
namespace {

// Puts callers of different standing before a host's listening port and checks who gets the seat.
// The callers are full guests, sockets played by hand and bare servers, all over loopback. A
// typical test lets a first guest in, drops it, waits until the host has noticed the loss, and
// calls again with a right, wrong or outdated ticket. What the duels report lands in the counters
// of each side, and it arrives only while Qt's event loop runs, so waits come before the checks.
TEST(TcpDoor, AGuestMadeAnewWithItsTicketIsTakenBackAndAWrongTicketIsTurnedAway) {
    Side host(Seat::Host, 4);
    const quint16 port = host.listen();
    auto first = std::make_unique<Side>(Seat::Guest);
    first->duel.join("127.0.0.1", port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && first->joined; }, 5000));
    // Copied out now, because the guest that holds it is destroyed before the ticket is used
    // again.
    const QByteArray ticket = first->duel.game();
    EXPECT_GE(ticket.size(), 16);
    EXPECT_EQ(ticket, host.duel.game());
    first.reset();
    // The host must have noticed the loss first: while it still counts its guest as connected,
    // even the right ticket is answered with Busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lost == 1; }, 3000));

    struct Wrong {
        const char* name;
        QByteArray ticket;
    };
    // The second one is a true prefix of the ticket, so a comparison that stopped at the shorter
    // length would let it in.
    const Wrong wrong[] = {
        {"a ticket of another game", QByteArray(16, 'x')},
        {"the ticket cut short", ticket.left(15)},
    };
    for (const Wrong& w : wrong) {
        SCOPED_TRACE(w.name);
        // It claims 4 moves, the same as the host, so the ticket alone can be the reason for
        // turning it away.
        Side stranger(Seat::Guest, 4);
        stranger.duel.join("127.0.0.1", port, w.ticket);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stranger.ended.empty(); }, 3000));
        EXPECT_EQ(stranger.ended[0].why, net::Bye::Busy);
        EXPECT_EQ(stranger.joined, 0);
    }
    EXPECT_EQ(host.joined, 1);
    EXPECT_TRUE(host.ended.empty());

    // The guest's game was closed; made anew, it comes back with the moves its record holds.
    Side back(Seat::Guest, 3);
    back.duel.join("127.0.0.1", port, ticket);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined == 2 && back.joined == 1; }, 5000));
    // The two counts differ on purpose, 3 for the guest and 4 for the host, so that a side
    // reporting its own count as the peer's would be caught. The guest is a new object on its
    // first join, yet its ticket makes that join a return.
    EXPECT_EQ(host.again, 1);
    EXPECT_EQ(host.peerHave, 3u);
    EXPECT_EQ(back.again, 1);
    EXPECT_EQ(back.peerHave, 4u);
    EXPECT_EQ(back.duel.game(), ticket);
    EXPECT_TRUE(back.ended.empty());
    EXPECT_TRUE(host.duel.connected());
}

// Moves without a ticket claim a game the caller cannot show it belongs to. The seat is free here,
// so the answer is BadMessage and not Busy, and the refusal must leave the seat free for the next
// caller.
TEST(TcpDoor, ACallerWithMovesButNoTicketIsTurnedAwayAndTheGuestStillGetsIn) {
    Side host(Seat::Host);
    const quint16 port = host.listen();
    PlainPeer stranger;
    ASSERT_TRUE(stranger.call(port));
    stranger.send(helloOf(2, {}, 5));
    EXPECT_TRUE(isBye(stranger.next(), net::Bye::BadMessage));
    EXPECT_TRUE(stranger.closedByOther());
    EXPECT_EQ(host.joined, 0);
    ASSERT_EQ(host.turnedAway.size(), 1u);

    Side guest(Seat::Guest);
    guest.duel.join("127.0.0.1", port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 5000));
    EXPECT_TRUE(host.ended.empty());
}

// Both ways of filling an opened seat run through the same steps: the old ticket stays good if its
// holder returns, and is replaced if somebody else sits down.
TEST(TcpDoor, ASeatOpenedAgainTakesANewCallerWithATicketOfItsOwnOrTheOneThatLeft) {
    struct Case {
        const char* name;
        bool sameComesBack;
    };
    for (const Case c : {Case{"the one that left", true}, Case{"a new caller", false}}) {
        SCOPED_TRACE(c.name);
        Side host(Seat::Host, 2);
        const quint16 port = host.listen();
        PlainPeer first;
        ASSERT_TRUE(first.call(port));
        first.send(helloOf(2));
        const auto hello = first.next();
        ASSERT_TRUE(hello && std::holds_alternative<net::Hello>(*hello));
        const QByteArray old = std::get<net::Hello>(*hello).game;
        // An abort closes the socket with no goodbye, so the host counts a loss and keeps the game
        // going.
        first.socket->abort();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.lost == 1; }, 3000));
        // Without this call a guest with no ticket would be answered with Busy, as the last caller
        // of this test is.
        host.duel.openSeat();

        PlainPeer next;
        ASSERT_TRUE(next.call(port));
        next.send(c.sameComesBack ? helloOf(2, old, 0) : helloOf(2));
        const auto welcome = next.next();
        ASSERT_TRUE(welcome && std::holds_alternative<net::Hello>(*welcome));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined == 2; }, 3000));
        // Even a newcomer with no ticket counts as a return here, and is told the host's 2 moves.
        EXPECT_EQ(host.again, 1);
        const QByteArray now = std::get<net::Hello>(*welcome).game;
        EXPECT_EQ(now, host.duel.game());
        EXPECT_EQ(std::get<net::Hello>(*welcome).have, 2u);
        EXPECT_EQ(now == old, c.sameComesBack);

        // The seat is taken again: whoever else calls is a second guest.
        PlainPeer late;
        ASSERT_TRUE(late.call(port));
        // Each case sends the hello that the other case was admitted with, so the refusal comes
        // from the seat being taken or the ticket being replaced.
        late.send(c.sameComesBack ? helloOf(2) : helloOf(2, old, 0));
        EXPECT_TRUE(isBye(late.next(), net::Bye::Busy));
        next.socket->abort();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.lost == 2; }, 3000));
        // Unopened, the seat waits for its own guest alone: the ticket it lost no longer works.
        if (!c.sameComesBack) {
            PlainPeer gone;
            ASSERT_TRUE(gone.call(port));
            gone.send(helloOf(2, old, 0));
            EXPECT_TRUE(isBye(gone.next(), net::Bye::Busy));
        }
        PlainPeer fresh;
        ASSERT_TRUE(fresh.call(port));
        fresh.send(helloOf(2));
        EXPECT_TRUE(isBye(fresh.next(), net::Bye::Busy));
    }
}

// A name of the box's length: a letter of two units with one more of one.
std::string longestAstralName() {
    // The division rounds down: a limit of 25 would give 12 letters of two units and the final
    // one, 25 in all. The sum meets the limit only when it is odd.
    std::string s;
    for (std::size_t i = 0; i < kEditMaxLength / 2; ++i) s += "𝔇";
    return s + "a";
}

// A Cyrillic letter is one UTF-16 unit but two bytes of UTF-8, and an astral one is two units and
// four bytes, so a limit counted in the wrong measure would show here.
TEST(TcpDoor, TheLongestNamesGoThroughRealSocketsBothWays) {
    std::string cyrillic;
    for (std::size_t i = 0; i < kEditMaxLength; ++i) cyrillic += "ж";
    Side host(Seat::Host), guest(Seat::Guest);
    guest.duel.join("127.0.0.1", host.listen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 5000));
    const Move cyr{Act::Name, Hero::one(), 0, cyrillic};
    const Move astral{Act::Name, Hero::two(), 0, longestAstralName()};
    host.duel.send(net::MoveMsg{0, 1, 0, cyr});
    guest.duel.send(net::Propose{1, 1, astral});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !host.received.empty() && !guest.received.empty(); }, 5000));
    EXPECT_EQ(std::get<net::MoveMsg>(guest.received[0]).move, cyr);
    EXPECT_EQ(std::get<net::Propose>(host.received[0]).move, astral);
    // A name refused on arrival would have cost the connection, so both must still stand.
    EXPECT_EQ(host.lost + guest.lost, 0);
    EXPECT_TRUE(host.duel.connected() && guest.duel.connected());
}

TEST(TcpDoor, CallsNoHostAnswersAreToldAndTheGuestCallsOn) {
    constexpr int kShort = 300;
    // A port where nothing listens: refused at once, again and again.
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, which
        // leaves a number nobody listens on.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Side guest(Seat::Guest);
    guest.duel.setUnansweredMs(kShort);
    guest.duel.join("127.0.0.1", port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return guest.unanswered == 1; }, 5000));
    EXPECT_EQ(guest.joined + guest.lost, 0);
    EXPECT_TRUE(guest.ended.empty());
    // A host that comes later is found by the calls that go on.
    Side host(Seat::Host);
    // The guest is not told to join again, so meeting this host proves that its calls went on
    // after the report.
    ASSERT_EQ(host.listen(port), port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 5000));
    EXPECT_EQ(guest.unanswered, 1);

    // A listener that takes the call and never speaks.
    QTcpServer mute;
    // The system completes the TCP connection by itself, so the caller is connected but hears no
    // hello. Being connected must not count as being answered.
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    Side caller(Seat::Guest);
    caller.duel.setUnansweredMs(kShort);
    caller.duel.join("127.0.0.1", mute.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return caller.unanswered == 1; }, 5000));
    EXPECT_TRUE(mute.hasPendingConnections());
    EXPECT_EQ(caller.joined + caller.lost, 0);
}

TEST(TcpDoor, AHostThatAnswersIsNotCalledUnanswered) {
    constexpr int kShort = 1500;
    Side host(Seat::Host), guest(Seat::Guest);
    guest.duel.setUnansweredMs(kShort);
    guest.duel.join("127.0.0.1", host.listen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return guest.joined; }, 5000));
    // This waits the full 2000 ms when all is well, longer than the 1500 ms limit, so a timer left
    // running after the hello would be seen.
    EXPECT_FALSE(QTest::qWaitFor([&] { return guest.unanswered > 0; }, kShort + 500));
}

}  // namespace
}  // namespace dolmir::testing
