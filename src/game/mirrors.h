// mirrors.h: the routines that refresh the heroes' text mirrors, and the lines made of mirrors.
#pragma once

#include <string>

#include "game/game_state.h"

namespace dolmir {

// HP, HPreg, Atak, MP, Mpreg, Bron, Uclon, ispart, Toch of one hero, in that order.
void RefreshDerivedTexts(chelMirrors& m, const chel& h);

void SyncHero1Texts(GameState& s);
void SyncHero2Texts(GameState& s);
void SyncBattleTexts(GameState& s);

// "lo-hi" for a melee range: Atak x 0.5 and x 1.5, truncated.
std::string AttackRangeText(int atak);

// "Сила-27 Концентрация-45 Ловкость-18" from a hero's mirrors.
std::string CharacteristicsLine(const chelMirrors& m);
// The training screen's count of a hero's unspent points, from the counter's mirror.
std::string PointsLeftLine(const std::string& ochkiText);

}  // namespace dolmir
