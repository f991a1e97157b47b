// art_spells.h: casting the spells of the artifacts in each hero's six slots.
#pragma once

#include "game/artifacts.h"
#include "game/rules_state.h"
#include "game/rolls.h"
#include "game/story.h"

namespace dolmir {

// The damage the spell of caster c deals to target t, after the target's defence; 0 for a spell
// that deals none. Draws a roll only for a multiple of the attack.
int ArtSpellDamage(const ArtSpell& a, const chel& c, const chel& t, RollSource& rolls);
// The spell of the artifact in the hero's slot (1..6); nullptr for none.
const ArtSpell* SlotSpell(const chel& c, int slot);

// True when the rules let the hero cast the spell of the artifact in its slot (1..6) now.
bool CanUseArtSlot(const RulesState& s, Hero hero, int slot);
// Casts the spell of the artifact in the hero's slot (1..6) if the rules allow, then checks
// the battle's end.
void UseArtSlot(RulesState& s, Hero hero, int slot, RollSource& rolls, Story& story);

}  // namespace dolmir
