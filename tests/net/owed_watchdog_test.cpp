// owed_watchdog_test.cpp: a side that keeps back what it owes (a reveal, a commitment) does
// not stall two games for ever: the connection is made anew, on which an honest side says it
// again, and a side that keeps it back once more ends the game as a cheat.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <random>

#include "duel_pair.h"
#include "frame_filter.h"
#include "net/net_match.h"
#include "shell/memory_window.h"
#include "shell/session.h"

namespace dolmir::testing {
namespace {

using net::NetMatch;

constexpr int kOweMs = 300;

struct Side {
    MemoryWindow w;
    ScriptedRolls rolls;
    Session session{w, rolls};
    int joined = 0, lost = 0, back = 0;
    std::vector<net::Ending> ended;
    NetMatch match;

    explicit Side(Seat seat)
        : match((session.create(), session), seat,
                NetMatch::Events{
                    .peerMove = {},
                    .joined = [this] { ++joined; },
                    .lost = [this](const std::string&) { ++lost; },
                    .back = [this] { ++back; },
                    .ended = [this](const net::Ending& e) { ended.push_back(e); },
                    .turnedAway = {},
                }) {
        match.setOweMs(kOweMs);
    }
    const GameState& s() const { return session.state(); }
};

// A host and a guest whose messages pass through a filter.
struct Filtered {
    Side host{Seat::Host}, guest{Seat::Guest};
    std::unique_ptr<FrameFilter> filter;
    std::mt19937 rng{5};

    explicit Filtered(FrameFilter::Pass pass) {
        std::string why;
        EXPECT_TRUE(host.match.host(0, why)) << why;
        filter = std::make_unique<FrameFilter>(host.match.port(), std::move(pass));
        guest.match.join("127.0.0.1", filter->port());
        EXPECT_TRUE(QTest::qWaitFor([this] { return host.joined && guest.joined; }, 5000));
    }
    // Both players act when their game lets them, until `done`.
    bool playUntil(const std::function<bool()>& done, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            Side& p = rng() % 2 ? host : guest;
            std::vector<Move> moves = choices(p.s(), p.match.seat(), rng);
            std::erase_if(moves, [](const Move& m) { return m.act == Act::Buy; });
            if (!moves.empty() && !p.match.over() && !p.match.link().busy() && p.match.connected())
                p.session.play(moves[rng() % moves.size()]);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    bool inBattle() const {
        return host.s().screen == Screen::Battle && guest.s().screen == Screen::Battle;
    }
};

// The first `times` messages of the kinds toward the host (or the guest) are held back.
template <class... Kinds>
FrameFilter::Pass holdBack(bool towardHost, int times) {
    auto count = std::make_shared<int>(0);
    return [=](const net::Message& m, bool toHost) {
        if (toHost != towardHost || !(std::holds_alternative<Kinds>(m) || ...) || *count >= times)
            return true;
        ++*count;
        return false;
    };
}

TEST(OwedWatchdog, AMessageKeptBackOnceIsSaidAgainOnANewConnectionAndTheGameGoesOn) {
    struct Case {
        const char* name;
        FrameFilter::Pass pass;
    };
    const Case cases[] = {
        {"the guest's reveal", holdBack<net::Reveal>(true, 1)},
        {"the host's reveal", holdBack<net::Reveal>(false, 1)},
        {"the guest's commitment", holdBack<net::Commit>(true, 1)},
        {"the host's commitment", holdBack<net::Commit>(false, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filtered f(c.pass);
        ASSERT_TRUE(f.playUntil([&] { return f.filter->held() > 0; }));
        // Dropped and made anew once, the game goes on: to the battle's end or many acts on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.host.back && f.guest.back; }, 5000))
            << "lost " << f.host.lost << "/" << f.guest.lost;
        const std::size_t log = f.host.s().log.size();
        ASSERT_TRUE(f.playUntil([&] {
            return f.host.s().log.size() > log + 30 ||
                   (f.host.match.over() && f.guest.match.over());
        })) << "applied "
            << f.host.match.link().applied() << "/" << f.guest.match.link().applied();
        for (const Side* s : {&f.host, &f.guest}) {
            for (const net::Ending& e : s->ended) EXPECT_EQ(e.why, net::Bye::Finished);
        }
        EXPECT_EQ(f.filter->connections(), 2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return f.host.match.link().applied() == f.guest.match.link().applied() &&
                       !f.host.match.link().busy() && !f.guest.match.link().busy();
            },
            5000));
        expectSameGame(f.host.s(), f.guest.s());
    }
}

TEST(OwedWatchdog, AMessageKeptBackAgainOnTheNewConnectionEndsTheGameAsCheating) {
    struct Case {
        const char* name;
        FrameFilter::Pass pass;
    };
    const Case cases[] = {
        {"the guest's reveals", holdBack<net::Reveal>(true, 1000)},
        // The host says its reveal again as a past move.
        {"the host's reveals and past moves", holdBack<net::Reveal, net::Past>(false, 1000)},
        {"the guest's commitments", holdBack<net::Commit>(true, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filtered f(c.pass);
        ASSERT_TRUE(f.playUntil([&] { return f.filter->held() > 0; }));
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f.host.match.over() && f.guest.match.over(); }, 10000))
            << "lost " << f.host.lost << "/" << f.guest.lost << ", back " << f.host.back << "/"
            << f.guest.back << ", ended " << f.host.ended.size() << "/" << f.guest.ended.size()
            << ", connections " << f.filter->connections() << ", held " << f.filter->held()
            << ", connected " << f.host.match.connected() << "/" << f.guest.match.connected()
            << ", owing " << f.host.match.link().owing() << "/" << f.guest.match.link().owing();
        // Two debts' time and a call again, not the grace period's.
        EXPECT_LT(t.elapsed(), NetMatch::kGraceMs / 10);
        EXPECT_GE(f.filter->connections(), 2);
        int byThisSide = 0;
        for (const Side* s : {&f.host, &f.guest}) {
            ASSERT_EQ(s->ended.size(), 1u);
            EXPECT_EQ(s->ended[0].why, net::Bye::Cheating);
            byThisSide += s->ended[0].byPeer ? 0 : 1;
        }
        EXPECT_GE(byThisSide, 1);
    }
}

}  // namespace
}  // namespace dolmir::testing
