// net_side.h: one machine's game window in a test of play with another: its records in a folder
// of its own, its network play, and a wait for what the network brings.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <string>

#include "computer/race.h"
#include "game/state_dump.h"
#include "qt/record_files.h"
#include "qt_target.h"
#include "qtwindow/net_play.h"
#include "qtwindow/unfinished_game.h"
#include "qtwindow/window_record.h"
#include "shell/routes.h"

namespace dolmir {

// Waits for what the sockets bring, answering each event as it comes rather than by slices.
inline bool waitFor(const std::function<bool()>& ready, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(5);
    while (!ready()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

struct Side {
    // Its records in a folder of its own, or in `records`, which may outlive it.
    explicit Side(NetPlay::Options options, std::string records = {})
        : recordsIn(records.empty() ? folder.path() : std::move(records)),
          record(t.form(), errors, recordsIn, [] { return gameStart(); }),
          net(t.form(), record, options) {}
    const GameState& s() const { return t.state(); }
    const NetView& netView() { return t.form().netView(); }
    std::string status() const {
        return t.shown(Ctl::NetStatus) ? t.shownText(Ctl::NetStatus) : "";
    }
    std::string record0() const { return readFile(recordsIn + "/" + namesIn(recordsIn).at(0)); }

    TestFolder folder;
    std::string recordsIn;
    QtTarget t;
    RecordingDesktop errors;
    WindowRecord record;
    NetPlay net;
};

// Both windows show the same game once every move has reached both.
inline void synced(const Side& a, const Side& b,
                   const std::function<bool(const GameState&)>& ready) {
    ASSERT_TRUE(waitFor([&] { return ready(a.s()) && ready(b.s()); }))
        << a.status() << " / " << b.status() << "\n"
        << dumpState(a.s()) << "\n--\n"
        << dumpState(b.s());
    ASSERT_TRUE(waitFor([&] { return dumpState(a.s()) == dumpState(b.s()); }));
}

// The battle fought to its end between hero 1's window and hero 2's, each side on its own turn
// choosing as the computer's race does, the other side's battle buttons shut. The rolls are
// not the test's, so the battle's length is not known: these builds' battles so fought last
// about 220 acts, one in ten more than 340, and none of 2,000 played in the rules alone lasted
// 650. Casting whatever can be cast, as these tests once did, makes them last about 1,100.
inline void fightToTheEnd(Side& one, Side& two) {
    for (int acts = 0; acts < 2000 && one.s().screen == Screen::Battle; ++acts) {
        Side& actor = one.s().turn() == Hero::one() ? one : two;
        const Side& other = &actor == &one ? two : one;
        EXPECT_FALSE(other.t.enabled(Ctl::Golova));
        const std::size_t logBefore = one.s().log.size();
        SCOPED_TRACE("act " + std::to_string(acts));
        const std::optional<Ctl> best = clickOfMove(raceBattleAct(actor.s()));
        ASSERT_TRUE(best);
        actor.t.click(*best);
        ASSERT_NO_FATAL_FAILURE(synced(one, two, [&](const GameState& s) {
            return s.log.size() > logBefore || s.screen != Screen::Battle;
        }));
    }
    synced(one, two, [](const GameState& s) { return s.screen == Screen::MainMenu; });
}

// The window's record of its game replays alone, without the other machine, to the game the
// window ended in.
inline void replaysAlone(const Side& side) {
    const std::optional<GameState> replayed = playRecord(side.record0());
    ASSERT_TRUE(replayed);
    EXPECT_EQ(dumpState(*replayed), dumpState(side.s()));
}

// After "Забрать победу" on the window: its record ends with the forfeit of the hero whose
// player had gone, a move the replay plays, and so replays alone to the game's real end.
inline void tookTheWin(const Side& side, int gone) {
    const std::string record = side.record0();
    EXPECT_TRUE(record.ends_with("\nforfeit " + std::to_string(gone) + "\n")) << record;
    ASSERT_NO_FATAL_FAILURE(replaysAlone(side));
    EXPECT_TRUE(side.s().winnerShown);
}

// After "Доиграть с «Бойцом»" on hero 2's window: the battle goes on there alone, hero 2
// striking at the legs on its turns and the computer playing hero 1, to its end on the main
// menu; the record tells the computer's part. The end is awaited by the clock: the computer's
// acts come as the event loop turns.
inline void guestPlaysOutWithTheComputer(Side& guest) {
    EXPECT_EQ(guest.status(), "Героя соперника ведёт компьютер («Боец»)");
    EXPECT_TRUE(guest.s().computer[0]);
    EXPECT_EQ(guest.s().computerLevel, 1);
    EXPECT_TRUE(waitFor(
        [&] {
            if (guest.s().screen == Screen::Battle && guest.s().turn() == Hero::two())
                guest.t.click(Ctl::Nogi);
            return guest.s().screen != Screen::Battle;
        },
        60000));
    ASSERT_EQ(guest.s().screen, Screen::MainMenu);
    EXPECT_FALSE(guest.t.shown(Ctl::NetStatus));
    const std::string record = guest.record0();
    EXPECT_NE(record.find("select ComputerLevel 1\ncheck Computer1 1\n"), std::string::npos)
        << record;
}

}  // namespace dolmir
