// tcp_duel_test.cpp: the connection over loopback: the hellos, the callers turned away or
// admitted, the ones that never speak, and the text of two versions that cannot play.
#include "net/tcp_duel.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <memory>
#include <vector>

#include "duel_side.h"
#include "plain_peer.h"

namespace dolmir::testing {
namespace {

using net::TcpDuel;

// Checks the connection layer over loopback without any game behind it: greeting, refusal, return
// and silence. Two full sides talk to each other where the ordinary path is tested. Elsewhere one
// end is a hand-played socket or a bare server, which can send hellos a real side would not, or
// stay silent. A first hello gives the caller the game's ticket, and later callers are judged by
// that ticket and by whether the seat is taken. Counters are read after waits that run the event
// loop, since both ends live in one thread.
TEST(TcpDuel, HostAndGuestGreetEachOtherAndTalk) {
    Side host(Seat::Host, 0), guest(Seat::Guest, 0);
    guest.duel.join("127.0.0.1", host.listen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 5000));
    EXPECT_TRUE(host.duel.connected());
    EXPECT_TRUE(guest.duel.connected());
    EXPECT_EQ(host.again + guest.again, 0);
    EXPECT_EQ(host.peerHave, 0u);
    // The duel only carries messages, so any two kinds will do; a different one each way shows
    // that neither side hears its own.
    host.duel.send(net::Drop{5});
    guest.duel.send(net::SyncAsk{1});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !host.received.empty() && !guest.received.empty(); }, 3000));
    EXPECT_EQ(std::get<net::Drop>(guest.received[0]).proposal, 5u);
    EXPECT_EQ(std::get<net::SyncAsk>(host.received[0]).k, 1u);
    // A goodbye ends the game on the other side, which calls no more.
    guest.duel.close(net::Bye::Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.ended.empty(); }, 3000));
    EXPECT_EQ(host.ended[0].why, net::Bye::Left);
    EXPECT_TRUE(host.ended[0].byPeer);
    // A goodbye is an ending and not a loss, so the host has nobody to wait for.
    EXPECT_EQ(host.lost, 0);
}

// Each case differs from this build in one thing that matters, the protocol number or the rules
// hash, and either is enough to refuse. With other rules the text shows the same protocol number
// twice.
TEST(TcpDuel, AnotherVersionOrOtherRulesAreRefusedOnBothSidesNamingBothVersions) {
    struct Case {
        const char* name;
        int version;
        QByteArray rules;
        std::string text;
    };
    const std::string ours = net::gameBuild();
    const Case cases[] = {
        {"another protocol", net::kProtocolVersion + 1, net::rulesHash(),
         "Игры разных версий не играют вместе: у вас версия " + ours + ", протокол " +
             std::to_string(net::kProtocolVersion) + ", у соперника версия 9.9-b, протокол " +
             std::to_string(net::kProtocolVersion + 1) + "."},
        {"other rules", net::kProtocolVersion, QByteArray(net::kSecretSize, 'r'),
         "Игры разных версий не играют вместе: у вас версия " + ours + ", протокол " +
             std::to_string(net::kProtocolVersion) + ", у соперника версия 9.9-b, протокол " +
             std::to_string(net::kProtocolVersion) + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host hears a guest of the other version, and answers with its own, but not with
        // the game's secret nor its count of moves: those are its guest's alone.
        Side host(Seat::Host, 5);
        PlainPeer caller;
        ASSERT_TRUE(caller.call(host.listen()));
        caller.send(net::Hello{c.version, c.rules, "9.9-b", 2, {}, 0});
        const auto hello = caller.next();
        ASSERT_TRUE(hello && std::holds_alternative<net::Hello>(*hello));
        EXPECT_EQ(std::get<net::Hello>(*hello).version, net::kProtocolVersion);
        EXPECT_EQ(std::get<net::Hello>(*hello).build, ours);
        EXPECT_TRUE(std::get<net::Hello>(*hello).game.isEmpty());
        // The host holds 5 moves, so a zero here shows that the count was withheld.
        EXPECT_EQ(std::get<net::Hello>(*hello).have, 0u);
        // The goodbye comes after the hello, because the caller needs the host's version before it
        // can name both.
        EXPECT_TRUE(isBye(caller.next(), net::Bye::Mismatch));
        EXPECT_TRUE(caller.closedByOther());
        ASSERT_EQ(host.turnedAway.size(), 1u);
        EXPECT_EQ(host.turnedAway[0], c.text);
        EXPECT_EQ(host.joined, 0);

        // The guest hears a host of the other version, and stops.
        QTcpServer fake;
        ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
        Side guest(Seat::Guest);
        guest.duel.join("127.0.0.1", fake.serverPort());
        ASSERT_TRUE(fake.waitForNewConnection(3000));
        // The peer takes ownership of a socket whose Qt parent is the server. Being declared after
        // the server, it is destroyed first and the socket is deleted once.
        PlainPeer hostSide(fake.nextPendingConnection());
        hostSide.send(net::Hello{c.version, c.rules, "9.9-b", 1, QByteArray(16, 'g'), 0});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !guest.ended.empty(); }, 3000));
        EXPECT_EQ(guest.ended[0].why, net::Bye::Mismatch);
        // The guest judged the hello itself and ended its own game, so the ending is not the
        // peer's.
        EXPECT_FALSE(guest.ended[0].byPeer);
        EXPECT_EQ(guest.ended[0].detail, c.text);
        EXPECT_EQ(guest.joined, 0);
        const auto said = hostSide.next();
        EXPECT_TRUE(said && std::holds_alternative<net::Hello>(*said));
        EXPECT_TRUE(isBye(hostSide.next(), net::Bye::Mismatch));
    }
}

