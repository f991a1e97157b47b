// pending_handlers.cpp: placeholders until hero creation lands; delete as each is written.
#include "creation/derived.h"
#include "creation/new_game.h"
#include "creation/training.h"
#include "shop/shop.h"
#include "shop/shop_screen.h"

namespace dolmir {
// Gives the creation and shop handlers bodies that do nothing, so calls to them link and return at
// once. A click that reaches one leaves the state, the window and the roll source as they were.
void NewgameClick(Game&) {}
void gold200Click(Game&) {}
void gold300Click(Game&) {}
void gold500Click(Game&) {}
void SavenamesClick(Game&) {}
void SaveclasesClick(Game&) {}
// Returns an empty string whatever the hero holds. The overload taking chelMirrors is a separate
// function, so the argument's type decides whether the caller gets a built line or this empty one.
std::string CharacteristicsLine(const chel&) { return {}; }
void SilaProkachka1Click(Game&) {}
void KoncProkachka1Click(Game&) {}
void LovkProkachka1Click(Game&) {}
void SilaProkachka2Click(Game&) {}
void KoncProkachka2Click(Game&) {}
void LovkProkachka2Click(Game&) {}
void KonecProkachkaClick(Game&) {}
void ComputeDerived(chel&) {}
void AddClassBonus(chel&) {}
// The int has no name because nothing reads it, so every value has the same effect.
void ShowShopStats(Game&, int) {}
void ShowShopTiers(Game&, int) {}
void BuyArt(Game&, int) {}
void PassShopToHero2(Game&) {}
void KonecShop1Click(Game&) {}
void Art1Click(Game&) {}
void Art2Click(Game&) {}
void Art3Click(Game&) {}
void Art4Click(Game&) {}
void Art5Click(Game&) {}
void Art6Click(Game&) {}
void Art7Click(Game&) {}
void Art8Click(Game&) {}
void Art9Click(Game&) {}
void Art10Click(Game&) {}
void Art11Click(Game&) {}
void Art12Click(Game&) {}
void Art13Click(Game&) {}
void Art14Click(Game&) {}
void Art15Click(Game&) {}
void Art16Click(Game&) {}
void Art17Click(Game&) {}
void Art18Click(Game&) {}
void Art19Click(Game&) {}
void Art20Click(Game&) {}
void Art21Click(Game&) {}
}  // namespace dolmir
