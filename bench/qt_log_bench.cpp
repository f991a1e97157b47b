// qt_log_bench.cpp: the real window's battle log: the cost of one entry, with its layout and
// repaint, as the log grows to 100,000 entries.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "qtwindow/desktop.h"
#include "qtwindow/fonts.h"
#include "qtwindow/main_window.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    dolmir::SystemDesktop desktop;
    dolmir::ScriptedRolls rolls(1);
    dolmir::TForm1 form(rolls, desktop);
    form.show();
    form.setVisible(dolmir::Ctl::Memo1, true);
    const std::string entries[] = {
        "Player1 ударил(а) в челюсть и нанес(ла) 48 едениц урона сжег(ла)9 маны противника ",
        "Player2ударил(а) в грудь но не попал(а) ",
        "Player1 ударил(а) по ногам и нанес(ла) 11 едениц урона сжег(ла)0 маны противника ",
    };
    constexpr int kTimed = 200;  // entries timed at each point, each followed by its repaint
    const int checkpoints[] = {1'000, 10'000, 50'000, 100'000};
    double first = 0;
    int done = 0;
    for (int target : checkpoints) {
        for (; done < target - kTimed; ++done)
            form.appendText(dolmir::Ctl::Memo1, entries[done % 3]);
        QApplication::processEvents();
        std::vector<double> ms;
        for (; done < target; ++done) {
            QElapsedTimer t;
            t.start();
            form.appendText(dolmir::Ctl::Memo1, entries[done % 3]);
            QApplication::processEvents();  // lay out and paint as after a click
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        if (first == 0)
            first = median;
        std::printf(
            "log of %7d entries (%5.1f MB): median %5.2f ms, 90th %5.2f ms per entry (x%.2f)\n",
            done, static_cast<double>(form.text(dolmir::Ctl::Memo1).size()) / 1e6, median,
            ms[ms.size() * 9 / 10], median / first);
    }
    return 0;
}
