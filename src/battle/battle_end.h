// battle_end.h: the check that closes every battle click.
#pragma once

#include "game/game.h"

namespace dolmir {

// A hero has fallen when the HP left would not survive without this turn's regeneration.
bool Fallen(const chel& h);

// Clamps HP and MP at 0, shows them, and ends the battle with its winner when a hero has fallen.
void CheckBattleEnd(Game& g);

}  // namespace dolmir
