// net_side.h: one machine's game window in a test of play with another: its records in a folder
// of its own, its network play, and a wait for what the network brings.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <string>

#include "qt/record_files.h"
#include "qt_target.h"
#include "qtwindow/net_play.h"
#include "qtwindow/window_record.h"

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
    explicit Side(NetPlay::Options options)
        : record(t.form(), errors, folder.path(), [] { return gameStart(); }),
          net(t.form(), record, options) {}
    const GameState& s() const { return t.state(); }
    std::string status() const {
        return t.shown(Ctl::NetStatus) ? t.shownText(Ctl::NetStatus) : "";
    }
    std::string record0() const {
        return readFile(folder.path() + "/" + namesIn(folder.path()).at(0));
    }

    TestFolder folder;
    QtTarget t;
    RecordingDesktop errors;
    WindowRecord record;
    NetPlay net;
};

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
