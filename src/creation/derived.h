// derived.h: the nine derived characteristics and the class passive bonuses.
#pragma once

#include "game/hero_record.h"

namespace dolmir {

// HP, HPreg, Atak, MP, Mpreg, Bron, Uclon, Toch and ispart from Sila, Konc and Lovk.
void ComputeDerived(chel& h);
// The passive effect of the class's second spell.
void AddClassBonus(chel& h);

}  // namespace dolmir
