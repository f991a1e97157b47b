// turn.h: the steps every battle action shares: regeneration, the log and the turn.
#pragma once

#include <string>

#include "game/game_state.h"

namespace dolmir {

void RegenerateBoth(GameState& s);
// Gives the turn to the hero; the battle screen then shows that hero's zone tables and name.
void PassTurn(GameState& s, Hero h);
// Adds an entry at the end of the battle log, with nothing between it and the text before.
void AppendLog(GameState& s, const std::string& entry);
// Refreshes both heroes' HP and MP mirrors, which the battle screen shows.
void RefreshHpMp(GameState& s);

}  // namespace dolmir
