// main.cpp: dolmir-screenshots: plays a replay script on the real window and saves a PNG of the
// window at every "shot NAME" line; "offer resume" shows the main menu's "Продолжить игру" as
// the game does after a game left under way. Usage: dolmir-screenshots SCRIPT OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <fstream>
#include <iostream>
#include <sstream>

#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "script/script_runner.h"
#include "window_shot.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: dolmir-screenshots SCRIPT OUTPUT_FOLDER\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "cannot read script '" << argv[1] << "'\n";
        return 2;
    }
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    dolmir::QtTarget target;
    target.form().centre();
    std::string line;
    std::ostringstream chunk;
    int number = 0;
    const auto runChunk = [&]() {
        std::istringstream in(chunk.str());
        chunk.str("");
        std::ostringstream ignored;
        return dolmir::runScript(in, ignored, std::cerr, target);
    };
    while (std::getline(script, line)) {
        ++number;
        if (line == "offer resume") {
            if (runChunk() != 0)
                return 2;
            target.form().session().offerResume(true);
            QApplication::processEvents();
            continue;
        }
        if (line.rfind("shot ", 0) == 0) {
            if (runChunk() != 0)
                return 2;
            const QString file = out.filePath(QString::fromStdString(line.substr(5)) + ".png");
            if (!dolmir::saveWindowShot(target.form(), file)) {
                std::cerr << "line " << number << ": cannot write " << file.toStdString() << "\n";
                return 1;
            }
            continue;
        }
        chunk << line << "\n";
    }
    return runChunk() == 0 ? 0 : 2;
}
