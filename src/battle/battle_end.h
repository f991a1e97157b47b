// battle_end.h: the check that closes every battle click.
#pragma once

#include "game/game.h"

namespace dolmir {

void CheckBattleEnd(Game& g);

}  // namespace dolmir
