// melee.h: the five zone buttons, each a melee attack by the hero whose turn it is.
#pragma once

#include "game/game.h"

namespace dolmir {

void GolovaClick(Game& g);
void GrudClick(Game& g);
void ZivotClick(Game& g);
void RukiClick(Game& g);
void NogiClick(Game& g);

}  // namespace dolmir
