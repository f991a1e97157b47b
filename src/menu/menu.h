// menu.h: the main menu, the paged tutorial, the versions and authors screens and the exit.
#pragma once

#include "game/game_state.h"

namespace dolmir {

inline constexpr int kTutorialPages = 9;

// "Обучение", "Версии", "Авторы": leave the main menu, winner message and all.
void OpenTutorial(GameState& s);
void OpenVersions(GameState& s);
void OpenAuthors(GameState& s);
// The versions and authors screens' way back.
void BackToMainMenu(GameState& s);
// "Далее" and "Назад", with their odd moves at both ends of the tutorial.
void TutorialNext(GameState& s);
void TutorialPrev(GameState& s);
// A link of the versions screen: the desktop opens it.
void OpenLink(GameState& s, Link link);
// "Выход", or Esc while the main menu is on show: the window closes and the game ends.
void Exit(GameState& s);

}  // namespace dolmir
