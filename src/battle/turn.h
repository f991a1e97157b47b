// turn.h: the steps every battle action shares: regeneration, the log and the turn.
#pragma once

#include <string>

#include "game/game.h"

namespace dolmir {

void RegenerateBoth(GameState& s);
// Gives the turn to hero n and shows that hero's zone tables and name.
void PassTurn(Game& g, int n);
// Adds an entry at the end of the battle log, with nothing between it and the text before.
void AppendLog(Game& g, const std::string& entry);

// Shows hero n's chances and damage ranges on the ten zone labels.
void ShowZoneLabels(Game& g, int n);
// Refreshes both heroes' HP and MP mirrors and the four labels that show them.
void ShowHpMp(Game& g);

}  // namespace dolmir
