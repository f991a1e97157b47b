// turn.cpp: regeneration and the passing of the turn.
#include "battle/turn.h"

#include "game/battle_math.h"

namespace dolmir {

void RegenerateBoth(RulesState& s) {
    for (chel* h : {&s.p1, &s.p2}) {
        addTo(h->HP, h->HPreg);
        addTo(h->MP, h->Mpreg);
    }
}

void PassTurn(RulesState& s, Hero h, Story& story) {
    s.hod = h.number();
    story.turnPassed(h);
}

}  // namespace dolmir
