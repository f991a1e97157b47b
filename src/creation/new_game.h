// new_game.h: the new game's gold choice, nicknames and class choice.
#pragma once

#include <string>

#include "game/game_state.h"

namespace dolmir {

// The main menu's "Новая игра": opens the gold choice.
void NewGame(GameState& s);
// One of the three gold buttons: both heroes get the amount, and the nicknames screen opens.
void ChooseGold(GameState& s, int amount);
// The nicknames' "Готово": the names as the boxes hold them, and the class choice.
void SaveNames(GameState& s);
// The class choice's "Готово": the classes selected in the lists, and the training screen.
void SaveClasses(GameState& s);

// "Сила-27 Концентрация-45 Ловкость-18" from a hero's mirrors.
std::string CharacteristicsLine(const chel& h);
// The training screen's count of a hero's unspent points, from the counter's mirror.
std::string PointsLeftLine(const std::string& ochkiText);

}  // namespace dolmir
