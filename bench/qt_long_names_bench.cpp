// qt_long_names_bench.cpp: every click of a whole game in the real window with the longest
// nicknames the boxes take in both heroes: the slowest click, the median and where the slowest
// was.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "shell/edit_limit.h"

namespace {

using dolmir::Ctl;

// Plays a scripted game once for each of four nicknames and keeps the time of each click under the
// name of its control. playGame builds a fresh target, takes both heroes through names, classes,
// points and shops, then fights until the blow buttons go away. Its click lambda does the timing,
// so typing the names is not in the figures. main reduces each game's list to its slowest click
// and its median.
struct Timed {
    double ms;
    std::string what;
};

// Repeats a string, not a char, because one letter may take several bytes in UTF-8: times(3, "Ж")
// is 3 letters but 6 bytes.
std::string times(size_t n, const std::string& piece) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

std::vector<Timed> playGame(const std::string& name) {
    dolmir::QtTarget t;
    std::vector<Timed> clicks;
    const auto click = [&](Ctl c, std::initializer_list<int> rolls = {}) {
        // Rolls are queued before the timer starts, so the click finds them ready and queueing
        // them costs it nothing.
        for (int r : rolls) t.queueRoll(r);
        QElapsedTimer timer;
        timer.start();
        t.click(c);  // the click, its handler, layout and repaint
        clicks.push_back(
            {static_cast<double>(timer.nsecsElapsed()) / 1e6, std::string(dolmir::controlName(c))});
    };
    click(Ctl::Newgame);
    click(Ctl::gold500);
    t.type(Ctl::EditName1, name);
    t.type(Ctl::EditName2, name);
    click(Ctl::Savenames);
    click(Ctl::Saveclases);
    for (int i = 0; i < 20; ++i) click(Ctl::SilaProkachka1);
    for (int i = 0; i < 20; ++i) click(Ctl::KoncProkachka2);
    click(Ctl::KonecProkachka);
    click(Ctl::Art1);
    click(Ctl::KonecShop1);
    click(Ctl::Art1);
    click(Ctl::KonecShop1);
    // The cap of 300 ends the loop even if neither hero falls.
    for (int i = 0; i < 300 && t.shown(Ctl::Golova); ++i) {
        // Over 15 turns, 5 clicks go to Nogi and each of the five buttons from Golova on is
        // clicked twice: turns 1, 2, 4 and 5 take offsets 1, 2, 4 and 0.
        if (i % 3 == 0)
            click(Ctl::Nogi, {100});
        else
            click(dolmir::nth(Ctl::Golova, i % 5), {0, 50});
    }
    return clicks;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    const size_t longest = dolmir::kEditMaxLength;
    const std::pair<const char*, std::string> names[] = {
        {"Player1 (default)", "Player1"},
        {"32,767 x 'W'", std::string(longest, 'W')},
        {"32,767 x 'Ж'", times(longest, "Ж")},
        {"'a' + 32,766 combining marks",
         std::string(1, 'a').append(times(longest - 1, "\xCC\x81"))},
    };
    for (const auto& [label, name] : names) {
        std::vector<Timed> clicks = playGame(name);
        // The list is never empty, as the set-up alone makes 49 clicks, so the iterator can be
        // dereferenced.
        const auto slowest =
            std::max_element(clicks.begin(), clicks.end(),
                             [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
        const Timed worst = *slowest;
        std::vector<double> ms;
        for (const Timed& c : clicks) ms.push_back(c.ms);
        // Only the copied times are reordered, so each click keeps its name. With an even count
        // this takes the upper middle value: the third smallest of four.
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        std::printf("%-30s %3zu clicks: slowest %7.1f ms (%s), median %6.1f ms\n", label,
                    clicks.size(), worst.ms, worst.what.c_str(), ms[ms.size() / 2]);
    }
    return 0;
}
