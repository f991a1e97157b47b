// art_spell_table.h: the active spells of the artifacts, keyed by artifact number.
#pragma once

#include <array>

#include "game/chel.h"

namespace dolmir {

enum class ArtDamage {
    None,            // heals or restores only
    Fixed,           // a fixed power
    Characteristic,  // ten times one of the caster's primaries
    AttackMultiple,  // a multiple of the caster's Atak, spread by a roll
};

struct ArtSpell {
    int number;              // the artifact, 1..21
    int chel::*requirement;  // the caster's MP, or HP for one artifact, must reach `required`
    int required;
    int casterMP, casterHP;  // the caster's changes
    int targetMP;            // the target's mana burnt
    ArtDamage damage;
    int power;                  // the fixed power, or the multiple of Atak or of the primary
    int chel::*characteristic;  // the primary that a Characteristic spell multiplies
    const char* textA;          // follows the caster's name
    const char* textB;          // follows the damage; nullptr when the spell deals none
    const char* textAFromA2;    // hero 1's slot 2 writes this instead, where set
};

extern const std::array<ArtSpell, 12> artSpells;

// The spell of artifact n; nullptr for an empty slot or an artifact without one.
const ArtSpell* artSpell(int n);

}  // namespace dolmir
