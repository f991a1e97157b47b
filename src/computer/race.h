// race.h: the battle as a race: which hero falls first at the pace each can keep up, and the
// action that gains most on it.
#pragma once

#include "game/rules_state.h"
#include "game/move.h"

namespace dolmir {

// The action, of those on offer to the hero whose turn it is, that gains most in the race: its
// damage, its healing weighed by how the race stands, and above all a chance to fell the other
// hero now.
Move raceBattleAct(const RulesState& s);

}  // namespace dolmir
