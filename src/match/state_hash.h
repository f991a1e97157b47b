// state_hash.h: a short hash of what both games of a match must hold alike, sent with the moves
// so that two games that went apart stop at the first move that parted them.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace dolmir {

// The heroes, the globals, the screen, the boxes' contents and what the screens say of them;
// not what is each machine's own (the computer's settings, the window's close, the menus'
// links), which may differ between the two machines of one match.
std::uint64_t stateHash(const GameState& s);

}  // namespace dolmir
