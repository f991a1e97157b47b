// derived.cpp: the derived characteristics from the primaries, and each class's passive bonus.
#include "creation/derived.h"

#include "game/classes.h"

namespace dolmir {

void ComputeDerived(chel& h) {
    h.HP = h.Sila * 25;
    h.HPreg = h.Sila / 5;  // Sila x 0.2, truncated
    h.Atak = h.Sila;
    h.MP = h.Konc * 20;
    h.Mpreg = h.Konc / 5;  // Konc x 0.2, truncated
    h.Bron = h.Konc / 3;
    h.Uclon = h.Lovk * 2;
    h.Toch = h.Lovk * 3;
    h.ispart = h.Lovk;
}

void AddClassBonus(chel& h) {
    // The blade dancer, the killer by gaze and the druid have no passive spell.
    if (const ClasRow* row = clasRow(h.Clas))
        applyBonuses(h, row->passive);
}

}  // namespace dolmir
