// duel.h: battles played out on thinking copies of the state, each hero by a player.
#pragma once

#include "computer/players.h"
#include "computer/think_rolls.h"
#include "game/rolls.h"

namespace dolmir {

// A copy of the state's numbers to think on, with none of its texts, marked quiet so that the
// rules write none either: cheap to copy again and again.
GameState thinkingCopy(const GameState& s);
// Puts every number of `from` into `to`, and none of the texts: on a quiet state, whose texts
// the rules leave empty, the thinking copy again without a text copied.
void copyNumbers(GameState& to, const GameState& from);

enum class Outcome { HeroOneWins, HeroTwoWins, Draw };

// Plays the battle under way on `s` to its end, each hero by its player, the battle's rolls
// drawn from `rolls`. A battle still going after `maxActs` actions is a draw. Adds the actions
// played to `acts`, if given. With `picks`, the random player takes its picks from it instead of
// seeding them from the state, which is quicker and as fair.
Outcome playBattle(GameState& s, Player hero1, Player hero2, RollSource& rolls, int maxActs,
                   long* acts = nullptr, ThinkRolls* picks = nullptr);

}  // namespace dolmir
