// shop.cpp: a purchase for the shopping hero, and the shop's "Готово" that passes it on.
#include "shop/shop.h"

#include <string>

#include "battle/battle_setup.h"
#include "game/mirrors.h"
#include "shell/screens.h"
#include "shop/art_table.h"
#include "shop/shop_screen.h"

namespace dolmir {

namespace {

constexpr int kSlots = 6;
// The ring of eternal magic has always announced the count with a slip of the pen.
constexpr int kSlipOfThePenArt = 11;

void setBoughtCount(Window& w, const std::string& artCountText, bool slip) {
    w.setText(Ctl::OstalMesto,
              (slip ? "артефактаов уже куплено " : "артефактов уже куплено ") + artCountText);
}

}  // namespace

void BuyArt(Game& g, int n) {
    const ArtRow* r = artRow(n);
    if (r == nullptr)
        return;
    const int hero = g.s.shopHero;
    chel& h = g.s.hero(hero);
    if (h.dengi < r->price)
        return;
    if (h.artCount >= kSlots)
        return;

    h.dengi -= r->price;
    h.dengiText = num(h.dengi);
    SetMoneyLine(g.w, h);

    h.Art[static_cast<size_t>(h.artCount)] = n;
    h.artCount += 1;
    applyBonuses(h, *r);

    if (hero == 2) {
        SyncHero2Texts(g.s);
    } else {
        SyncHero1Texts(g.s);
    }
    setBoughtCount(g.w, g.s.artCountText, n == kSlipOfThePenArt);
    ShowShopStats(g, hero);
    // Only artifacts that raise ispart can open a further tier while the hero shops.
    if (raisesIspart(*r))
        ShowShopTiers(g, hero);
}

void PassShopToHero2(Game& g) {
    hide(g.w, {Ctl::ClasProkachka1});
    show(g.w, {Ctl::ClasProkachka2});
    SetShopTitle(g.w, g.s.p2);
    g.s.shopHero = 2;
    SyncHero2Texts(g.s);
    g.s.p2.dengiText = num(g.s.p2.dengi);
    SetMoneyLine(g.w, g.s.p2);
    setBoughtCount(g.w, g.s.artCountText, false);
    ShowShopStats(g, 2);
    // Hero 1's tiers must not stay open for hero 2.
    hide(g.w, kArtButtons);
    ShowShopTiers(g, 2);
}

void KonecShop1Click(Game& g) {
    if (g.s.shopHero == 2) {
        StartBattle(g);
    } else {
        PassShopToHero2(g);
    }
}

}  // namespace dolmir
