// battle_end.h: the check that closes every battle click.
#pragma once

#include "game/rules_state.h"
#include "game/story.h"

namespace dolmir {

// A hero has fallen when the HP left would not survive without this turn's regeneration.
bool Fallen(const chel& h);

// The hero the closing check names winner once a hero has fallen: hero 1 when hero 2 has fallen,
// also when both have, and hero 2 otherwise.
Hero BattleWinner(const RulesState& s);

// The hero's player has gone from a game of two machines: the other hero wins, on whatever
// screen of the game it stood.
void Forfeit(RulesState& s, Hero gone, Story& story);

// Clamps HP and MP at 0 and ends the battle with its winner when a hero has fallen.
void CheckBattleEnd(RulesState& s, Story& story);

}  // namespace dolmir
