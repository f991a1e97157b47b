// shop_screen.h: drawing the shop's characteristic labels and opening its tiers.
#pragma once

#include "game/game.h"

namespace dolmir {

// Sets the nine characteristic labels from the hero's mirrors; refreshes no mirror.
void ShowShopStats(Game& g, int hero);
// Shows the artifact buttons of every tier the hero's ispart opens; never hides one.
void ShowShopTiers(Game& g, int hero);

// The shop's title over the shopping hero's name.
void SetShopTitle(Window& w, const chel& h);
// The money line from the hero's dengiText as last refreshed.
void SetMoneyLine(Window& w, const chel& h);

}  // namespace dolmir
