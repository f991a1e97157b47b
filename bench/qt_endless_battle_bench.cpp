// qt_endless_battle_bench.cpp: two computers in a battle that cannot end, played on the real
// window as dolmir-replay plays a record, and written down as a record of their own: acts a
// second once 1,000 acts are in the log and once 100,000 are, which must be the same.
// Usage: dolmir-bench-qt-endless-battle [RECORD]   (/dev/null without one)
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "shell/recorder.h"
#include "support/endless_battle.h"

namespace {

// Plays `acts` acts of the computers, one at a time as a record's `computer` lines call for
// them, with the events between as a replay takes them after each line.
void play(dolmir::QtTarget& target, int acts) {
    dolmir::Session& session = target.form().session();
    for (int i = 0; i < acts; ++i) {
        session.playComputerAct(*session.computerActWaiting());
        target.takeEvents();
        if (i % 100 == 99)
            QApplication::processEvents();
    }
}

// The best of five runs of 1,000 acts, in acts a second: the machine's other work slows some.
double actsPerSecond(dolmir::QtTarget& target) {
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        play(target, 1000);
        best = std::max(best, 1000 / (static_cast<double>(t.nsecsElapsed()) / 1e9));
    }
    return best;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    dolmir::QtTarget target;
    std::ofstream file(argc > 1 ? argv[1] : "/dev/null");
    dolmir::Recorder recorder(file);
    dolmir::Session& session = target.form().session();
    session.setRecorder(&recorder);
    session.setPace(dolmir::Pace::Waits);
    dolmir::GameState& s = session.state();
    dolmir::setEndlessBattle(s);
    session.present();
    play(target, 1000);
    const double early = actsPerSecond(target);
    play(target, 100'000 - 6000);
    const double late = actsPerSecond(target);
    std::printf("acts a second: %.0f after 1,000 acts, %.0f after 100,000 (x%.2f); log %.1f MB\n",
                early, late, early / late, static_cast<double>(s.log.size()) / 1e6);
    return 0;
}
