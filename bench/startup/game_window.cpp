// game_window.cpp: the game's own start-up, as its main runs it, up to the painted main menu.
#include <QDateTime>
#include <QRandomGenerator>
#include <ctime>

#include "first_paint.h"
#include "qtwindow/desktop.h"
#include "qtwindow/fonts.h"
#include "qtwindow/main_window.h"
#include "qtwindow/records_folder.h"
#include "qtwindow/window_record.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    dolmir::SystemDesktop desktop;
    dolmir::ClockRolls rolls(static_cast<std::uint32_t>(std::time(nullptr)));
    dolmir::TForm1 Form1(rolls, desktop);
    Form1.session().drawComputerSeeds([] { return QRandomGenerator::system()->generate64(); });
    // The record is started as the game starts it, in the folder XDG_DATA_HOME names.
    dolmir::WindowRecord record(Form1, desktop, dolmir::recordsFolder(),
                                QDateTime::currentDateTime());
    dolmir::QuitAfterFirstPaint quit(&Form1);
    Form1.show();
    Form1.centre();
    record.tellStartFault();
    return app.exec();
}
