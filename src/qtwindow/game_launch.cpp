// game_launch.cpp: opening the game's window in the order each part needs.
#include "qtwindow/game_launch.h"

#include <QRandomGenerator>
#include <QTimer>

#include "qtwindow/kept_settings.h"
#include "qtwindow/picture_folders.h"
#include "qtwindow/records_folder.h"

namespace dolmir {

namespace {
// The window as the game plays in it: a battle's last act held on show, and a computer of its
// own for each game, drawn before the record starts so that the record can say which.
TForm1& asTheGamePlays(TForm1& form) {
    form.holdBattleEnds();
    form.session().drawComputerSeeds([] { return QRandomGenerator::system()->generate64(); });
    return form;
}
}  // namespace

GameLaunch::GameLaunch(RollSource& rolls, Desktop& desktop)
    : form_(rolls, desktop, programPictureFolders()),
      // Every game is written down as it is played, so that any game can be replayed; a game
      // that cannot be recorded is still played, once the player has been told why.
      record_(asTheGamePlays(form_), desktop, recordsFolder()),
      net_(form_, record_, NetPlay::Options{.settings = &gameSettings()}) {
    // The settings of the last launch, as moves the record replays.
    keepSettings(form_.session(), gameSettings());
    shown_.emplace(form_);
    // A game left under way at the last close is offered once the menu is on show.
    QTimer::singleShot(0, &form_, [this] { record_.offerUnfinishedGame(); });
}

}  // namespace dolmir
