// qt_target.cpp: clicks and keys delivered to the real window as mouse and key events.
#include "qt_target.h"

#include <QApplication>
#include <QTest>
#include <ctime>

#include "shell/layout.h"

namespace dolmir {

QtTarget::QtTarget()
    : rolls_(static_cast<std::uint32_t>(std::time(nullptr))), form_(rolls_, desktop_) {
    form_.show();
    QApplication::processEvents();
}

void QtTarget::click(Ctl c) {
    // Buttons and links react to a click; a click on anything else changes nothing.
    const Kind kind = layoutRow(c).kind;
    if (kind == Kind::Button || kind == Kind::Link) {
        QTest::mouseClick(form_.widget(c), Qt::LeftButton);
    }
    QApplication::processEvents();
}

void QtTarget::pressEscape() {
    QWidget* focus = form_.focusWidget();
    QTest::keyClick(focus ? focus : &form_, Qt::Key_Escape);
    QApplication::processEvents();
}

void QtTarget::pressCloseBox() {
    form_.QWidget::close();
    QApplication::processEvents();
}

std::vector<ReplayEvent> QtTarget::takeEvents() {
    std::vector<ReplayEvent> out;
    out.swap(desktop_.events);
    return out;
}

}  // namespace dolmir
