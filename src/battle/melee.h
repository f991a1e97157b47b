// melee.h: the melee attack on a zone by the hero whose turn it is.
#pragma once

#include "battle/zones.h"
#include "game/rolls.h"
#include "game/story.h"

namespace dolmir {

void Melee(RulesState& s, Zone z, RollSource& rolls, Story& story);

}  // namespace dolmir
