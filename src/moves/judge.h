// judge.h: whether a seat may make a move now, the one answer every path of play between
// machines asks for.
#pragma once

#include "game/move.h"
#include "game/rules_state.h"
#include "moves/seats.h"

namespace dolmir {

// The move as the rules read it: the fields its act does not read are put back to their
// defaults (a melee's hero, a button's number, any text but a nickname's).
Move canonical(const Move& m);

enum class Verdict {
    Admitted,    // the seat's to make now: both games carry it out
    Local,       // not the game's: this machine's own (its close, Esc, the menus)
    NotYours,    // the other seat's decision, whether on offer now or not
    NotOffered,  // the screen does not offer it now
    Malformed,   // a field its act does not read holds something: never half understood
};

// What becomes of `m`, made by `seat`'s player, on the state as it stands.
Verdict judge(const RulesState& s, Seat seat, const Move& m);

// The verdict as the record and the referee's refusals name it.
const char* verdictName(Verdict v);

}  // namespace dolmir
