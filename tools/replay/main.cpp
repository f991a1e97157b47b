// main.cpp: dolmir-replay: plays a script on the real game window without a display and prints
// what the window shows. Usage: dolmir-replay [SCRIPT]   (the script is read from stdin without)
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iostream>

#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "script_runner.h"

int main(int argc, char* argv[]) {
    if (argc > 2) {
        std::cerr << "usage: dolmir-replay [SCRIPT]\n";
        return dolmir::kScriptError;
    }
    std::ifstream file;
    if (argc == 2) {
        file.open(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "cannot read script '" << argv[1] << "'\n";
            return dolmir::kScriptError;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; a headless machine often has none set.
    QTemporaryDir runtimeDir(QDir::tempPath() + "/dolmir-replay-XXXXXX");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
        QFile::setPermissions(runtimeDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    dolmir::installFontSubstitutes();
    dolmir::QtTarget target;
    return dolmir::runScript(argc == 2 ? static_cast<std::istream&>(file) : std::cin, std::cout,
                             std::cerr, target);
}
