// unfinished_game.cpp: the newest record read, played through in memory, and judged unfinished.
#include "qtwindow/unfinished_game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <sstream>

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
}  // namespace

std::string movesToGoOnFrom(const std::string& record) {
    std::string moves = record;
    if (moves.starts_with("# dolmir ")) {
        const size_t end = moves.find('\n');
        moves.erase(0, end == std::string::npos ? moves.size() : end + 1);
    }
    // The last line that does something: a close there is taken back, with what follows it.
    size_t lastBegin = 0;
    // A view into `moves`, so the text must stay unchanged until this is compared below.
    std::string_view last;
    for (size_t begin = 0; begin < moves.size();) {
        size_t end = moves.find('\n', begin);
        if (end == std::string::npos)
            end = moves.size();
        const std::string_view line(moves.data() + begin, end - begin);
        if (!isBlankOrComment(line)) {
            lastBegin = begin;
            last = line;
        }
        begin = end + 1;
    }
    // Cuts from the close to the end: "a\nclose\n# b\n" becomes "a\n". Just one close goes, and a
    // close followed by another command stays. The second spelling is a line that ended in CR LF.
    if (last == "close" || last == "close\r")
        moves.erase(lastBegin);
    if (!moves.empty() && moves.back() != '\n')
        moves += '\n';
    return moves;
}

// Runs the moves on a target in memory and drops what the script prints; any result but 0 gives no
// state.
std::optional<GameState> playRecord(const std::string& moves) {
    std::istringstream script(moves);
    std::ostringstream printed, faults;
    MemoryTarget target;
    if (runScript(script, printed, faults, target) != 0)
        return std::nullopt;
    return target.state();
}

std::optional<UnfinishedGame> findUnfinishedGame(const std::string& folder) {
    const std::vector<std::string> records = recordsByTime(folder);
    if (records.empty())
        return std::nullopt;
    // Just the last record in the list is tried: when it cannot be resumed, no older one is looked
    // at.
    const std::string path = folder + "/" + records.back();
    const std::optional<std::string> text = readRecord(path);
    // The mark counts as a whole line with a line before it, and is sought in the full text,
    // before anything is cut.
    if (!text || text->find(std::string("\n") + kTwoMachinesMark + "\n") != std::string::npos)
        return std::nullopt;
    std::string moves = movesToGoOnFrom(*text);
    // The state comes from the trimmed moves, not the record as read, so the text and the state
    // returned agree.
    std::optional<GameState> state = playRecord(moves);
    if (!state || !gameUnderWay(*state))
        return std::nullopt;
    return UnfinishedGame{path, std::move(moves), std::move(*state)};
}

}  // namespace dolmir
