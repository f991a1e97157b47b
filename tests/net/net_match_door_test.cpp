// net_match_door_test.cpp: a hosted game and the callers that are not its guest yet: one with
// moves of no game, one that leaves before it plays, and a guest that comes back by its ticket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <random>

#include "loop_proxy.h"
#include "net_player.h"
#include "plain_peer.h"
#include "state_table.h"

namespace dolmir::testing {
namespace {

quint16 hostOn(Player& host) {
    std::string why;
    EXPECT_TRUE(host.match.host(0, why)) << why;
    return host.match.port();
}

// The seat's player acts until `done`, on its own machine, moves the other side need not make.
bool playUntil(Player& p, const std::function<bool()>& done, std::mt19937& rng) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 20000)
            return false;
        const std::vector<Move> moves = choices(p.s(), p.match.seat(), rng);
        if (!moves.empty() && !p.match.link().busy() && p.match.connected())
            p.session.play(moves[rng() % moves.size()]);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Both play until the guest has a move of its own agreed.
bool guestPlays(Player& host, Player& guest, std::mt19937& rng) {
    QElapsedTimer t;
    t.start();
    while (host.peerMoves == 0) {
        if (t.elapsed() > 20000)
            return false;
        Player& p = rng() % 2 ? host : guest;
        const std::vector<Move> moves = choices(p.s(), p.match.seat(), rng);
        if (!moves.empty() && !p.match.link().busy() && p.match.connected())
            p.session.play(moves[rng() % moves.size()]);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void expectSameNow(Player& host, Player& guest) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return host.match.link().applied() == guest.match.link().applied() &&
                   !host.match.link().busy() && !guest.match.link().busy();
        },
        5000));
    expectSameGame(host.s(), guest.s());
}

// Both hold one game, and neither has ended it.
void expectGoingOn(Player& host, Player& guest) {
    ASSERT_NO_FATAL_FAILURE(expectSameNow(host, guest));
    EXPECT_TRUE(host.ended.empty());
    EXPECT_TRUE(guest.ended.empty());
}

TEST(NetMatchDoor, AFirstCallerWithMovesOfNoGameIsTurnedAwayAndTheGameWaitsForItsGuest) {
    Player host(Seat::Host);
    const quint16 port = hostOn(host);
    PlainPeer stranger;
    ASSERT_TRUE(stranger.call(port));
    stranger.send(helloOf(2, {}, 5));
    EXPECT_TRUE(isBye(stranger.next(), net::Bye::BadMessage));
    EXPECT_FALSE(host.match.over());
    EXPECT_EQ(host.joined, 0);

    Player guest(Seat::Guest);
    guest.match.join("127.0.0.1", port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && guest.joined; }, 5000));
    EXPECT_FALSE(host.match.over());
}

// What a caller that has not played yet may say that breaks the rules.
struct StrangerCase {
    const char* name;
    net::Message said;
};

TEST(NetMatchDoor, ACallerThatBreaksTheRulesBeforeItPlaysIsLetGoAndTheGameWaitsForItsGuest) {
    const StrangerCase cases[] = {
        {"the host's decision proposed", net::Propose{1, 0, move(Act::NewGame)}},
        {"a proposal of moves not yet made", net::Propose{1, 7, move(Act::Gold, 200)}},
        {"a move put in order", net::MoveMsg{0, 1, 0, move(Act::NewGame)}},
        {"a meeting closed before asked", net::SyncDone{1}},
        {"a reveal of nothing", net::Reveal{0, QByteArray(net::kSecretSize, 'x')}},
    };
    for (const StrangerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(3);
        Player host(Seat::Host);
        const quint16 port = hostOn(host);
        PlainPeer stranger;
        ASSERT_TRUE(stranger.call(port));
        stranger.send(helloOf(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined == 1; }, 3000));
        stranger.send(c.said);
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.seatOpen == 1; }, 3000));
        EXPECT_FALSE(host.match.over());
        EXPECT_FALSE(host.match.waitingForReturn());

        // The guest that comes next plays the game as though no stranger had called.
        Player guest(Seat::Guest);
        guest.match.join("127.0.0.1", port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.back == 1 && guest.joined == 1; }, 5000));
        ASSERT_TRUE(guestPlays(host, guest, rng));
        expectGoingOn(host, guest);
    }
}

