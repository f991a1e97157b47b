// artifacts.h: the 21 artifacts, one row each: price, tier, bonuses, active spell and texts.
#pragma once

#include <span>

#include "game/bonus.h"
#include "game/hero_record.h"

namespace dolmir {

enum class ArtDamage {
    None,            // heals or restores only
    Fixed,           // a fixed power
    Characteristic,  // ten times one of the caster's primaries
    AttackMultiple,  // a multiple of the caster's Atak, spread by a roll
};

// An artifact's active spell, cast from the slot that holds it.
struct ArtSpell {
    int chel::*requirement = nullptr;  // nullptr: the artifact has no active spell
    int required = 0;                  // the caster's MP, or HP for one artifact, must reach it
    int casterMP = 0, casterHP = 0;    // the caster's changes
    int targetMP = 0;                  // the target's mana burnt
    ArtDamage damage = ArtDamage::None;
    int power = 0;                        // the fixed power, or the multiple of Atak or a primary
    int chel::*characteristic = nullptr;  // the primary that a Characteristic spell multiplies
    const char* textA = nullptr;          // follows the caster's name
    const char* textB = nullptr;          // follows the damage; nullptr when it deals none
    const char* textAFromA2 = nullptr;    // hero 1's second slot writes this instead, where set
};

struct ArtRow {
    int number;  // 1..21, the value an Art slot holds
    const char* name;
    int price;
    int tier;
    std::span<const Bonus> bonuses;  // in the order applied
    const char* shopHint;
    const char* slotHint;
    ArtSpell spell;
};

inline constexpr int kArtifactCount = 21;
inline constexpr int kTiers = 3;

// The row of artifact 1..21; nullptr for 0 (an empty slot) or anything else.
const ArtRow* artRow(int number);

// The active spell of artifact n; nullptr for an empty slot or an artifact without one.
const ArtSpell* artSpell(int n);

// True when the artifact raises ispart (and so may open further shop tiers).
bool raisesIspart(const ArtRow& row);

// How many tiers of the shop, from the first, a hero with this ispart may buy from: 0 to 3.
int tiersOpenTo(int ispart);

}  // namespace dolmir
