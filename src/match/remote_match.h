// remote_match.h: what a window needs of a match with a player on another machine, whichever
// way the two are joined: its seat, the other side's moves and presence, the end, and leaving.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "game/move.h"
#include "moves/seats.h"

namespace dolmir {

class RemoteMatch {
  public:
    using ms = std::chrono::milliseconds;

    // What is known of the other player: there, silent for a while (a dropped connection is
    // silent from the drop), or nothing while this side's own connection is down.
    struct Presence {
        enum class Kind { Here, Silent, Unknown };
        Kind kind = Kind::Here;
        ms silence{0};
    };

    // How the match ended: the battle's end, which has nothing to say, or the line why it could
    // not go on, with what the record is told of it.
    struct End {
        bool finished = false;
        std::string line;
        std::string detail;
    };

    struct Events {
        // The other side's move, just before it is carried out here.
        std::function<void(const Move&)> otherMove;
        // This side's connection to the other side dropped, and came back.
        std::function<void(const std::string& why)> lost;
        std::function<void()> back;
        // What is known of the other player changed.
        std::function<void(const Presence&)> presence;
        std::function<void(const End&)> ended;
    };

    virtual ~RemoteMatch() = default;

    virtual Seat seat() const = 0;
    // Whether this side is in touch with the other side's machine or the match's server.
    virtual bool connected() const = 0;
    // Whether the match is over, by its end or by leaving.
    virtual bool over() const = 0;
    // How long the other player must be silent to count as away: a dropped connection is known
    // at once, a player through a server only by its silence.
    virtual ms awayAfter() const = 0;
    // Stops playing with the other side; the session plays on by itself, ungated.
    virtual void leave() = 0;
};

}  // namespace dolmir
