// turn.h: the steps every battle action shares: regeneration and the passing of the turn.
#pragma once

#include "game/rules_state.h"
#include "game/story.h"

namespace dolmir {

void RegenerateBoth(RulesState& s);
// Gives the turn to the hero; the battle screen then shows that hero's zone tables and name.
void PassTurn(RulesState& s, Hero h, Story& story);

}  // namespace dolmir
