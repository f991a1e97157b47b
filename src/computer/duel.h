// duel.h: battles played out in the computer's head, on copies of the rules' state.
#pragma once

#include "computer/players.h"
#include "computer/think_rolls.h"
#include "game/rolls.h"

namespace dolmir {

enum class Outcome { HeroOneWins, HeroTwoWins, Draw };

// Plays the battle under way on `s` to its end, each hero by its player, the battle's rolls
// drawn from `rolls`. A battle still going after `maxActs` actions is a draw. Adds the actions
// played to `acts`, if given. With `picks`, the random player takes its picks from it instead of
// seeding them from the state, which is quicker and as fair.
Outcome playBattle(RulesState& s, Player hero1, Player hero2, RollSource& rolls, int maxActs,
                   long* acts = nullptr, ThinkRolls* picks = nullptr);

}  // namespace dolmir
