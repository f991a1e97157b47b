// art_spells.h: the six artifact slot buttons of each hero.
#pragma once

#include "game/game.h"

namespace dolmir {

// Casts the spell of the artifact in the hero's slot (1..6) if the rules allow, then checks
// the battle's end.
void UseArtSlot(Game& g, int hero, int slot);

void A1Click(Game& g);
void A2Click(Game& g);
void A3Click(Game& g);
void A4Click(Game& g);
void A5Click(Game& g);
void A6Click(Game& g);
void B1Click(Game& g);
void B2Click(Game& g);
void B3Click(Game& g);
void B4Click(Game& g);
void B5Click(Game& g);
void B6Click(Game& g);

}  // namespace dolmir
