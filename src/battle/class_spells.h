// class_spells.h: casting the two spells of each hero's class.
#pragma once

#include "game/rules_state.h"
#include "game/rolls.h"
#include "game/story.h"

namespace dolmir {

// True when the rules let the hero cast its class's spell 1 or 2 now.
bool CanCastClassSpell(const RulesState& s, Hero hero, int spell);
// Casts spell 1 or 2 of the hero's class if the rules allow, then checks the battle's end.
void CastClassSpell(RulesState& s, Hero hero, int spell, RollSource& rolls, Story& story);

}  // namespace dolmir
