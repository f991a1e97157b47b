// shop.cpp: a purchase for the shopping hero, and the hand-over of the shop to hero 2.
#include "shop/shop.h"

#include <algorithm>
#include <string>

#include "game/artifacts.h"
#include "game/mirrors.h"

namespace dolmir {

namespace {

// The ring of eternal magic has always announced the count with a slip of the pen.
constexpr int kSlipOfThePenArt = 11;

std::string boughtLine(const std::string& artCountText, bool slip) {
    return (slip ? "артефактаов уже куплено " : "артефактов уже куплено ") + artCountText;
}

void syncShopper(GameState& s) {
    if (s.shopper() == Hero::two()) {
        SyncHero2Texts(s);
    } else {
        SyncHero1Texts(s);
    }
}

}  // namespace

bool CanBuy(const GameState& s, int n) {
    const ArtRow* r = artRow(n);
    const chel& h = s.hero(s.shopper());
    return r != nullptr && h.dengi >= r->price && h.artCount < kSlots;
}

void BuyArt(GameState& s, int n) {
    if (!CanBuy(s, n))
        return;
    const ArtRow& r = *artRow(n);
    chel& h = s.hero(s.shopper());
    h.dengi -= r.price;
    h.Art[static_cast<size_t>(h.artCount)] = n;
    h.artCount += 1;
    applyBonuses(h, r.bonuses);
    if (!s.quiet) {
        h.dengiText = num(h.dengi);
        syncShopper(s);
        s.boughtLine = boughtLine(s.artCountText, n == kSlipOfThePenArt);
    }
    // Only artifacts that raise ispart can open a further tier while the hero shops; a tier
    // once open stays open.
    if (raisesIspart(r))
        s.tiersOpen = std::max(s.tiersOpen, tiersOpenTo(h.ispart));
}

void PassShopToHero2(GameState& s) {
    s.shopHero = 2;
    if (!s.quiet) {
        SyncHero2Texts(s);
        s.p2.dengiText = num(s.p2.dengi);
        s.boughtLine = boughtLine(s.artCountText, false);
    }
    // Hero 1's tiers must not stay open for hero 2.
    s.tiersOpen = tiersOpenTo(s.p2.ispart);
}

}  // namespace dolmir
