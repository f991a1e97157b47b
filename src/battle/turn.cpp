// turn.cpp: regeneration, the passing of the turn, the battle log and the HP and MP mirrors.
#include "battle/turn.h"

#include "game/battle_math.h"

namespace dolmir {

void RegenerateBoth(GameState& s) {
    for (chel* h : {&s.p1, &s.p2}) {
        addTo(h->HP, h->HPreg);
        addTo(h->MP, h->Mpreg);
    }
}

void PassTurn(GameState& s, Hero h) {
    s.hod = h.number();
    // Small letter here; only the battle's first turn line starts with a capital.
    if (!s.quiet)
        s.turnLine = "ходит " + s.hero(h).Name;
}

// The log is never cleared, so many battles make a long one: append, never rewrite it whole.
void AppendLog(GameState& s, const std::string& entry) {
    s.log += entry;
}

void RefreshHpMp(GameState& s) {
    if (s.quiet)
        return;
    for (Hero n : kBothHeroes) {
        chel& h = s.hero(n);
        h.HPText = num(h.HP);
        h.MPText = num(h.MP);
    }
}

}  // namespace dolmir
