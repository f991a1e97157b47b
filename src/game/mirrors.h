// mirrors.h: the routines that refresh the heroes' text mirrors for the shop and the battle.
#pragma once

#include "game/game_state.h"

namespace dolmir {

// HP, HPreg, Atak, MP, Mpreg, Bron, Uclon, ispart, Toch of one hero, in that order.
void RefreshDerivedTexts(chel& h);

void SyncHero1Texts(GameState& s);
void SyncHero2Texts(GameState& s);
void SyncBattleTexts(GameState& s);

// "lo-hi" for a melee range: Atak x 0.5 and x 1.5, truncated.
std::string AttackRangeText(int atak);

}  // namespace dolmir
