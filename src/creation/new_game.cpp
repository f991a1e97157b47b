// new_game.cpp: the main menu's "Новая игра", the gold choice and the nicknames screen.
#include "creation/new_game.h"

#include "shell/layout.h"
#include "shell/main_menu.h"
#include "shell/screens.h"

namespace dolmir {

namespace {

void chooseGold(Game& g, int amount) {
    hide(g.w, kGoldScreen);
    g.s.p1.dengi = amount;
    g.s.p2.dengi = amount;
    show(g.w, kNicknamesScreen);
}

}  // namespace

void NewgameClick(Game& g) {
    HideMainMenu(g.w);
    show(g.w, kGoldScreen);
    g.s.p1.lastSpell = 0;
    g.s.p2.lastSpell = 0;
    // Every game trains from a full purse of points, and hero 1's shop opens with the count
    // the window starts with rather than the last game's.
    g.s.ochki1 = 20;
    g.s.ochki2 = 20;
    g.w.setText(Ctl::OstalMesto, layoutRow(Ctl::OstalMesto).text);
}

void gold200Click(Game& g) {
    chooseGold(g, 200);
}
void gold300Click(Game& g) {
    chooseGold(g, 300);
}
void gold500Click(Game& g) {
    chooseGold(g, 500);
}

void SavenamesClick(Game& g) {
    hide(g.w, kNicknamesScreen);
    show(g.w, kClassScreen);
    g.s.p1.Name = g.w.text(Ctl::EditName1);
    g.s.p2.Name = g.w.text(Ctl::EditName2);
    g.w.setText(Ctl::ChooseHero1, "Выберите героя " + g.s.p1.Name);
    g.w.setText(Ctl::ChooseHero2, "Выберите героя " + g.s.p2.Name);
    // A game starts with no artifacts at all: slots left over from an earlier game would go
    // into battle unpaid for.
    for (chel* h : {&g.s.p1, &g.s.p2}) {
        h->artCount = 0;
        h->Art.fill(0);
    }
}

}  // namespace dolmir
