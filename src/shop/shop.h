// shop.h: the purchases of both heroes and the shop's "Готово".
#pragma once

#include "game/game.h"

namespace dolmir {

// Buys artifact n (1..21) for the shopping hero if gold and slots allow, else does nothing.
void BuyArt(Game& g, int n);
void PassShopToHero2(Game& g);
void KonecShop1Click(Game& g);

void Art1Click(Game& g);
void Art2Click(Game& g);
void Art3Click(Game& g);
void Art4Click(Game& g);
void Art5Click(Game& g);
void Art6Click(Game& g);
void Art7Click(Game& g);
void Art8Click(Game& g);
void Art9Click(Game& g);
void Art10Click(Game& g);
void Art11Click(Game& g);
void Art12Click(Game& g);
void Art13Click(Game& g);
void Art14Click(Game& g);
void Art15Click(Game& g);
void Art16Click(Game& g);
void Art17Click(Game& g);
void Art18Click(Game& g);
void Art19Click(Game& g);
void Art20Click(Game& g);
void Art21Click(Game& g);

}  // namespace dolmir
