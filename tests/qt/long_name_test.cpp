// long_name_test.cpp: the longest nicknames the boxes take: both windows keep the same part of
// a longer one, and a whole game with them in both heroes stays quick to play.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>

#include "qt/in_folder.h"
#include "qt_target.h"
#include "script/memory_target.h"
#include "shell/edit_limit.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

std::string times(size_t n, const std::string& piece) {
    std::string out;
    out.reserve(n * piece.size());
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

const std::string kEmoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
const std::string kAcute = "\xCC\x81";          // a combining mark

struct Name {
    const char* name;
    std::string typed;
    size_t keptUnits;
};

std::vector<Name> names() {
    return {
        {"longLatin", std::string(40'000, 'W'), kEditMaxLength},
        {"exactCyrillic", times(kEditMaxLength, "Ж"), kEditMaxLength},
        {"emojiAcrossTheLimit", std::string(kEditMaxLength - 1, 'W') + kEmoji, kEditMaxLength - 1},
        {"stackedMarks", std::string(1, 'a').append(times(40'000, kAcute)), kEditMaxLength},
        {"short", "Игрок", 5},
    };
}

TEST(QtLongName, BothWindowsKeepTheSameBeginningOfALongName) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget real;
    MemoryTarget memory;
    for (Ctl box : {Ctl::EditName1, Ctl::EditName2}) {
        EXPECT_EQ(static_cast<QLineEdit*>(real.form().widget(box))->maxLength(),
                  static_cast<int>(kEditMaxLength));
    }
    for (const Name& n : names()) {
        const std::string script = "type EditName1 " + n.typed + "\nget EditName1\n";
        const std::string shown = playScript(real, script);
        EXPECT_EQ(shown, playScript(memory, script)) << n.name;
        const QString kept = QString::fromStdString(real.shownText(Ctl::EditName1));
        EXPECT_EQ(static_cast<size_t>(kept.size()), n.keptUnits) << n.name;
        EXPECT_TRUE(n.typed.starts_with(real.shownText(Ctl::EditName1))) << n.name;
    }
}

// The slowest click of a whole game with `name` typed for both heroes, with its repaint.
double slowestClickMs(const std::string& name) {
    QtTarget t;
    std::vector<std::pair<Ctl, int>> clicks;  // a control and the rolls queued before it
    const auto click = [&](Ctl c, std::initializer_list<int> rolls = {}) {
        for (int r : rolls) t.queueRoll(r);
        QElapsedTimer timer;
        timer.start();
        t.click(c);  // delivers the click and lets the window paint
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    };
    double slowest = 0;
    const auto note = [&](double ms) { slowest = std::max(slowest, ms); };
    note(click(Ctl::Newgame));
    note(click(Ctl::gold500));
    t.type(Ctl::EditName1, name);
    t.type(Ctl::EditName2, name);
    note(click(Ctl::Savenames));
    note(click(Ctl::Saveclases));
    for (int i = 0; i < 20; ++i) note(click(Ctl::SilaProkachka1));
    for (int i = 0; i < 20; ++i) note(click(Ctl::KoncProkachka2));
    note(click(Ctl::KonecProkachka));
    note(click(Ctl::Art1));
    note(click(Ctl::KonecShop1));
    note(click(Ctl::Art1));
    note(click(Ctl::KonecShop1));
    for (int i = 0; i < 300 && t.shown(Ctl::Golova); ++i) {
        // Misses and hits in turn, so that the log grows by both kinds of entry.
        if (i % 3 == 0)
            note(click(Ctl::Nogi, {100}));
        else
            note(click(nth(Ctl::Golova, i % 5), {0, 50}));
    }
    EXPECT_TRUE(t.shown(Ctl::Label5));
    return slowest;
}

TEST(QtLongName, EveryClickOfAGameWithTheLongestNamesStaysQuick) {
    InFolder here({"mag.bmp", "Var.bmp"});
    // Far above what the game needs, far below what a name without a limit cost: its first
    // battle click alone took seconds.
    constexpr double kLimitMs = 1500;
    for (const Name& n : names()) {
        if (n.keptUnits < kEditMaxLength - 1)
            continue;
        const double ms = slowestClickMs(n.typed);
        EXPECT_LT(ms, kLimitMs) << n.name;
        std::cout << n.name << ": slowest click " << ms << " ms\n";
    }
}

}  // namespace
}  // namespace dolmir
