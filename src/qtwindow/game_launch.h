// game_launch.h: the game's window as a launch of the game opens it, with all it keeps.
#pragma once

#include <optional>

#include "qtwindow/fit_to_screen.h"
#include "qtwindow/main_window.h"
#include "qtwindow/net_play.h"
#include "qtwindow/window_record.h"

namespace dolmir {

// The window with the pictures beside the program, a battle's end held on show, a computer of
// its own for each game, a record of each game, the settings of the last launch, shown to fit
// the screen, a game left under way offered once the menu is on show, and play with another
// machine.
class GameLaunch {
  public:
    GameLaunch(RollSource& rolls, Desktop& desktop);

    TForm1& form() { return form_; }

  private:
    TForm1 form_;
    WindowRecord record_;
    NetPlay net_;
    std::optional<FitToScreen> shown_;
};

}  // namespace dolmir
