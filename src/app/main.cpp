// main.cpp: starts the game: the application, the one window, and its message loop.
#include <QApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/display.h"
#include "qtwindow/desktop.h"
#include "qtwindow/fit_to_screen.h"
#include "qtwindow/fonts.h"
#include "qtwindow/kept_settings.h"
#include "qtwindow/main_window.h"
#include "qtwindow/picture_folders.h"
#include "qtwindow/records_folder.h"
#include "qtwindow/window_record.h"

int main(int argc, char* argv[]) {
    const dolmir::ProgramInfo program{
        "dolmir", nullptr, nullptr, nullptr,
        "Tarvik-Dolmir: a duel of two heroes for two players at one computer."};
    if (const auto line = dolmir::readCommandLine(argc, argv, program, std::cout, std::cerr);
        line.exitNow) {
        return *line.exitNow;
    }
    if (dolmir::displayMissing()) {
        dolmir::reportNoDisplay();
        return 1;
    }
    std::optional<QApplication> app;
    {
        dolmir::PlatformStartGuard guard;
        app.emplace(argc, argv);
    }
    dolmir::installFontSubstitutes();
    dolmir::SystemDesktop desktop;
    try {
        dolmir::ClockRolls rolls(static_cast<std::uint32_t>(std::time(nullptr)));
        dolmir::TForm1 Form1(rolls, desktop, dolmir::programPictureFolders());
        Form1.holdBattleEnds();
        // Each game plays a computer of its own, drawn before the record starts so that the
        // record can say which.
        Form1.session().drawComputerSeeds([] { return QRandomGenerator::system()->generate64(); });
        // Every game is written down as it is played, so that any game can be replayed; a game
        // that cannot be recorded is still played, once the player has been told why.
        dolmir::WindowRecord record(Form1, desktop, dolmir::recordsFolder());
        // The nicknames and the computer's settings as the last launch left them.
        dolmir::keepSettings(Form1.session(), dolmir::gameSettings());
        const dolmir::FitToScreen shown(Form1);
        // A game left under way at the last close is offered once the menu is on show.
        QTimer::singleShot(0, &Form1, [&record] { record.offerUnfinishedGame(); });
        app->exec();
    } catch (const std::exception& e) {
        desktop.showError(nullptr, e.what());
    } catch (...) {
        desktop.showError(nullptr, "");
    }
    return 0;  // the game ends the same way however its window was closed
}
