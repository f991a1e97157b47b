// menu.h: the main menu, the paged tutorial, the versions and authors screens and the exit.
#pragma once

#include "game/rules_state.h"

namespace dolmir {

inline constexpr int kTutorialPages = 9;

// "Обучение", "Версии", "Авторы": leave the main menu, winner message and all.
void OpenTutorial(RulesState& s);
void OpenVersions(RulesState& s);
void OpenAuthors(RulesState& s);
// The versions and authors screens' way back.
void BackToMainMenu(RulesState& s);
// "Далее" and "Назад", with their odd moves at both ends of the tutorial.
void TutorialNext(RulesState& s);
void TutorialPrev(RulesState& s);
// A link of the versions screen: the desktop opens it.
void OpenLink(RulesState& s, Link link);
// "Выход", or Esc while the main menu is on show: the window closes and the game ends.
void Exit(RulesState& s);

}  // namespace dolmir
