// main.cpp: dolmir-replay: plays a script on the real game window without a display and prints
// what the window shows. Usage: dolmir-replay [--record FILE] [SCRIPT]   (the script is read
// from stdin without one)
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "script_runner.h"
#include "shell/recorder.h"

int main(int argc, char* argv[]) {
    const char* recordPath = nullptr;
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--record" && i + 1 < argc && recordPath == nullptr) {
            recordPath = argv[++i];
        } else if (scriptPath == nullptr && arg != "--record") {
            scriptPath = argv[i];
        } else {
            std::cerr << "usage: dolmir-replay [--record FILE] [SCRIPT]\n";
            return dolmir::kScriptError;
        }
    }
    std::ifstream file;
    if (scriptPath != nullptr) {
        file.open(scriptPath, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read script '" << scriptPath << "'\n";
            return dolmir::kScriptError;
        }
    }
    // The record of what is played, written as it is played.
    std::ofstream recordFile;
    if (recordPath != nullptr) {
        recordFile.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "cannot write record '" << recordPath << "'\n";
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
    std::unique_ptr<dolmir::Recorder> recorder;
    if (recordPath != nullptr) {
        recorder = std::make_unique<dolmir::Recorder>(recordFile);
        target.form().session().setRecorder(recorder.get());
    }
    return dolmir::runScript(scriptPath ? static_cast<std::istream&>(file) : std::cin, std::cout,
                             std::cerr, target);
}
