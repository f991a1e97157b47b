// battle_play.h: the battle actions each player takes: at random, the most damage now, or the
// best found by looking ahead.
#pragma once

#include "computer/players.h"
#include "computer/think_rolls.h"
#include "moves/apply.h"

namespace dolmir {

// The player's action for the hero whose turn it is.
Move battleAct(const RulesState& s, Player p);

// The damage the action is expected to deal now, after the target's defence, hit chance and
// damage roll averaged; healing and mana count nothing.
double expectedDamage(const RulesState& s, const Move& m);

// A uniformly random action on offer.
Move randomBattleAct(const RulesState& s, ThinkRolls& rolls);
// The action with the most damage expected now; the first of equals.
Move greedyBattleAct(const RulesState& s);

}  // namespace dolmir
