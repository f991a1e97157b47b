// bonus.cpp: applying artifact and class bonuses to a hero's record.
#include "game/bonus.h"

#include <cmath>

namespace dolmir {

// Applies lists of bonuses to a hero's record, so that classes and artifacts can state their
// effects as data. applyBonuses walks a list and asks fieldOf for a reference to the number each
// entry names, then writes through it.
int& fieldOf(chel& h, Field f) {
    switch (f) {
        case Field::Sila: return h.Sila;
        case Field::Konc: return h.Konc;
        case Field::Lovk: return h.Lovk;
        case Field::HP: return h.HP;
        case Field::HPreg: return h.HPreg;
        case Field::Atak: return h.Atak;
        case Field::MP: return h.MP;
        case Field::Mpreg: return h.Mpreg;
        case Field::Bron: return h.Bron;
        case Field::Uclon: return h.Uclon;
        case Field::Toch: return h.Toch;
        case Field::ispart: return h.ispart;
    }
    return h.HP;  // unreachable: every field is listed above
}

void applyBonuses(chel& h, std::span<const Bonus> bonuses) {
    for (const Bonus& b : bonuses) {
        int& v = fieldOf(h, b.field);
        // A non-zero toIntOf wins, and add is then ignored.
        if (b.toIntOf != 0.0) {
            // Truncates toward zero: 10 with 2.5 gives 12, and -10 with 2.5 gives -7.
            v = static_cast<int>(std::trunc(static_cast<double>(v) + b.toIntOf));
        } else {
            v += b.add;
        }
    }
}

}  // namespace dolmir
