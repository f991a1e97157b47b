// battle_end.cpp: the end-of-battle check that closes every battle click.
#include "battle/battle_end.h"

namespace dolmir {

bool Fallen(const chel& h) {
    return static_cast<long long>(h.HP) - h.HPreg <= 0;
}

Hero BattleWinner(const RulesState& s) {
    return Fallen(s.p2) ? Hero::one() : Hero::two();
}

namespace {
void announce(RulesState& s, Hero winner, Story& story) {
    s.winnerShown = true;
    story.won(winner);
}
}  // namespace

void Forfeit(RulesState& s, Hero gone, Story& story) {
    // Before the names are saved the heroes go by what their boxes hold, as the winner is named.
    if (s.stage <= Screen::Nicknames) {
        s.p1.Name = s.editName[0];
        s.p2.Name = s.editName[1];
    }
    s.screen = Screen::MainMenu;
    announce(s, gone == Hero::one() ? Hero::two() : Hero::one(), story);
}

void CheckBattleEnd(RulesState& s, Story& story) {
    for (chel* h : {&s.p1, &s.p2}) {
        if (h->HP < 0)
            h->HP = 0;
        if (h->MP < 0)
            h->MP = 0;
    }
    story.battleChecked();

    if (!Fallen(s.p1) && !Fallen(s.p2))
        return;
    s.screen = Screen::MainMenu;
    // The same test that ended the battle names the winner, so no battle ends unannounced; when
    // both have fallen, hero 1 is named last and stays.
    if (Fallen(s.p1))
        announce(s, Hero::two(), story);
    if (Fallen(s.p2))
        announce(s, Hero::one(), story);
}

}  // namespace dolmir
