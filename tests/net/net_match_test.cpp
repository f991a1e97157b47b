// net_match_test.cpp: two games' sessions played against each other over loopback through a
// relay that can cut the connection or slip bad bytes in: they go on to one and the same game.
#include "net/net_match.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>
#include <memory>
#include <optional>
#include <random>

#include "duel_pair.h"
#include "loop_proxy.h"
#include "net_player.h"
#include "shell/memory_window.h"
#include "shell/session.h"

namespace dolmir::testing {
namespace {

using net::NetMatch;

// Two players in one process and one thread, joined through the relay. The seed is fixed, but
// playUntil draws from it on each pass, even when no move can be made, so timing still makes one
// run differ from another.
struct Match {
    Player host{Seat::Host}, guest{Seat::Guest};
    std::unique_ptr<LoopProxy> proxy;
    std::mt19937 rng{11};

    // The order matters: the host's port is known only once it listens, the relay needs that port
    // as its target, and the guest calls the relay rather than the host. A constructor cannot use
    // ASSERT, so a failure here is reported and the test runs on.
    Match() {
        std::string why;
        EXPECT_TRUE(host.match.host(0, why)) << why;
        proxy = std::make_unique<LoopProxy>(host.match.port());
        guest.match.join("127.0.0.1", proxy->port());
        EXPECT_TRUE(QTest::qWaitFor([this] { return host.joined && guest.joined; }, 5000));
    }
    // Both players act as they please until `done`, each move on its own machine only.
    bool playUntil(const std::function<bool()>& done, int ms = 30000) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            // Running out of time gives false, which the callers assert on, so a stuck game fails
            // instead of hanging.
            if (t.elapsed() > ms)
                return false;
            Player& p = rng() % 2 ? host : guest;
            const Seat seat = p.match.seat();
            std::vector<Move> moves = choices(p.s(), seat, rng);
            // Purchases are thinned to five values of n: one with n = 4 stays, one with n = 5
            // goes. Other acts are left alone.
            std::erase_if(moves, [](const Move& m) {
                return m.act == Act::Buy && m.n != 1 && m.n != 4 && m.n != 8 && m.n != 13 &&
                       m.n != 16;
            });
            // A side whose link is busy or cut makes no move on this pass; the loop simply comes
            // round again.
            if (!moves.empty() && !p.match.link().busy() && p.match.connected())
                p.session.play(moves[rng() % moves.size()]);
            // Both ends share this thread, so their sockets advance only here. Without it no
            // message would arrive and `done` might never come true.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Both screens are asked, since one machine can be a move ahead of the other.
    bool inBattle() const {
        return host.s().screen == Screen::Battle && guest.s().screen == Screen::Battle;
    }
    void expectSame() {
        // A move may still be on its way, so the states are compared only once both links have
        // applied the same number and neither is busy. Comparing sooner could report a difference
        // that is merely delay.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return host.match.link().applied() == guest.match.link().applied() &&
                       !host.match.link().busy() && !guest.match.link().busy();
            },
            5000));
        expectSameGame(host.s(), guest.s());
    }
};

TEST(NetMatch, AMoveTheHostDropsAsOvertakenIsToldToTheWindowOnceItIsNoLongerWaited) {
    Match m;
    m.host.session.click(Ctl::Newgame);
    m.host.session.click(Ctl::gold200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.guest.s().screen == Screen::Nicknames; }, 5000));
    // What the window last heard: whether the move still waited then.
    std::optional<bool> waitingWhenTold;
    m.guest.session.addSettledListener([&] { waitingWhenTold = m.guest.match.link().busy(); });
    // The guest names its hero as the host closes the names: the name comes too late.
    m.guest.session.play(Move{Act::Name, Hero::two(), 0, "Поздно"});
    ASSERT_TRUE(m.guest.match.link().busy());
    EXPECT_EQ(waitingWhenTold, true);
    m.host.session.click(Ctl::Savenames);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m.guest.s().screen == Screen::Classes && !m.guest.match.link().busy(); },
        5000));
    EXPECT_EQ(waitingWhenTold, false) << "the window was last told the move still waits";
    EXPECT_NE(m.guest.s().editName[1], "Поздно");
    m.expectSame();
}

