// battle_end.cpp: the end-of-battle check that closes every battle click.
#include "battle/battle_end.h"

#include "battle/turn.h"

namespace dolmir {

bool Fallen(const chel& h) {
    return static_cast<long long>(h.HP) - h.HPreg <= 0;
}

Hero BattleWinner(const GameState& s) {
    return Fallen(s.p2) ? Hero::one() : Hero::two();
}

namespace {
void announce(GameState& s, const chel& winner) {
    s.winnerShown = true;
    if (!s.quiet)
        s.winnerLine = winner.Name + " выиграл! Поздравляем его со славной победой!";
}
}  // namespace

void CheckBattleEnd(GameState& s) {
    for (chel* h : {&s.p1, &s.p2}) {
        if (h->HP < 0)
            h->HP = 0;
        if (h->MP < 0)
            h->MP = 0;
    }
    RefreshHpMp(s);

    if (!Fallen(s.p1) && !Fallen(s.p2))
        return;
    s.screen = Screen::MainMenu;
    // The same test that ended the battle names the winner, so no battle ends unannounced; when
    // both have fallen, hero 1 is named last and stays.
    if (Fallen(s.p1))
        announce(s, s.p2);
    if (Fallen(s.p2))
        announce(s, s.p1);
}

}  // namespace dolmir
