// zones.h: the five attack zones, their tables of chances and ranges, and melee damage.
#pragma once

#include <string>

#include "game/rules_state.h"

namespace dolmir {

enum class Zone { Head = 0, Chest, Belly, Arms, Legs };

// What sets one zone apart. The factors are the doubles nearest their decimals; the melee
// arithmetic widens them to long double.
struct ZoneRow {
    int penalty;           // taken off the attacker's hit chance
    double factor;         // the damage factor; unused by the arms' integer formula
    bool integerFormula;   // the arms deal (roll + 50) x Atak / 100 in whole numbers
    double low, high;      // the damage range shown, as multiples of Atak
    double burn;           // mana burnt per point of damage; the legs burn none
    const char* hitText;   // follows the attacker's name
    const char* missText;  // follows the attacker's name; only the head's starts with a blank
};

const ZoneRow& zoneRow(Zone z);

inline int zoneIndex(Zone z) {
    return static_cast<int>(z);
}

// Computes the chance and range tables of both heroes; done once per battle.
void FillZoneTables(RulesState& s);
// The text of a zone's damage range for an attacker with the given Atak, as the tables show it.
std::string ZoneRangeText(int atak, Zone z);

// The damage before defence of a hit on the zone with the attacker's Atak and damage roll.
int RawZoneDamage(Zone z, int atak, int damageRoll);
// The mana burnt by a hit that dealt `damage` on the zone.
int ZoneBurn(Zone z, int damage);

}  // namespace dolmir