TEST(NetMatch, AGameCutMidBattleGoesOnToItsEndAsOneGameOnBothMachines) {
    // A few acts into a battle, on both machines. Random play may end a battle at any time: a
    // game whose battle ended first is played again.
    std::optional<Match> played;
    for (int game = 0; game < 5 && !played; ++game) {
        // emplace destroys the match before it, if there is one, and connects a new pair.
        played.emplace();
        Match& m = *played;
        ASSERT_TRUE(m.playUntil([&] { return m.inBattle(); }));
        const std::size_t logAtStart = m.host.s().log.size();
        ASSERT_TRUE(m.playUntil([&] {
            // Counted from the size at the battle's start: with 5 lines then, play stops at 26 or
            // more, or when both matches are over.
            return (m.inBattle() && m.host.s().log.size() > logAtStart + 20) ||
                   (m.host.match.over() && m.guest.match.over());
        }));
        // An empty optional sends the loop round for another game; a match still in battle is kept
        // and ends it.
        if (!m.inBattle())
            played.reset();
    }
    ASSERT_TRUE(played) << "every battle ended within a few acts";
    Match& m = *played;
    // Only the open connections are cut. The relay goes on listening on the same port, so a new
    // call can pass through it.
    m.proxy->cut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.host.lost && m.guest.lost; }, 3000));
    // The guest calls again by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.host.back && m.guest.back; }, 5000));
    // No move is made while the line is down, but one already sent at the cut may be known to one
    // side alone. Equal counts here mean that it was settled after the return.
    m.expectSame();
    ASSERT_TRUE(m.playUntil([&] { return m.host.match.over() && m.guest.match.over(); }, 40000))
        << "moves: host " << m.host.match.link().applied() << ", guest "
        << m.guest.match.link().applied();
    // One ending each: the cut must not have been told as an ending too.
    ASSERT_EQ(m.host.ended.size(), 1u);
    ASSERT_EQ(m.guest.ended.size(), 1u);
    EXPECT_EQ(m.host.ended[0].why, net::Bye::Finished);
    EXPECT_EQ(m.guest.ended[0].why, net::Bye::Finished);
    EXPECT_EQ(m.host.s().screen, Screen::MainMenu);
    m.expectSame();
    EXPECT_GT(m.host.peerMoves, 0);
    EXPECT_GT(m.guest.peerMoves, 0);
}

TEST(NetMatch, BadBytesOnTheWayDropTheConnectionAndTheGameWaitsForItsGuest) {
    QByteArray huge(4, '\0');
    qToBigEndian(static_cast<quint32>(net::kMaxMessage + 1), huge.data());
    struct Case {
        const char* name;
        bool towardHost;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a frame over the limit to the host", true, huge + QByteArray(100, 'x')},
        {"garbage to the host", true, QByteArray("\x00\x00\x00\x05hello", 9)},
        {"a frame over the limit to the guest", false, huge},
        {"garbage to the guest", false, QByteArray("\x00\x00\x00\x03\xa1\x61k", 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match m;
        ASSERT_TRUE(m.playUntil([&] { return m.inBattle(); }));
        m.expectSame();
        m.proxy->slip(c.towardHost, c.bytes);
        const auto told = [&] {
            return "lost " + std::to_string(m.host.lost) + "/" + std::to_string(m.guest.lost) +
                   ", back " + std::to_string(m.host.back) + "/" + std::to_string(m.guest.back) +
                   ", ended " + std::to_string(m.host.ended.size()) + "/" +
                   std::to_string(m.guest.ended.size());
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.host.lost && m.guest.lost; }, 5000)) << told();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.host.back && m.guest.back; }, 10000)) << told();
        // The game goes on: nothing ends it but the battle's own end, which random play may
        // reach at any time.
        const auto onlyTheBattlesEnd = [](const std::vector<net::Ending>& ended) {
            return ended.empty() || (ended.size() == 1 && ended[0].why == net::Bye::Finished);
        };
        EXPECT_TRUE(onlyTheBattlesEnd(m.host.ended)) << told();
        EXPECT_TRUE(onlyTheBattlesEnd(m.guest.ended)) << told();
        const std::size_t log = m.host.s().log.size();
        ASSERT_TRUE(m.playUntil([&] {
            return m.host.s().log.size() > log + 200 ||
                   (m.host.match.over() && m.guest.match.over());
        })) << told();
        m.expectSame();
        EXPECT_TRUE(onlyTheBattlesEnd(m.host.ended)) << told();
        EXPECT_TRUE(onlyTheBattlesEnd(m.guest.ended)) << told();
    }
}

}  // namespace
}  // namespace dolmir::testing
