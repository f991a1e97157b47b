// class_spells.h: the two spell buttons of each hero's class.
#pragma once

#include "game/game.h"

namespace dolmir {

// Casts spell 1 or 2 of the hero's class if the rules allow, then checks the battle's end.
void CastClassSpell(Game& g, int hero, int spell);

void A7Click(Game& g);
void A8Click(Game& g);
void B7Click(Game& g);
void B8Click(Game& g);

}  // namespace dolmir
