// shop.h: the purchases of both heroes and the hand-over of the shop to hero 2.
#pragma once

#include "game/game_state.h"

namespace dolmir {

// True when the shopping hero has the gold and a free slot for artifact n (1..21).
bool CanBuy(const GameState& s, int n);
// Buys artifact n for the shopping hero if gold and slots allow, else does nothing.
void BuyArt(GameState& s, int n);
// The first "Готово" of the shop: hero 2's turn to buy.
void PassShopToHero2(GameState& s);

}  // namespace dolmir
