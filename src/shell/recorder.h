// recorder.h: writes a game down as a replay script while it is played.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/move.h"
#include "match/move_codec.h"

namespace dolmir {

// The script line that sets the seed of the computer's choices: `computer seed N`.
std::string seedCommand(std::uint64_t seed);

// Each move becomes the script line that makes it again, after a `rolls` line with the rolls
// it drew, if any; the record is only ever appended to, and flushed after every move, so a
// game cut short leaves a script that plays up to its last finished move.
//
// The record begins with `pace script`: the computer's battle actions wait for the script, and
// each is written as a `computer` line where it took effect, however long the computer paused
// before it and whatever the player did meanwhile. The computer's other acts come at once after
// the move that made them due, in the window as in the replay; they are not written, and their
// rolls join that move's `rolls` line, which is why a move is written once those acts are over.
// Typing is written once the player does something else, so a name typed key by key is one line.
//
// The seed of the computer's choices in force as the record starts comes before `pace script`,
// and each later one as a `computer seed` line where it took force, after the moves before it.
class Recorder {
  public:
    // Whether the record begins here, with its seed and `pace script`, or goes on from a record
    // that has them already.
    enum class Opening { Write, None };
    explicit Recorder(std::ostream& out, std::optional<std::uint64_t> computerSeed = {},
                      Opening opening = Opening::Write);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // A move of a player or of the computer, with the rolls it drew.
    void record(const Move& m, const std::vector<int>& rolls, bool byComputer = false);
    // The last move and the acts of the computer that came at once after it are over.
    void settle();
    // A new seed of the computer's choices takes force before the next move.
    void computerSeed(std::uint64_t seed);

    // Told once, the first time the record cannot be written (a full disk, a closed file).
    void setWriteFailed(std::function<void()> told) { writeFailed_ = std::move(told); }
    bool failed() const { return failed_; }

  private:
    void writeTyping();
    void writeRolls(const std::vector<int>& rolls);
    void flush();

    std::ostream& out_;
    // The hero numbers whose boxes were typed into since the last other move, in order, and
    // the text each box holds.
    std::vector<int> typedHeroes_;
    std::string typed_[2];
    // The move not yet written, waiting for the computer's acts that follow it at once, and
    // every roll drawn since the last line written.
    std::optional<std::string> pending_;
    std::vector<int> rolls_;
    bool failed_ = false;
    std::function<void()> writeFailed_;
};

}  // namespace dolmir
