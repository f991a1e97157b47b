// new_game.cpp: the main menu's "Новая игра", the gold choice and the nicknames screen.
#include "creation/new_game.h"

namespace dolmir {

void NewGame(RulesState& s, Story& story) {
    s.screen = s.stage = Screen::Gold;
    s.winnerShown = false;
    s.p1.lastSpell = 0;
    s.p2.lastSpell = 0;
    // Every game trains from a full purse of points, and hero 1's shop opens with the count
    // the window starts with rather than the last game's.
    s.ochki1 = 20;
    s.ochki2 = 20;
    story.newGame();
}

void ChooseGold(RulesState& s, int amount) {
    s.p1.dengi = amount;
    s.p2.dengi = amount;
    s.screen = s.stage = Screen::Nicknames;
}

void SaveNames(RulesState& s) {
    s.screen = s.stage = Screen::Classes;
    s.p1.Name = s.editName[0];
    s.p2.Name = s.editName[1];
    s.computer = s.computerBox;
    s.computerLevel = s.levelChoice;
    // A game starts with no artifacts at all: slots left over from an earlier game would go
    // into battle unpaid for.
    for (Hero h : kBothHeroes) {
        s.hero(h).artCount = 0;
        s.hero(h).Art.fill(0);
    }
}

}  // namespace dolmir
