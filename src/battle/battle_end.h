// battle_end.h: the check that closes every battle click.
#pragma once

#include "game/game_state.h"

namespace dolmir {

// A hero has fallen when the HP left would not survive without this turn's regeneration.
bool Fallen(const chel& h);

// The hero the closing check names winner once a hero has fallen: hero 1 when hero 2 has fallen,
// also when both have, and hero 2 otherwise.
Hero BattleWinner(const GameState& s);

// Clamps HP and MP at 0, refreshes their mirrors, and ends the battle with its winner when a
// hero has fallen.
void CheckBattleEnd(GameState& s);

}  // namespace dolmir
