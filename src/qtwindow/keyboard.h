// keyboard.h: playing without the mouse: the reading order of the controls, a screen's first
// focus, Enter on buttons and the number keys of the battle's zones.
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "shell/controls.h"

class QKeyEvent;
class QWidget;

namespace dolmir {

// The controls that take the keyboard (edit boxes, radio groups, buttons, check boxes and
// memos), top to bottom and left to right, as the layout table places them, but for a setting
// that a button takes, which comes just before that button.
const std::vector<Ctl>& readingOrder();

// Whether a control is one a screen gives the focus to first: an edit box, a radio group, a
// button or a check box.
bool takesFirstFocus(Ctl c);

// Gives the keyboard to a screen's first control: a radio group's selected item, an edit box
// with its whole text selected.
void giveFirstFocus(QWidget* control);

// Puts control `c`'s widget into the Tab chain of the controls built so far, in reading order;
// `widgets` is indexed by control, null for a control not built yet.
void chainInReadingOrder(const std::vector<QWidget*>& widgets, Ctl c);

// The zone button a key attacks: 1 to 5 for head, chest, belly, arms and legs, on the main
// keys or the keypad.
std::optional<Ctl> zoneOfKey(const QKeyEvent& event);

// Makes Enter and keypad Enter press the button that has the focus, as Space does.
class EnterPressesButtons : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    void watch(QWidget* button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dolmir
