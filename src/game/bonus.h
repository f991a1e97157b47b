// bonus.h: a change an artifact or a class makes to a hero's record, and the routine applying it.
#pragma once

#include <span>

#include "game/hero_record.h"

namespace dolmir {

enum class Field { Sila, Konc, Lovk, HP, HPreg, Atak, MP, Mpreg, Bron, Uclon, Toch, ispart };

// Either field += add, or field := int(field + toIntOf).
struct Bonus {
    Field field;
    int add = 0;
    double toIntOf = 0.0;  // non-zero: the field becomes the integer part of field + toIntOf
};

int& fieldOf(chel& h, Field f);

// Applies the bonuses to a hero in the order given.
void applyBonuses(chel& h, std::span<const Bonus> bonuses);

}  // namespace dolmir
