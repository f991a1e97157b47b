// art_spells.h: casting the spells of the artifacts in each hero's six slots.
#pragma once

#include "game/game_state.h"
#include "game/rolls.h"

namespace dolmir {

// True when the rules let the hero cast the spell of the artifact in its slot (1..6) now.
bool CanUseArtSlot(const GameState& s, Hero hero, int slot);
// Casts the spell of the artifact in the hero's slot (1..6) if the rules allow, then checks
// the battle's end.
void UseArtSlot(GameState& s, Hero hero, int slot, RollSource& rolls);

}  // namespace dolmir
