// game_window.cpp: the game's own start-up, as its main runs it, up to the painted main menu.
#include <ctime>

#include "first_paint.h"
#include "qtwindow/desktop.h"
#include "qtwindow/fonts.h"
#include "qtwindow/game_launch.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    dolmir::SystemDesktop desktop;
    dolmir::ClockRolls rolls(static_cast<std::uint32_t>(std::time(nullptr)));
    // The records and the settings in the folders XDG_DATA_HOME and XDG_CONFIG_HOME name.
    dolmir::GameLaunch launch(rolls, desktop);
    dolmir::QuitAfterFirstPaint quit(&launch.form());
    return app.exec();
}
