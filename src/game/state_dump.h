// state_dump.h: the whole game state as text, one "name=value" line per value.
#pragma once

#include <string>

#include "game/game_state.h"

namespace dolmir {

// A line break prints as \n, a tab as \t, a carriage return as \r and a backslash as \\; any
// other control character as \xHH (lower-case hex) and the line and paragraph separators as
// \u2028 and \u2029. Everything else prints as it is.
std::string escapeForPrint(const std::string& text);

// p1.FIELD=... and p2.FIELD=... in the record's order, then every global by its name, then the
// zone tables by attacking hero, and last the computer's settings in force.
std::string dumpState(const GameState& s);

}  // namespace dolmir
