// shop.h: the purchases of both heroes and the hand-over of the shop to hero 2.
#pragma once

#include "game/rules_state.h"
#include "game/story.h"

namespace dolmir {

// True when artifact n (1..21) has its button on show: its tier is open to the shopping hero.
bool ArtOnShow(const RulesState& s, int n);
// True when the shopping hero has the gold and a free slot for artifact n (1..21).
bool CanBuy(const RulesState& s, int n);
// Buys artifact n for the shopping hero if gold and slots allow, else does nothing.
void BuyArt(RulesState& s, int n, Story& story);
// The first "Готово" of the shop: hero 2's turn to buy.
void PassShopToHero2(RulesState& s, Story& story);

}  // namespace dolmir
