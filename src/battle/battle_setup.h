// battle_setup.h: turning the closed shop into the battle.
#pragma once

#include "game/game_state.h"
#include "game/rolls.h"

namespace dolmir {

// The shop's second "Готово": the battle begins with hero 1 to act.
void StartBattle(GameState& s, RollSource& rolls);

}  // namespace dolmir
