// unfinished_game.cpp: the newest record read, played through in memory, and judged unfinished.
#include "qtwindow/unfinished_game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <sstream>

#include "moves/apply.h"
#include "moves/seats.h"
#include "qtwindow/old_records.h"
#include "script/memory_target.h"
#include "script/script_runner.h"

namespace dolmir {

namespace {
// The record's text, unless it is no regular file, is too long or is held by a game writing it.
std::optional<std::string> readRecord(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOFOLLOW fails on a
    // symbolic link. The checks below use the descriptor, so they judge the very file that is
    // read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) <= kLongestResumedRecord &&
        ::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        QFile in;
        // The descriptor stays ours to close, once on every path; closing it also drops the shared
        // lock.
        if (in.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            const QByteArray read = in.read(static_cast<qint64>(kLongestResumedRecord));
            if (in.error() == QFileDevice::NoError)
                text = read.toStdString();
        }
    }
    ::close(fd);
    return text;
}

bool isBlankOrComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

// Where the last line that does something begins, or none.
std::optional<size_t> lastCommand(const std::string& moves) {
    std::optional<size_t> last;
    for (size_t begin = 0; begin < moves.size();) {
        size_t end = moves.find('\n', begin);
        if (end == std::string::npos)
            end = moves.size();
        if (!isBlankOrComment(std::string_view(moves.data() + begin, end - begin)))
            last = begin;
        begin = end + 1;
    }
    return last;
}

bool endsInClose(const std::string& moves) {
    const std::optional<size_t> last = lastCommand(moves);
    if (!last)
        return false;
    const std::string_view line = std::string_view(moves).substr(*last);
    return line == "close" || line.starts_with("close\n") || line.starts_with("close\r");
}
}  // namespace

std::string movesToGoOnFrom(const std::string& record) {
    std::string moves = record;
    if (moves.starts_with("# dolmir ")) {
        const size_t end = moves.find('\n');
        moves.erase(0, end == std::string::npos ? moves.size() : end + 1);
    }
    // The last line that does something: a close there is taken back, with what follows it.
    if (endsInClose(moves))
        moves.erase(*lastCommand(moves));
    if (!moves.empty() && moves.back() != '\n')
        moves += '\n';
    return moves;
}

std::optional<GameState> playRecord(const std::string& moves, std::uint64_t* agreed) {
    std::istringstream script(moves);
    std::ostringstream printed, faults;
    MemoryTarget target;
    if (agreed) {
        *agreed = 0;
        // The moves the link would have put in order: the game's, on offer as they came.
        target.session.setGate([&target, agreed](const Move& m) {
            if (travels(target.state(), m) && offered(target.state(), m))
                ++*agreed;
            return Session::Gate::Carry;
        });
    }
    if (runScript(script, printed, faults, target) != 0)
        return std::nullopt;
    return target.state();
}

namespace {
// The record of a game of two machines, `moves` to go on from: taken up again only by the
// guest that can find its host again, as far as both had agreed.
std::optional<UnfinishedGame> twoMachinesGame(const std::string& path, const std::string& text) {
    const std::string moves = movesToGoOnFrom(text);
    const TwoMachines read = readTwoMachines(moves);
    if (!read.way || read.ended || endsInClose(text))
        return std::nullopt;
    std::uint64_t all = 0, before = 0;
    std::optional<GameState> state = playRecord(moves, &all);
    if (read.agreedAt > 0 && !playRecord(moves.substr(0, read.agreedAt + 1), &before))
        return std::nullopt;
    // A hero handed to the computer: the game went on alone.
    if (!state || !gameUnderWay(*state) || state->computer[0] || state->computer[1] || all < before)
        return std::nullopt;
    return UnfinishedGame{path, moves, std::move(*state), read.way, read.agreed + (all - before)};
}
}  // namespace

std::optional<UnfinishedGame> findUnfinishedGame(const std::string& folder) {
    const std::vector<std::string> records = recordsByTime(folder);
    if (records.empty())
        return std::nullopt;
    const std::string path = folder + "/" + records.back();
    const std::optional<std::string> text = readRecord(path);
    if (!text)
        return std::nullopt;
    if (text->find(std::string("\n") + kTwoMachinesMark + "\n") != std::string::npos)
        return twoMachinesGame(path, *text);
    std::string moves = movesToGoOnFrom(*text);
    std::optional<GameState> state = playRecord(moves);
    if (!state || !gameUnderWay(*state))
        return std::nullopt;
    return UnfinishedGame{path, std::move(moves), std::move(*state)};
}

}  // namespace dolmir
