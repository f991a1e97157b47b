// training.cpp: spending the training points, and the "Готово" that closes training into the shop.
#include "creation/training.h"

#include "creation/derived.h"
#include "creation/new_game.h"
#include "game/mirrors.h"
#include "shell/screens.h"
#include "shop/shop_screen.h"

namespace dolmir {

namespace {

// One point of the hero's counter into one primary characteristic, while points are left.
void train(Game& g, int hero, int chel::*stat, std::string chel::*mirror) {
    GameState& s = g.s;
    chel& h = s.hero(hero);
    int& ochki = hero == 2 ? s.ochki2 : s.ochki1;
    std::string& ochkiText = hero == 2 ? s.ochki2Text : s.ochki1Text;
    if (ochki != 0) {
        h.*stat += 1;
        ochki -= 1;
        h.*mirror = num(h.*stat);
        ochkiText = num(ochki);
        g.w.setText(hero == 2 ? Ctl::Ostalos2 : Ctl::Ostalos1, PointsLeftLine(ochkiText));
        g.w.setText(hero == 2 ? Ctl::HarProkachka2 : Ctl::HarProkachka1, CharacteristicsLine(h));
    }
    if (s.ochki1 == 0 && s.ochki2 == 0)
        show(g.w, {Ctl::KonecProkachka});
}

}  // namespace

void SilaProkachka1Click(Game& g) {
    train(g, 1, &chel::Sila, &chel::SilaText);
}
void KoncProkachka1Click(Game& g) {
    train(g, 1, &chel::Konc, &chel::KoncText);
}
void LovkProkachka1Click(Game& g) {
    train(g, 1, &chel::Lovk, &chel::LovkText);
}
void SilaProkachka2Click(Game& g) {
    train(g, 2, &chel::Sila, &chel::SilaText);
}
void KoncProkachka2Click(Game& g) {
    train(g, 2, &chel::Konc, &chel::KoncText);
}
void LovkProkachka2Click(Game& g) {
    train(g, 2, &chel::Lovk, &chel::LovkText);
}

void KonecProkachkaClick(Game& g) {
    GameState& s = g.s;
    s.p1.dengiText = num(s.p1.dengi);
    // Hero 1's class line stays: it heads hero 1's turn in the shop.
    hide(g.w, kTrainingScreen);
    hide(g.w, {Ctl::KonecProkachka});
    s.ochki1 = 1;  // unseen now; the next game's "Новая игра" fills both counters again
    s.shopHero = 1;
    SetMoneyLine(g.w, s.p1);
    show(g.w, {Ctl::dengi1});
    SetShopTitle(g.w, s.p1);
    show(g.w, {Ctl::ArtChoise});
    ComputeDerived(s.p1);
    ComputeDerived(s.p2);
    AddClassBonus(s.p1);
    AddClassBonus(s.p2);
    // Hero 2's mirrors wait until its turn to shop.
    RefreshDerivedTexts(s.p1);
    show(g.w, kShopStatLabels);
    ShowShopStats(g, 1);
    show(g.w, {Ctl::OstalMesto, Ctl::KonecShop1});
    ShowShopTiers(g, 1);
}

}  // namespace dolmir
