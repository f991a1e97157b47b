// training.h: spending the training points and closing the training into the shop.
#pragma once

#include "game/game.h"

namespace dolmir {

void SilaProkachka1Click(Game& g);
void KoncProkachka1Click(Game& g);
void LovkProkachka1Click(Game& g);
void SilaProkachka2Click(Game& g);
void KoncProkachka2Click(Game& g);
void LovkProkachka2Click(Game& g);
void KonecProkachkaClick(Game& g);

}  // namespace dolmir
