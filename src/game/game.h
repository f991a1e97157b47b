// game.h: what every click handler works on: the state, the window and the roll source.
#pragma once

#include "game/game_state.h"
#include "game/rolls.h"
#include "shell/window.h"

namespace dolmir {

struct Game {
    GameState& s;
    Window& w;
    RollSource& rolls;
};

}  // namespace dolmir
