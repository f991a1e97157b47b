// art_table.h: the catalogue of the 21 artifacts: price, tier, bonuses and the texts shown.
#pragma once

#include <span>

#include "game/chel.h"
#include "shell/controls.h"

namespace dolmir {

enum class Field { Sila, Konc, Lovk, HP, HPreg, Atak, MP, Mpreg, Bron, Uclon, Toch, ispart };

// A change made to the buyer's record: either field += add, or field := int(field + toIntOf).
struct Bonus {
    Field field;
    int add = 0;
    double toIntOf = 0.0;  // non-zero: the field becomes the integer part of field + toIntOf
};

struct ArtRow {
    int number;  // 1..21, the value an Art slot holds
    Ctl button;
    const char* name;
    int price;
    int tier;
    std::span<const Bonus> bonuses;  // in the order applied
    const char* shopHint;
    const char* slotHint;
};

inline constexpr int kArtifactCount = 21;

// The row of artifact 1..21; nullptr for 0 (an empty slot) or anything else.
const ArtRow* artRow(int number);

int& fieldOf(chel& h, Field f);

// Applies one artifact's bonuses to a hero, in the catalogue's order.
void applyBonuses(chel& h, const ArtRow& row);

// True when the artifact raises ispart (and so may open further shop tiers).
bool raisesIspart(const ArtRow& row);

}  // namespace dolmir
