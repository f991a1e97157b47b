// random_games.h: seeded games of random legal moves on a bare state, each state shown with the
// moves it offers before one of them is played.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "moves/apply.h"
#include "support/seeded_rolls.h"

namespace dolmir {

// Plays games 1..`games` (each its own seed) of at most `steps` moves from the first start.
// `look` sees each state and the moves on offer that keep the window open and the game going,
// and the game's generator; one of those moves is then played.
inline void playRandomGames(
    std::uint32_t games, int steps,
    const std::function<void(const GameState&, const std::vector<Move>&, std::mt19937&)>& look) {
    for (std::uint32_t seed = 1; seed <= games; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 pick(seed);
        SeededRolls rolls(seed);
        GameState s;
        for (int step = 0; step < steps && !s.closed; ++step) {
            std::vector<Move> legal = legalMoves(s);
            std::erase_if(legal, [](const Move& m) {
                return m.act == Act::Exit || m.act == Act::Escape || m.act == Act::CloseBox;
            });
            ASSERT_FALSE(legal.empty());
            look(s, legal, pick);
            if (::testing::Test::HasFatalFailure())
                return;
            apply(s, legal[pick() % legal.size()], rolls);
        }
    }
}

}  // namespace dolmir
