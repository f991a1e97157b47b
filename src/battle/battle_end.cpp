// battle_end.cpp: the end-of-battle check that closes every battle click.
#include "battle/battle_end.h"

#include "battle/turn.h"
#include "shell/main_menu.h"
#include "shell/screens.h"

namespace dolmir {

bool Fallen(const chel& h) {
    return static_cast<long long>(h.HP) - h.HPreg <= 0;
}

namespace {
void announce(Game& g, const chel& winner) {
    g.w.setVisible(Ctl::Label5, true);
    g.w.setText(Ctl::Label5, winner.Name + " выиграл! Поздравляем его со славной победой!");
}

void hideBattleScreen(Window& w) {
    hide(w, kBattleLabels);
    hide(w, kGauges);
    hide(w, {Ctl::hodit});
    hide(w, kZoneButtons);
    hide(w, {Ctl::Memo1});
    hide(w, kActionButtons);
}
}  // namespace

void CheckBattleEnd(Game& g) {
    GameState& s = g.s;
    for (chel* h : {&s.p1, &s.p2}) {
        if (h->HP < 0)
            h->HP = 0;
        if (h->MP < 0)
            h->MP = 0;
    }
    g.w.setGaugeProgress(Ctl::CGauge1, s.p1.HP);
    g.w.setGaugeProgress(Ctl::CGauge2, s.p1.MP);
    g.w.setGaugeProgress(Ctl::CGauge3, s.p2.HP);
    g.w.setGaugeProgress(Ctl::CGauge4, s.p2.MP);
    ShowHpMp(g);

    if (!Fallen(s.p1) && !Fallen(s.p2))
        return;
    hideBattleScreen(g.w);
    ShowMainMenu(g.w);
    // The same test that ended the battle names the winner, so no battle ends unannounced; when
    // both have fallen, hero 1 is named last and stays.
    if (Fallen(s.p1))
        announce(g, s.p2);
    if (Fallen(s.p2))
        announce(g, s.p1);
}

}  // namespace dolmir
