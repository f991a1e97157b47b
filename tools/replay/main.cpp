// main.cpp: dolmir-replay: plays a script on the real game window without a display and prints
// what the window shows. Usage: dolmir-replay [--record FILE] [SCRIPT]   (the script is read
// from stdin without one)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "game/printed_text.h"
#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "qtwindow/picture_folders.h"
#include "runtime_folder.h"
#include "script/script_runner.h"
#include "shell/recorder.h"

namespace {

// Why no record may be written at `path`, or null when one may: opening a folder or a pipe
// would fail or wait for a reader, and the script itself would be wiped before it is read.
// Asked before anything is opened for writing; a path that names nothing yet is made.
const char* recordRefusal(const char* path, const char* scriptPath) {
    struct stat record {};
    if (stat(path, &record) != 0)
        return nullptr;
    if (S_ISDIR(record.st_mode))
        return "it is a folder";
    if (S_ISFIFO(record.st_mode))
        return "it is a pipe";
    // Writing to a device such as /dev/null wipes nothing, whatever the script is read from.
    struct stat script {};
    const int found = scriptPath ? stat(scriptPath, &script) : fstat(STDIN_FILENO, &script);
    if (S_ISREG(record.st_mode) && found == 0 && script.st_dev == record.st_dev &&
        script.st_ino == record.st_ino) {
        return "it is the script";
    }
    return nullptr;
}

// Plays the script on the window, writing the record to `record` when there is one; the
// window and the recorder are gone when it returns, the record's last lines written.
int play(char* argv[], std::istream& script, std::ostream* record) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    dolmir::useRuntimeFolder();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    dolmir::installFontSubstitutes();
    // Made before the window, so that the window is gone before the recorder.
    std::optional<dolmir::Recorder> recorder;
    if (record != nullptr)
        recorder.emplace(*record);
    // The pictures are found where the game finds them, so a record plays from any folder.
    dolmir::QtTarget target(dolmir::programPictureFolders());
    if (recorder)
        target.form().session().setRecorder(&*recorder);
    // With a record the rolls drawn at random are written down, so the record plays the same.
    return dolmir::runScript(script, std::cout, std::cerr, target,
                             recorder ? nullptr : &target.rolls());
}

}  // namespace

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
    // With standard input or output closed, the next file opened (the record, or one of Qt's
    // own) would take its number: read as the script, or given what is printed.
    if (scriptPath == nullptr && fcntl(STDIN_FILENO, F_GETFD) == -1) {
        std::cerr << "standard input is not open\n";
        return dolmir::kScriptError;
    }
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::cerr << "standard output is not open\n";
        return dolmir::kScriptError;
    }
    // Standard input through a file buffer of its own, which reports a read error as one
    // rather than as the end of the script.
    std::ios::sync_with_stdio(false);
    std::ifstream file;
    if (scriptPath != nullptr) {
        file.open(scriptPath, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read script " << dolmir::quoteForPrint(scriptPath) << "\n";
            return dolmir::kScriptError;
        }
    }
    // The record of what is played, written as it is played.
    std::ofstream recordFile;
    if (recordPath != nullptr) {
        if (const char* why = recordRefusal(recordPath, scriptPath)) {
            std::cerr << "cannot write record " << dolmir::quoteForPrint(recordPath) << ": " << why
                      << "\n";
            return dolmir::kScriptError;
        }
        recordFile.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "cannot write record " << dolmir::quoteForPrint(recordPath) << "\n";
            return dolmir::kScriptError;
        }
    }
    int status = play(argv, scriptPath ? static_cast<std::istream&>(file) : std::cin,
                      recordPath ? &recordFile : nullptr);
    // A full disk shows only now: a record or a print cut short is no success.
    if (recordPath != nullptr) {
        recordFile.close();
        if (!recordFile) {
            std::cerr << "cannot write record " << dolmir::quoteForPrint(recordPath) << "\n";
            status = dolmir::kScriptError;
        }
    }
    std::cout.flush();
    if (!std::cout || close(STDOUT_FILENO) != 0) {
        std::cerr << "cannot write standard output\n";
        status = dolmir::kScriptError;
    }
    return status;
}