TEST(NetMatchDoor, ACallerThatLeavesBeforeItPlaysIsNotWaitedForAndANewGuestTakesTheGameOn) {
    std::mt19937 rng(5);
    Player host(Seat::Host);
    const quint16 port = hostOn(host);
    PlainPeer stranger;
    ASSERT_TRUE(stranger.call(port));
    stranger.send(helloOf(2));
    const auto hello = stranger.next();
    ASSERT_TRUE(hello && std::holds_alternative<net::Hello>(*hello));
    const QByteArray strangersTicket = std::get<net::Hello>(*hello).game;
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined == 1; }, 3000));
    ASSERT_TRUE(playUntil(
        host, [&] { return host.match.link().applied() >= 2; }, rng));
    stranger.socket->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.seatOpen == 1; }, 3000));
    EXPECT_FALSE(host.match.waitingForReturn()) << "a countdown against a stranger";
    EXPECT_FALSE(host.match.over());

    // A guest new to the game gets it as far as it is, with a ticket of its own.
    Player guest(Seat::Guest);
    LoopProxy proxy(port);
    guest.match.join("127.0.0.1", proxy.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.back == 1 && guest.joined == 1; }, 5000));
    expectSameNow(host, guest);
    EXPECT_EQ(guest.match.ticket(), host.match.ticket());
    EXPECT_NE(guest.match.ticket(), strangersTicket);
    PlainPeer again;
    ASSERT_TRUE(again.call(port));
    again.send(helloOf(2, strangersTicket, 0));
    EXPECT_TRUE(isBye(again.next(), net::Bye::Busy));

    // Once it has played, its drop is waited for, and nobody takes its place meanwhile.
    ASSERT_TRUE(guestPlays(host, guest, rng));
    proxy.cut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lost == 2; }, 3000));
    EXPECT_EQ(host.seatOpen, 1);
    EXPECT_TRUE(host.match.waitingForReturn());
    PlainPeer newcomer;
    ASSERT_TRUE(newcomer.call(port));
    newcomer.send(helloOf(2));
    EXPECT_TRUE(isBye(newcomer.next(), net::Bye::Busy));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.back == 2 && guest.back == 1; }, 5000));
    expectGoingOn(host, guest);
}

TEST(NetMatchDoor, AGuestMadeAnewWithItsTicketComesBackAndAWrongTicketIsTurnedAway) {
    std::mt19937 rng(9);
    Player host(Seat::Host);
    const quint16 port = hostOn(host);
    auto first = std::make_unique<Player>(Seat::Guest);
    first->match.join("127.0.0.1", port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.joined && first->joined; }, 5000));
    ASSERT_TRUE(playUntil(
        host, [&] { return host.match.link().applied() >= 2; }, rng));
    expectSameNow(host, *first);
    const QByteArray ticket = first->match.ticket();
    first.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lost == 1; }, 3000));

    Player wrong(Seat::Guest);
    wrong.match.join("127.0.0.1", port, QByteArray(16, 'w'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wrong.match.over(); }, 3000));
    EXPECT_EQ(wrong.match.ending()->why, net::Bye::Busy);
    EXPECT_FALSE(host.match.over());
    EXPECT_EQ(host.back, 0);

    Player back(Seat::Guest);
    back.match.join("127.0.0.1", port, ticket);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.back == 1 && back.back == 1; }, 5000));
    EXPECT_EQ(back.match.ticket(), ticket);
    // Made anew, it has no moves: the host's come to it as past ones.
    EXPECT_EQ(host.match.link().applied(), 2u);
    expectSameNow(host, back);
    EXPECT_TRUE(back.ended.empty());
    EXPECT_TRUE(host.ended.empty());
}

}  // namespace
}  // namespace dolmir::testing
