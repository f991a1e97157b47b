// shop.cpp: a purchase for the shopping hero, and the hand-over of the shop to hero 2.
#include "shop/shop.h"

#include <algorithm>

#include "game/artifacts.h"

namespace dolmir {

bool ArtOnShow(const RulesState& s, int n) {
    const ArtRow* row = artRow(n);
    return row != nullptr && row->tier <= s.tiersOpen;
}

bool CanBuy(const RulesState& s, int n) {
    const ArtRow* r = artRow(n);
    const chel& h = s.hero(s.shopper());
    return r != nullptr && h.dengi >= r->price && h.artCount < kSlots;
}

void BuyArt(RulesState& s, int n, Story& story) {
    if (!CanBuy(s, n))
        return;
    const ArtRow& r = *artRow(n);
    chel& h = s.hero(s.shopper());
    h.dengi -= r.price;
    h.Art[static_cast<size_t>(h.artCount)] = n;
    h.artCount += 1;
    applyBonuses(h, r.bonuses);
    // Only artifacts that raise ispart can open a further tier while the hero shops; a tier
    // once open stays open.
    if (raisesIspart(r))
        s.tiersOpen = std::max(s.tiersOpen, tiersOpenTo(h.ispart));
    story.bought(n);
}

void PassShopToHero2(RulesState& s, Story& story) {
    s.shopHero = 2;
    // Hero 1's tiers must not stay open for hero 2.
    s.tiersOpen = tiersOpenTo(s.p2.ispart);
    story.shopPassed();
}

}  // namespace dolmir
