// records.h: starting a game's record, a new file of its own that it holds locked while it writes.
#pragma once

#include <QDateTime>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "qtwindow/fd_stream.h"

namespace dolmir {

// How many records the folder keeps, the new one among them: a record per game.
inline constexpr int kRecordsKept = 50;

// A game's record while it is written. Its file stays locked as long as this lives, so that no
// game's clearing of old records removes it.
class RecordFile {
  public:
    RecordFile(std::string path, int fd, QDateTime start = {}, int copy = 1)
        : path_(std::move(path)), start_(std::move(start)), copy_(copy), buf_(fd), out_(&buf_) {}

    const std::string& path() const { return path_; }
    // Renames the record for the game's nicknames, keeping its time; false when another file
    // has that name already, and the record keeps its own.
    bool nameFor(const std::array<std::string, 2>& nicknames);
    // Writes to the locked file itself; a failed write makes it bad, and error() tells why.
    std::ostream& stream() { return out_; }
    int error() const { return buf_.error(); }

  private:
    std::string path_;
    QDateTime start_;
    int copy_;
    FdStreamBuf buf_;
    std::ostream out_;
};

struct StartedRecord {
    std::unique_ptr<RecordFile> file;  // none when the record could not be started
    std::string error;                 // then, what to tell the player, in the window's language
};

// What the player is told of a record that cannot be written: the file or folder and why.
std::string notRecorded(const std::string& path, int error);

// Starts the record of a game begun at `start` in `folder`, making the folder if it is missing:
// old records are removed so that with the new one the folder keeps the last `keep`, and the new
// record is a file no other game has, named by `start`, with `firstLine` already on the disk, so
// that a game killed before its first move leaves a record that says what it is.
// With `nicknames` the name says whose game it is as well.
StartedRecord startRecord(const std::string& folder, const QDateTime& start,
                          const std::string& firstLine, int keep = kRecordsKept,
                          const std::array<std::string, 2>* nicknames = nullptr);

}  // namespace dolmir
