// zones.h: the five attack zones, their tables of chances and ranges, and melee damage.
#pragma once

#include "game/game_state.h"

namespace dolmir {

enum class Zone { Head = 0, Chest, Belly, Arms, Legs };

void FillZoneTables(GameState& s);

// The damage before defence of a hit on the zone with the attacker's Atak and damage roll.
int RawZoneDamage(Zone z, int atak, int damageRoll);
// The mana burnt by a hit that dealt `damage` on the zone.
int ZoneBurn(Zone z, int damage);

}  // namespace dolmir
