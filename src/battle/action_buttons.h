// action_buttons.h: labelling each hero's slot and class-spell buttons at the battle's start.
#pragma once

#include "game/game.h"

namespace dolmir {

// Captions and hints of the hero's six slot buttons, from the artifacts in its slots.
void LabelSlotButtons(Game& g, int hero);
// Captions and hints of the hero's two class-spell buttons, from its class.
void LabelClassButtons(Game& g, int hero);

}  // namespace dolmir
