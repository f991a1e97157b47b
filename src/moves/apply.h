// apply.h: the rules as moves: what the current screen offers, and carrying a move out.
#pragma once

#include <array>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/rolls.h"
#include "game/story.h"

namespace dolmir {

// True when the move is on offer now and the rules carry it out: the one judge of every move,
// for the rules, the computer and the window alike. Typing a nickname, choosing a class or a
// level and the close box are on offer on every screen.
bool offered(const RulesState& s, const Move& m);

// The moves offered now, in the order of the screen's buttons. Typing a nickname is left out,
// as its text can be anything, and so is a forfeit, which only a player left alone makes.
std::vector<Move> legalMoves(const RulesState& s);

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
BattleActions battleActions(const RulesState& s);

// Carries a move out on the state, drawing from `rolls` exactly the rolls the game draws for it,
// and tells its moments to `story`. A move not offered changes nothing, except that a refused
// click on a spell button still closes with the battle's check.
void apply(RulesState& s, const Move& m, RollSource& rolls, Story& story);
// The same, told to nobody: how the computer plays in its head.
void apply(RulesState& s, const Move& m, RollSource& rolls);
// The same, with the texts of the game written as the window shows them.
void apply(GameState& s, const Move& m, RollSource& rolls);

}  // namespace dolmir
