// keys.h: the real window played through its keys in a test, each pressed on the widget that
// has the focus.
#pragma once

#include <QApplication>
#include <QTest>
#include <map>
#include <optional>
#include <string>

#include "qt_target.h"
#include "support/play_script.h"

namespace dolmir {

// A window played through its keys, always pressed on the widget that has the focus.
class Keys {
  public:
    Keys() {
        for (int i = 0; i < kControlCount; ++i) {
            const Ctl c = static_cast<Ctl>(i);
            controls_[t.form().widget(c)] = c;
        }
        t.form().activateWindow();
    }

    // The control that has the focus, or nothing.
    std::optional<Ctl> focused() {
        for (QWidget* w = t.form().focusWidget(); w; w = w->parentWidget()) {
            const auto it = controls_.find(w);
            if (it != controls_.end())
                return it->second;
        }
        return std::nullopt;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = t.form().focusWidget();
        QTest::keyClick(target ? target : &t.form(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }

    void typeText(const QString& text) {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, t.form().focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        }
        QApplication::processEvents();
    }

    // Presses Tab until `c` has the focus; false when it never comes.
    bool tabTo(Ctl c) {
        for (int i = 0; i < 100 && focused() != c; ++i) press(Qt::Key_Tab);
        return focused() == c;
    }

    // Runs replay commands on the window, returning what they print.
    std::string run(const std::string& script) { return playScript(t, script); }

    QtTarget t;

  private:
    std::map<const QWidget*, Ctl> controls_;
};

}  // namespace dolmir
