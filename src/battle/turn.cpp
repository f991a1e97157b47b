// turn.cpp: regeneration, the passing of the turn, the battle log and the HP and MP labels.
#include "battle/turn.h"

#include "battle/battle_math.h"
#include "shell/screens.h"

namespace dolmir {

void RegenerateBoth(GameState& s) {
    for (chel* h : {&s.p1, &s.p2}) {
        addTo(h->HP, h->HPreg);
        addTo(h->MP, h->Mpreg);
    }
}

void ShowZoneLabels(Game& g, int n) {
    for (int z = 0; z < kZones; ++z) {
        g.w.setText(kChanceLabels[static_cast<size_t>(z)], g.s.zoneChanceText[z][n - 1]);
        g.w.setText(kDamageLabels[static_cast<size_t>(z)], g.s.zoneDamageText[z][n - 1]);
    }
}

void PassTurn(Game& g, int n) {
    g.s.hod = n;
    ShowZoneLabels(g, n);
    // Small letter here; only the battle's first turn label starts with a capital.
    g.w.setText(Ctl::hodit, "ходит " + g.s.hero(n).Name);
}

// The log is never cleared, so many battles make a long one: append, never rewrite it whole.
void AppendLog(Game& g, const std::string& entry) {
    g.w.appendText(Ctl::Memo1, entry);
}

void ShowHpMp(Game& g) {
    constexpr Ctl kHp[] = {Ctl::HarHP1, Ctl::HarHP2};
    constexpr Ctl kMp[] = {Ctl::HarMP1, Ctl::HarMP2};
    for (int n = 1; n <= 2; ++n) {
        chel& h = g.s.hero(n);
        h.HPText = num(h.HP);
        h.MPText = num(h.MP);
        g.w.setText(kHp[n - 1], h.HPText);
        g.w.setText(kMp[n - 1], h.MPText);
    }
}

}  // namespace dolmir
