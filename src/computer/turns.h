// turns.h: when the computer plays: the act due from a hero the computer plays, screen by screen.
#pragma once

#include <optional>

#include "game/rules_state.h"
#include "game/move.h"

namespace dolmir {

// The act due now from a hero the computer plays (by the settings in force): a training point
// while the hero has points left, a purchase or "Готово" while the hero shops, a battle action
// on the hero's turn; hero 1's before hero 2's. None when no computer hero has anything to do.
std::optional<Move> computerActDue(const RulesState& s);

// The class the computer selects for its hero when the class choice's "Готово" is clicked,
// before the lists are read; none for a hero a person plays, or off the class choice.
std::optional<Move> computerClassChoice(const RulesState& s, Hero h);

// It is the turn of a hero the computer plays, in a battle under way.
bool computerBattleTurn(const RulesState& s);

// A battle action: the window leaves the computer's a moment before it acts.
bool isBattleAct(const Move& m);

}  // namespace dolmir