// The same host is called in three states: with its guest playing, with the guest away, and at the
// guest's return.
TEST(TcpDuel, TheHostAdmitsOnlyItsOwnGuestAndOnlyWhileItIsAway) {
    Side host(Seat::Host);
    const quint16 port = host.listen();
    auto first = std::make_unique<PlainPeer>();
    ASSERT_TRUE(first->call(port));
    first->send(helloOf(2));
    const auto hello = first->next();
    ASSERT_TRUE(hello && std::holds_alternative<net::Hello>(*hello));
    const QByteArray game = std::get<net::Hello>(*hello).game;
    ASSERT_EQ(game.size(), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined == 1; }, 3000));

    struct Caller {
        const char* name;
        net::Hello hello;
        net::Bye why;
    };
    // The second caller brings the right ticket and is still refused, since the ticket opens the
    // door only while its guest is away. The third claims seat 1, the host's own, which is a bad
    // message and not a question of room.
    const Caller strangers[] = {
        {"a second guest while the first plays", helloOf(2), net::Bye::Busy},
        {"a second guest of this very game", helloOf(2, game, 0), net::Bye::Busy},
        {"a caller saying it is the host", helloOf(1), net::Bye::BadMessage},
    };
    for (const Caller& s : strangers) {
        SCOPED_TRACE(s.name);
        PlainPeer p;
        ASSERT_TRUE(p.call(port));
        p.send(s.hello);
        EXPECT_TRUE(isBye(p.next(), s.why));
        EXPECT_TRUE(p.closedByOther());
    }
    EXPECT_TRUE(host.duel.connected());
    EXPECT_EQ(host.lost, 0);

    // Destroying the peer closes its socket without a goodbye, which keeps the seat reserved for
    // the ticket's holder.
    first.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lost == 1; }, 3000));
    const Caller away[] = {
        {"a new guest", helloOf(2), net::Bye::Busy},
        {"a guest of another game", helloOf(2, QByteArray(16, 'x'), 3), net::Bye::Busy},
    };
    for (const Caller& s : away) {
        SCOPED_TRACE(s.name);
        PlainPeer p;
        ASSERT_TRUE(p.call(port));
        p.send(s.hello);
        EXPECT_TRUE(isBye(p.next(), s.why));
    }
    // Three refused while the guest played and two while it was away.
    EXPECT_EQ(host.turnedAway.size(), 5u);
    PlainPeer back;
    ASSERT_TRUE(back.call(port));
    back.send(helloOf(2, game, 7));
    const auto again = back.next();
    ASSERT_TRUE(again && std::holds_alternative<net::Hello>(*again));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined == 2; }, 3000));
    EXPECT_EQ(host.again, 1);
    // The host reports the count exactly as the caller said it.
    EXPECT_EQ(host.peerHave, 7u);
}

