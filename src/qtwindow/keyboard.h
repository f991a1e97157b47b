// keyboard.h: playing without the mouse: the reading order of the controls, Enter on buttons
// and the number keys of the battle's zones.
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "shell/controls.h"

class QKeyEvent;
class QWidget;

namespace dolmir {

// The controls that take the keyboard (edit boxes, radio groups, buttons, check boxes and
// memos), top to bottom and left to right, as the layout table places them.
const std::vector<Ctl>& readingOrder();

// Whether a control is one a screen gives the focus to first: an edit box, a radio group, a
// button or a check box.
bool takesFirstFocus(Ctl c);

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
