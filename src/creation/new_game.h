// new_game.h: the new game's gold choice, nicknames and class choice.
#pragma once

#include <string>

#include "game/game.h"

namespace dolmir {

void NewgameClick(Game& g);
void gold200Click(Game& g);
void gold300Click(Game& g);
void gold500Click(Game& g);
void SavenamesClick(Game& g);
void SaveclasesClick(Game& g);

// "Сила-27 Концентрация-45 Ловкость-18" from a hero's mirrors.
std::string CharacteristicsLine(const chel& h);
// The training screen's count of a hero's unspent points, from the counter's mirror.
std::string PointsLeftLine(const std::string& ochkiText);

}  // namespace dolmir
