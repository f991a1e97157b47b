// window_shot.cpp: a game window's pixels saved as a PNG.
#include "window_shot.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include "qtwindow/main_window.h"

namespace dolmir {

bool saveWindowShot(TForm1& form, const QString& file) {
    // The game says beside the turn line that the computer thinks while its act waits.
    form.showThinking(form.session().computerWaiting());
    QApplication::processEvents();
    QPixmap shot;
    if (QScreen* screen = form.screen(); screen && QGuiApplication::platformName() != "offscreen") {
        shot = screen->grabWindow(form.winId());
    }
    if (shot.isNull())
        shot = form.grab();
    return shot.save(file, "PNG");
}

}  // namespace dolmir
