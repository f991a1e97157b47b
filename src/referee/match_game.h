// match_game.h: one match as its log plays it: the game, who may act, and an act carried out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/rolls.h"
#include "moves/seats.h"

namespace dolmir {

// The log's first message: what the game's records begin with.
inline constexpr const char* kLogOpening = "pace script";

// One act as the log holds it: the move and the rolls the referee drew for it, in order, and
// the referee's check of the state the act left (see stateHash), when the message has one.
struct LoggedAct {
    Move move;
    std::vector<int> rolls;
    std::optional<std::uint64_t> state;
};
// The line of a log message that checks the state its act left: a comment to the replay, which
// plays a log as a record.
std::string stateLine(std::uint64_t hash);
// The act a message of the log plays; none for the opening or for anything that is no act a
// referee writes (the act's line comes last but for its state line, each roll is 0..100).
std::optional<LoggedAct> readLogMessage(const std::string& message);

// A match's game, played from its log's messages: the opening, then one message per act, its
// `rolls` line (when it drew any) above its act's line. The referee and every player's client
// play the same messages, so all of them hold the same game.
class MatchGame {
  public:
    // Why `seat` may not make `m` now; none when it may: the act must travel between the
    // players, be on offer, and be the seat's decision.
    std::optional<std::string> refusal(Seat seat, const Move& m) const;
    // Carries out an act that was not refused, drawing its rolls from `rolls`, and returns the
    // log message that plays it again.
    std::string carryOut(const Move& m, RollSource& rolls);
    // Plays one message of the log; false, changing nothing, when it is not one, and false once
    // played when the state it left is not the one the message's check says.
    bool play(const std::string& message);

    const GameState& state() const { return s_; }
    // The seat whose act the last message played was.
    Seat lastBy() const { return lastBy_; }
    // The battle has been fought to its end.
    bool over() const { return fought_ && s_.screen != Screen::Battle; }

  private:
    void carry(const Move& m, RollSource& rolls);

    GameState s_;
    bool fought_ = false;
    Seat lastBy_ = Seat::Host;
};

}  // namespace dolmir
