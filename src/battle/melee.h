// melee.h: the melee attack on a zone by the hero whose turn it is.
#pragma once

#include "battle/zones.h"
#include "game/rolls.h"

namespace dolmir {

void Melee(GameState& s, Zone z, RollSource& rolls);

}  // namespace dolmir
