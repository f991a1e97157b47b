// main.cpp: starts the game: the application, the one window, and its message loop.
#include <QApplication>
#include <QMessageBox>
#include <ctime>
#include <exception>

#include "qtwindow/desktop.h"
#include "qtwindow/fonts.h"
#include "qtwindow/tform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    dolmir::SystemDesktop desktop;
    try {
        dolmir::ClockRolls rolls(static_cast<std::uint32_t>(std::time(nullptr)));
        dolmir::TForm1 Form1(rolls, desktop);
        Form1.show();
        Form1.centre();
        app.exec();
    } catch (const std::exception& e) {
        desktop.showError(nullptr, e.what());
    } catch (...) {
        desktop.showError(nullptr, "");
    }
    return 0;  // the game ends the same way however its window was closed
}
