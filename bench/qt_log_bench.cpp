// qt_log_bench.cpp: the real window's battle log: the cost of one entry as the log grows.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "qtwindow/desktop.h"
#include "qtwindow/tform1.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    dolmir::SystemDesktop desktop;
    dolmir::ScriptedRolls rolls(1);
    dolmir::TForm1 form(rolls, desktop);
    form.show();
    form.setVisible(dolmir::Ctl::Memo1, true);
    const std::string entry =
        "Player1 ударил(а) в челюсть и нанес(ла) 48 едениц урона сжег(ла)9 маны противника ";
    const int checkpoints[] = {1000, 5000, 20000, 50000};
    int done = 0;
    for (int target : checkpoints) {
        while (done < target - 100) {
            form.appendText(dolmir::Ctl::Memo1, entry);
            ++done;
        }
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 100; ++i) {
            form.appendText(dolmir::Ctl::Memo1, entry);
            QApplication::processEvents();  // lay out and paint as a click would
        }
        ++done;
        done += 99;
        std::printf("log of %6d entries (%5.1f MB): %8.1f us per entry\n", done,
                    static_cast<double>(form.text(dolmir::Ctl::Memo1).size()) / 1e6,
                    static_cast<double>(t.nsecsElapsed()) / 100 / 1000);
    }
    return 0;
}
