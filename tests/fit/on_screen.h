// on_screen.h: the game as a player sees it on a real display: the window the window manager
// frames, where each control lies on the screen, and the mouse and keys of the window system.
#pragma once

#include <QRectF>
#include <Qt>
#include <string>
#include <vector>

class QWidget;
class QWindow;

namespace dolmir {

class TForm1;

// The one window on the screen (no tooltip, no popup), or nothing.
QWindow* shownWindow();

// Where `w` lies on the screen, through any scaling of the window that shows it.
QRectF screenRect(const QWidget& w);

// Where the window manager's frame round `window` lies on the screen, in the screen's own
// pixels, as the X server has it: the outermost window that holds it under the screen's root.
// The window's own place while no window manager has framed it.
QRect frameOnScreen(const QWindow& window);

// What lies off the screen's free area: the shown window's frame, and each control on show,
// one line each naming it and where it lies in the screen's pixels; empty when all of it is on
// the screen.
std::vector<std::string> offScreen(const TForm1& form);

// Waits for the window manager to frame the shown window, and then for the window and every
// control on show to lie on the screen; false when either never comes.
bool waitUntilFramed();
// The application's windows as the window system has them, for a test that finds no frame.
std::string windowsOnShow();
bool waitUntilOnScreen(const TForm1& form);

// A click of the left button where `w` is seen on the screen, through the window system as a
// mouse gives it: it reaches whatever lies there.
void clickOnScreen(const QWidget& w);
// The mouse brought to rest over where `w` is seen on the screen.
void restOnScreen(const QWidget& w);
// A key pressed and let go on the shown window, as a keyboard gives it.
void pressOnScreen(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed on the shown window, key by key.
void typeOnScreen(const QString& text);

}  // namespace dolmir
