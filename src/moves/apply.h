// apply.h: the rules as moves: what the current screen offers, and carrying a move out.
#pragma once

#include <array>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/rolls.h"

namespace dolmir {

// The moves the current screen offers and the rules would carry out. Refused actions are left
// out, and so is typing a nickname, whose text can be anything (Act::Name is always allowed).
std::vector<Move> legalMoves(const GameState& s);

// The battle actions on offer to the hero whose turn it is, in the order legalMoves lists them,
// without building a list: at most five zones, two class spells and six slots.
inline constexpr int kMaxBattleActions = 13;
struct BattleActions {
    struct Entry {
        Act act;
        int hero;  // the hero's number
        int n;
    };
    std::array<Entry, kMaxBattleActions> entries;
    int count = 0;

    Move operator[](int i) const {
        const Entry& e = entries[static_cast<size_t>(i)];
        return Move{e.act, Hero::of(e.hero), e.n, {}};
    }
};
BattleActions battleActions(const GameState& s);

// Carries a move out on the state, drawing from `rolls` exactly the rolls the game draws for it.
// A move its screen does not offer changes nothing; a battle action the rules refuse changes
// nothing but the battle's closing check.
void apply(GameState& s, const Move& m, RollSource& rolls);

}  // namespace dolmir
