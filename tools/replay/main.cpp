// main.cpp: dolmir-replay: plays a script on the real game window without a display and prints
// what the window shows. Usage: dolmir-replay [--record FILE] [SCRIPT]   (the script is read
// from stdin without one)
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "game/state_dump.h"
#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "runtime_folder.h"
#include "script_runner.h"
#include "shell/recorder.h"

int main(int argc, char* argv[]) {
    const dolmir::ProgramInfo program{
        "dolmir-replay", "SCRIPT", "--record", "FILE",
        "Plays a replay script (standard input without SCRIPT) on the game's window, without a\n"
        "display, and prints what the window shows; --record writes down what was played."};
    const dolmir::CommandLine line =
        dolmir::readCommandLine(argc, argv, program, std::cout, std::cerr);
    if (line.exitNow)
        return *line.exitNow;
    const char* recordPath = line.optionValue ? line.optionValue->c_str() : nullptr;
    const char* scriptPath = line.operand ? line.operand->c_str() : nullptr;
    // With standard input closed, the next file opened (the record, or one of Qt's own) would
    // take its number and be read as the script.
    if (scriptPath == nullptr && fcntl(STDIN_FILENO, F_GETFD) == -1) {
        std::cerr << "standard input is not open\n";
        return dolmir::kScriptError;
    }
    // Standard input through a file buffer of its own, which reports a read error as one
    // rather than as the end of the script.
    std::ios::sync_with_stdio(false);
    std::ifstream file;
    if (scriptPath != nullptr) {
        file.open(scriptPath, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read script '" << dolmir::escapeForPrint(scriptPath) << "'\n";
            return dolmir::kScriptError;
        }
    }
    // The record of what is played, written as it is played.
    std::ofstream recordFile;
    if (recordPath != nullptr) {
        recordFile.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "cannot write record '" << dolmir::escapeForPrint(recordPath) << "'\n";
            return dolmir::kScriptError;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    dolmir::useRuntimeFolder();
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
