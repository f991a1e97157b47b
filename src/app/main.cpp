// main.cpp: starts the game: the application, the one window, and its message loop.
#include <QApplication>
#include <QMessageBox>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/display.h"
#include "qtwindow/desktop.h"
#include "qtwindow/fonts.h"
#include "qtwindow/game_launch.h"

// Goes from the cheapest check to the costliest: arguments, then the display, then the toolkit,
// and last the game itself. Help and version therefore work without a display.
int main(int argc, char* argv[]) {
    const dolmir::ProgramInfo program{
        "dolmir", nullptr, {},
        "Tarvik-Dolmir: a duel of two heroes for two players at one computer."};
    if (const auto line = dolmir::readCommandLine(argc, argv, program, std::cout, std::cerr);
        line.exitNow) {
        return *line.exitNow;
    }
    if (dolmir::displayMissing()) {
        dolmir::reportNoDisplay();
        return 1;
    }
    // An optional lets the application be made inside the guard's block and live on after it.
    std::optional<QApplication> app;
    {
        dolmir::PlatformStartGuard guard;
        app.emplace(argc, argv);
    }
    dolmir::installFontSubstitutes();
    // Declared outside the try block because both handlers use it. By then the launch and the
    // rolls are already destroyed, but the application still exists to show the error.
    dolmir::SystemDesktop desktop;
    try {
        dolmir::ClockRolls rolls(static_cast<std::uint32_t>(std::time(nullptr)));
        const dolmir::GameLaunch launch(rolls, desktop);
        app->exec();
    } catch (const std::exception& e) {
        desktop.showError(nullptr, e.what());
    } catch (...) {
        desktop.showError(nullptr, "");
    }
    return 0;  // the game ends the same way however its window was closed
}
