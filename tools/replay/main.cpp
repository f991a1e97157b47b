// main.cpp: dolmir-replay: plays a script on the real game window without a display and prints
// what the window shows. Usage: dolmir-replay [--record FILE] [--host PORT | --join HOST:PORT]
// [SCRIPT]   (the script is read from stdin without one)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "game/printed_text.h"
#include "net/wire.h"
#include "net_target.h"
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

// Which side of a game of two machines the replay plays, and where.
struct Network {
    dolmir::Seat seat = dolmir::Seat::Host;
    QString host;
    std::uint16_t port = 0;
};

// A port as the command line gives it: a whole number 0..65535 (0 only for a host).
std::optional<std::uint16_t> portOf(const std::string& text, bool zero) {
    int port = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, port);
    if (text.empty() || ec != std::errc() || ptr != end || port < (zero ? 0 : 1) || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

// HOST:PORT, [ADDRESS]:PORT for IPv6, or HOST alone for the game's own port.
std::optional<Network> joinOf(const std::string& text) {
    Network n{dolmir::Seat::Guest, {}, dolmir::net::kDefaultPort};
    std::string host = text, port;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return std::nullopt;
            port = text.substr(close + 2);
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
        if (text.find(':') != colon)
            return std::nullopt;  // an IPv6 address goes in brackets
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty())
        return std::nullopt;
    if (!port.empty() || text.back() == ':') {
        const auto p = portOf(port, false);
        if (!p)
            return std::nullopt;
        n.port = *p;
    }
    n.host = QString::fromStdString(host);
    return n;
}

// Plays the script on the window, writing the record to `record` when there is one; the
// window and the recorder are gone when it returns, the record's last lines written.
int play(char* argv[], std::istream& script, std::ostream* record,
         const std::optional<Network>& network) {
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
    std::optional<dolmir::QtTarget> alone;
    std::optional<dolmir::NetTarget> apart;
    if (network)
        apart.emplace(dolmir::programPictureFolders(), network->seat);
    else
        alone.emplace(dolmir::programPictureFolders());
    dolmir::QtTarget& target = apart ? static_cast<dolmir::QtTarget&>(*apart) : *alone;
    if (recorder)
        target.form().session().setRecorder(&*recorder);
    if (network) {
        std::string why;
        if (network->seat == dolmir::Seat::Host) {
            if (!apart->host(network->port, why)) {
                std::cerr << "cannot wait for a guest on port " << network->port << ": "
                          << dolmir::escapeForPrint(why) << "\n";
                return dolmir::kScriptError;
            }
            std::cout << "listening\t" << apart->port() << "\n" << std::flush;
        } else {
            apart->join(network->host, network->port);
        }
        if (!apart->waitForPeer(why)) {
            std::cerr << "line 0: " << dolmir::escapeForPrint(why) << "\n";
            return dolmir::kScriptError;
        }
    }
    // With a record the rolls drawn at random are written down, so the record plays the same;
    // between two machines no roll is the script's.
    const int status = dolmir::runScript(script, std::cout, std::cerr, target,
                                         recorder || network ? nullptr : &alone->rolls());
    if (apart)
        apart->leave();
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    const dolmir::ProgramInfo program{
        "dolmir-replay",
        "SCRIPT",
        {{"--record", "FILE"}, {"--host", "PORT"}, {"--join", "HOST:PORT"}},
        "Plays a replay script (standard input without SCRIPT) on the game's window, without a\n"
        "display, and prints what the window shows; --record writes down what was played.\n"
        "--host plays hero 1 of a game of two machines and waits for its guest on PORT (0: a\n"
        "free one); --join plays hero 2 of the game of the host at HOST:PORT."};
    const dolmir::CommandLine line =
        dolmir::readCommandLine(argc, argv, program, std::cout, std::cerr);
    if (line.exitNow)
        return *line.exitNow;
    const std::string* recordValue = line.value("--record");
    const char* recordPath = recordValue ? recordValue->c_str() : nullptr;
    const char* scriptPath = line.operand ? line.operand->c_str() : nullptr;
    std::optional<Network> network;
    const std::string* hostValue = line.value("--host");
    const std::string* joinValue = line.value("--join");
    if (hostValue && joinValue) {
        std::cerr << "dolmir-replay: --host and --join cannot go together\n";
        return dolmir::kScriptError;
    }
    if (hostValue) {
        const auto port = portOf(*hostValue, true);
        if (!port) {
            std::cerr << "dolmir-replay: not a port: " << dolmir::quoteForPrint(*hostValue) << "\n";
            return dolmir::kScriptError;
        }
        network = Network{dolmir::Seat::Host, {}, *port};
    } else if (joinValue) {
        network = joinOf(*joinValue);
        if (!network) {
            std::cerr << "dolmir-replay: not HOST:PORT: " << dolmir::quoteForPrint(*joinValue)
                      << "\n";
            return dolmir::kScriptError;
        }
    }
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
                      recordPath ? &recordFile : nullptr, network);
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
