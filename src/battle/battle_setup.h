// battle_setup.h: turning the closed shop into the battle.
#pragma once

#include "game/rules_state.h"
#include "game/rolls.h"
#include "game/story.h"

namespace dolmir {

// The shop's second "Готово": the battle begins with hero 1 to act.
void StartBattle(RulesState& s, RollSource& rolls, Story& story);

}  // namespace dolmir
