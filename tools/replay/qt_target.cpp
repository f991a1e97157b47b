// qt_target.cpp: clicks and keys delivered to the real window through its widgets' own API.
#include "qt_target.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <ctime>
#include <utility>

#include "shell/layout.h"
#include "shell/recorder.h"

namespace dolmir {

namespace {

// A link text reacts to the left button's release over it; the press comes first as it would
// from a mouse.
void clickLink(QWidget* link) {
    const QPointF centre = QRectF(link->rect()).center();
    const QPointF global = link->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(link, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(link, &release);
}

}  // namespace

QtTarget::QtTarget(QStringList pictureFolders)
    : rolls_(static_cast<std::uint32_t>(std::time(nullptr))),
      form_(rolls_, desktop_, std::move(pictureFolders)) {
    // A replay plays the computer's acts at once, each printed before its effects.
    form_.session().setPace(Pace::AtOnce);
    form_.session().setMoveListener([this](const Move& m, bool byComputer) {
        if (byComputer)
            desktop_.events.push_back({"computer", scriptCommand(m)});
    });
    form_.show();
    QApplication::processEvents();
}

void QtTarget::click(Ctl c) {
    // Buttons, check boxes and links react to a click; a click on anything else changes nothing.
    const Kind kind = layoutRow(c).kind;
    QWidget* w = form_.widget(c);
    if (kind == Kind::Button || kind == Kind::Check) {
        // A click takes the focus as the mouse would, so that a later Esc starts from it.
        w->setFocus(Qt::MouseFocusReason);
        static_cast<QAbstractButton*>(w)->click();
    } else if (kind == Kind::Link) {
        clickLink(w);
    }
    QApplication::processEvents();
}

void QtTarget::resumeComputer() {
    if (!form_.state().closed)
        form_.session().resumeComputer();
    QApplication::processEvents();
}

void QtTarget::holdComputer() {
    // The script's `computer` lines stand for the window's timer, which must not play as well
    // while the replay runs.
    form_.session().setPace(Pace::Waits);
    form_.session().setComputerWaiting({});
}

std::string QtTarget::playComputerAct(const std::string& expected) {
    if (form_.state().closed)
        return {};
    const std::string due = playComputerActOf(form_.session(), expected);
    QApplication::processEvents();
    return due;
}

void QtTarget::pressEscape() {
    // The key goes to the focused control, which passes it on to the window as a keyboard would.
    QWidget* focus = form_.focusWidget();
    QWidget* to = focus ? focus : &form_;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &release);
    QApplication::processEvents();
}

void QtTarget::pressCloseBox() {
    form_.QWidget::close();
    QApplication::processEvents();
}

void QtTarget::forfeit(Hero gone) {
    form_.session().play(Move{Act::Forfeit, gone, 0, {}});
    QApplication::processEvents();
}

std::vector<ReplayEvent> QtTarget::takeEvents() {
    std::vector<ReplayEvent> out;
    out.swap(desktop_.events);
    return out;
}

}  // namespace dolmir
