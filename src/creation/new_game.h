// new_game.h: the new game's gold choice, nicknames and class choice.
#pragma once

#include "game/rules_state.h"
#include "game/story.h"

namespace dolmir {

// The main menu's "Новая игра": opens the gold choice.
void NewGame(RulesState& s, Story& story);
// One of the three gold buttons: both heroes get the amount, and the nicknames screen opens.
void ChooseGold(RulesState& s, int amount);
// The nicknames' "Готово": the names as the boxes hold them, and the class choice.
void SaveNames(RulesState& s);
// The class choice's "Готово": the classes selected in the lists, and the training screen.
void SaveClasses(RulesState& s, Story& story);

}  // namespace dolmir
