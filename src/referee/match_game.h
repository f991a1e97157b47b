// match_game.h: one match as its log plays it: the game, who may act, and an act carried out.
#pragma once

#include <cstddef>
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

// How long a match's log may grow: past either bound the match ends as a draw, so that the log
// is bounded by the game and never by the store dropping its start. Far above any real match:
// the longest battles between computers run a little over a thousand acts, and a name may take
// 96 KiB.
struct LogBounds {
    std::uint64_t acts = 10'000;
    std::size_t bytes = std::size_t{8} << 20;  // of the messages played, the opening's too

    bool reached(std::uint64_t played, std::size_t size) const {
        return played >= acts || size >= bytes;
    }
};

// One act as the log holds it: the number of acts before it and the seat whose it is, when the
// message names them, the move and the rolls the referee drew for it, in order, and the
// referee's check of the state the act left (see stateHash), when the message has one.
struct LoggedAct {
    std::optional<std::uint64_t> after;
    Seat by = Seat::Host;
    Move move;
    std::vector<int> rolls;
    std::optional<std::uint64_t> state;
};
// The first line of an act's message: the acts of the match before it and whose act it is, so
// that a second copy of an act that a store took twice is known as one.
std::string afterLine(std::uint64_t acts, Seat by);
// The line of a log message that checks the state its act left: a comment to the replay, which
// plays a log as a record.
std::string stateLine(std::uint64_t hash);
// The act a message of the log plays; none for the opening or for anything that is no act a
// referee writes (its `# after` line first if any, the act's line last but for its state line,
// each roll 0..100).
std::optional<LoggedAct> readLogMessage(const std::string& message);

// What a message of the log did to the game: played; passed over, as a copy of an act that is
// played already (a message that names fewer acts before it than the game holds); or not a
// message a referee writes (one naming more acts before it, or a seat whose act it is not).
enum class Played { Applied, Skipped, Broken };

// A match's game, played from its log's messages: the opening, then one message per act, its
// `# after` line first, its `rolls` line (when it drew any) above its act's line. The referee
// and every player's client play the same messages, so all of them hold the same game; for
// each number of acts before it, the first message in the log's order is the act.
class MatchGame {
  public:
    explicit MatchGame(LogBounds bounds = {}) : bounds_(bounds) {}

    // Why `seat` may not make `m` now; none when it may: the act must travel between the
    // players, be on offer, and be the seat's decision.
    std::optional<std::string> refusal(Seat seat, const Move& m) const;
    // Carries out an act that was not refused, drawing its rolls from `rolls`, and returns the
    // log message that plays it again.
    std::string carryOut(const Move& m, RollSource& rolls);
    // Plays one message of the log; Broken, changing nothing, when it is not one, and Broken
    // once played when the state it left is not the one the message's check says.
    Played take(const std::string& message);
    // The same, true unless Broken.
    bool play(const std::string& message) { return take(message) != Played::Broken; }

    const GameState& state() const { return s_; }
    // The seat whose act the last message played was.
    Seat lastBy() const { return lastBy_; }
    // The acts played.
    std::uint64_t acts() const { return acts_; }
    // The battle has been fought to its end, or the log has grown to its bounds.
    bool over() const { return (fought_ && s_.screen != Screen::Battle) || tooLong(); }
    // The match has ended as a draw at its log's bounds.
    bool tooLong() const { return bounds_.reached(acts_, bytes_); }

  private:
    void carry(const Move& m, RollSource& rolls, std::size_t size);

    LogBounds bounds_;
    std::uint64_t acts_ = 0;
    std::size_t bytes_ = 0;
    GameState s_;
    bool fought_ = false;
    Seat lastBy_ = Seat::Host;
};

}  // namespace dolmir
