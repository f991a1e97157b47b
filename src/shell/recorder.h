// recorder.h: writes a game down as a replay script while it is played.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/move.h"

namespace dolmir {

// Each move becomes the script line that makes it again (click, type, select, key Esc, close),
// after a `rolls` line with the rolls it drew, if any. The stream is flushed after every move,
// so a game cut short leaves a script that plays up to its last finished move. Typing is
// written once the player does something else, so a name typed key by key is one line.
class Recorder {
  public:
    explicit Recorder(std::ostream& out) : out_(out) {}
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void record(const Move& m, const std::vector<int>& rolls);

  private:
    void writeTyping();

    std::ostream& out_;
    // The hero numbers whose boxes were typed into since the last other move, in order, and
    // the text each box holds.
    std::vector<int> typedHeroes_;
    std::string typed_[2];
};

}  // namespace dolmir
