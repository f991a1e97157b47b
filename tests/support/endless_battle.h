// endless_battle.h: a battle of two computers that never ends, each hero healing far faster than
// any blow hurts.
#pragma once

#include "game/game_state.h"

namespace dolmir {

inline void setEndlessBattle(GameState& s) {
    s.screen = s.stage = Screen::Battle;
    s.computer = {true, true};
    for (chel* h : {&s.p1, &s.p2}) {
        h->Clas = 3;
        h->HP = 1000;
        h->HPreg = 500;
        h->Atak = 10;
        h->Toch = 100;
    }
}

}  // namespace dolmir
