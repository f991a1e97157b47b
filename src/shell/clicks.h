// clicks.h: which handler a click on each control runs.
#pragma once

#include "game/game.h"

namespace dolmir {

using Handler = void (*)(Game&);

// The click handler of a control, or nullptr when a click on it does nothing.
Handler clickHandler(Ctl c);

// Runs the control's click handler, if it has one.
void Click(Game& g, Ctl c);

}  // namespace dolmir
