// battle_setup.h: turning the closed shop into the battle screen.
#pragma once

#include "game/game.h"

namespace dolmir {

void StartBattle(Game& g);

}  // namespace dolmir
