// unfinished_game.h: a game left under way when its window closed, found again in its record.
#pragma once

#include <optional>
#include <string>

#include "game/game_state.h"
#include "qtwindow/way_back.h"

namespace dolmir {

struct UnfinishedGame {
    std::string path;    // its record
    std::string script;  // the record's moves up to the window's close, which the game goes on from
    GameState state;     // the game as it stood then
    // A game with another machine, which this window played as the guest: where to find it
    // again, and how many of its moves both had agreed on when the window was killed.
    std::optional<WayBack> wayBack;
    std::uint64_t agreed = 0;
};

// The line that marks a record of a game of two machines, which is not taken up again alone.
inline constexpr const char* kTwoMachinesMark = "# a game of two machines";

// The largest record looked at: a longer one is not taken up again.
inline constexpr std::size_t kLongestResumedRecord = std::size_t{64} << 20;

// The newest of the game's records in `folder`, when it ends with a game still under way: played
// through its moves with its rolls, it leaves a game between "Новая игра" and the battle's end.
// None when the newest record is a finished game, is being written by a game that still runs,
// or does not play to its end; none for a game of two machines but one this window played as
// the guest, with its way back kept, that the window left neither by its close nor by an end of
// the game with the other machine, and whose heroes are both still the players'.
std::optional<UnfinishedGame> findUnfinishedGame(const std::string& folder);

// The moves of a record that a game goes on from: without its first line, which says when it was
// recorded, and without the window's close at its end.
std::string movesToGoOnFrom(const std::string& record);

// Plays a record's moves on a window of the game's own in memory; the game they leave, unless a
// line of them is faulty. With `agreed`, counts the moves in it that a game with another machine
// plays through both machines.
std::optional<GameState> playRecord(const std::string& moves, std::uint64_t* agreed = nullptr);

}  // namespace dolmir
