// state_dump.h: the whole game state as text, one "name=value" line per value.
#pragma once

#include <string>

#include "game/game_state.h"

namespace dolmir {

// p1.FIELD=... and p2.FIELD=... in the record's order, then every global by its name, then the
// zone tables by attacking hero, and last the computer's settings in force.
std::string dumpState(const GameState& s);

}  // namespace dolmir
