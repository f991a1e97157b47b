// derived.cpp: the derived characteristics from the primaries, and each class's passive bonus.
#include "creation/derived.h"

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
    switch (h.Clas) {
        case 1:  // fire mage: fiery weapon
            h.Atak += 15;
            break;
        case 3:  // paladin: magic armour
            h.Bron += 5;
            break;
        case 4:  // shaman: totem
            h.Toch += 10;
            h.Uclon += 10;
            break;
        case 5:  // wind mage: help of the wind
            h.Uclon += 25;
            break;
        default:  // the blade dancer, the killer by gaze and the druid have no passive
            break;
    }
}

}  // namespace dolmir
