// main_menu.h: the window's creation, the main menu's exit, and the menu shown after a battle.
#pragma once

#include "game/game.h"

namespace dolmir {

// Loads the two main menu pictures from the working directory.
void FormCreate(Game& g);
// "Выход": closes the window, which ends the program.
void Button1Click(Game& g);
// Shows the main menu as every way back brings it (without the winner message).
void ShowMainMenu(Window& w);
// Hides the main menu and the winner message, as every way out of the menu does.
void HideMainMenu(Window& w);

}  // namespace dolmir
