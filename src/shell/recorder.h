// recorder.h: writes a game down as a replay script while it is played.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/move.h"

namespace dolmir {

// The script line that makes the move again: click, select, key Esc or close; empty for typing.
std::string scriptCommand(const Move& m);

// Each move becomes the script line that makes it again (click, type, select, key Esc, close),
// after a `rolls` line with the rolls it drew, if any. The stream is flushed after every move,
// so a game cut short leaves a script that plays up to its last finished move. Typing is
// written once the player does something else, so a name typed key by key is one line.
//
// The computer's acts are not written: the script makes them again by itself, right after the
// player's move that made them due. Their rolls join that move's `rolls` line, which is written
// again in place, so they are waiting when the acts come.
class Recorder {
  public:
    explicit Recorder(std::ostream& out) : out_(out) {}
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void record(const Move& m, const std::vector<int>& rolls);
    // The rolls an act of the computer drew, after the player's last move.
    void recordComputerRolls(const std::vector<int>& rolls);

  private:
    void writeTyping();
    void writeLast();

    std::ostream& out_;
    // The hero numbers whose boxes were typed into since the last other move, in order, and
    // the text each box holds.
    std::vector<int> typedHeroes_;
    std::string typed_[2];
    // The player's last move as written: where its lines start, its rolls and its command.
    struct Written {
        std::streampos at;
        std::vector<int> rolls;
        std::string command;
    };
    std::optional<Written> last_;
};

}  // namespace dolmir
