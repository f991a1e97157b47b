// game_window.cpp: the game's own start-up, as its main runs it, up to the painted main menu.
#include <ctime>

#include "first_paint.h"
#include "qtwindow/desktop.h"
#include "qtwindow/fonts.h"
#include "qtwindow/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    dolmir::SystemDesktop desktop;
    dolmir::ClockRolls rolls(static_cast<std::uint32_t>(std::time(nullptr)));
    dolmir::TForm1 Form1(rolls, desktop);
    dolmir::QuitAfterFirstPaint quit(&Form1);
    Form1.show();
    Form1.centre();
    return app.exec();
}