// Callers that connect and say nothing take up places among the pending ones, which are limited in
// number. The test fills these beyond the limit and then sends a real guest.
TEST(TcpDuel, CallersThatNeverSpeakAreDroppedAndDoNotKeepTheGuestOut) {
    Side host(Seat::Host);
    const quint16 port = host.listen();
    QElapsedTimer since;
    since.start();
    std::vector<std::unique_ptr<PlainPeer>> silent;
    for (int i = 0; i < TcpDuel::kMaxPending + 8; ++i) {
        silent.push_back(std::make_unique<PlainPeer>());
        ASSERT_TRUE(silent.back()->call(port));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.duel.pending() > 0; }, 3000));
    // Gives the host time to take in the remaining callers; checked at once, the upper bound could
    // hold merely because few had been accepted.
    QTest::qWait(200);
    EXPECT_LE(host.duel.pending(), TcpDuel::kMaxPending);

    // The real guest comes while they hold the door, and gets in.
    Side guest(Seat::Guest);
    guest.duel.join("127.0.0.1", port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 3000))
        << "the guest waited behind callers that said nothing";

    // The silent ones are let go once the hello time is over, not before.
    for (auto& p : silent) {
        // Some may have been closed already, so only those still connected are waited for.
        if (p->socket->state() == QAbstractSocket::ConnectedState) {
            EXPECT_TRUE(p->closedByOther(TcpDuel::kHelloMs + 2000));
        }
    }
    // Had the host closed them all early, the loop would have ended at once. The clock started
    // before the first call, and 500 ms are allowed for timer slack.
    EXPECT_GE(since.elapsed(), TcpDuel::kHelloMs - 500);
    EXPECT_EQ(host.duel.pending(), 0);
    EXPECT_TRUE(host.duel.connected());
}

// The hand-played ends say hello and then answer nothing, so each real side must find the silence
// out by its own clock.
TEST(TcpDuel, AConnectionSilentTooLongHasDroppedOnEitherSide) {
    // A host hears a guest that said hello and then nothing; a guest hears such a host.
    Side host(Seat::Host), guest(Seat::Guest);
    PlainPeer fakeGuest;
    ASSERT_TRUE(fakeGuest.call(host.listen()));
    fakeGuest.send(helloOf(2));
    QTcpServer fake;
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
    guest.duel.join("127.0.0.1", fake.serverPort());
    ASSERT_TRUE(fake.waitForNewConnection(3000));
    PlainPeer fakeHost(fake.nextPendingConnection());
    fakeHost.send(helloOf(1, QByteArray(16, 'g')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 3000));
    QElapsedTimer since;
    since.start();
    // Together with the wait below this sets a window: no drop until 1000 ms before the limit, and
    // both drops within about 2000 ms after it.
    const bool early =
        QTest::qWaitFor([&] { return host.lost || guest.lost; }, TcpDuel::kSilenceMs - 1000);
    EXPECT_FALSE(early) << "the host dropped it: " << host.lost << ", the guest: " << guest.lost
                        << ", after " << since.elapsed() << " ms";
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.lost && guest.lost; }, 3000));
    // Both spoke meanwhile, so that an honest other side would not drop them.
    int pings = 0;
    while (auto m = fakeGuest.next(10)) pings += std::holds_alternative<net::Ping>(*m);
    // Two fewer than the quotient are accepted for timing at either end: with a silence of 10000
    // ms and a ping each 2000 ms, 3 would do.
    EXPECT_GE(pings, TcpDuel::kSilenceMs / TcpDuel::kPingMs - 2);
}

}  // namespace
}  // namespace dolmir::testing
