// hint_tips.h: when the controls' hints show: while the mouse rests on a control, and while a
// control has the keyboard from Tab or Backtab, so that a player without the mouse reads the
// prices too.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <string>
#include <unordered_map>

#include "qtwindow/hint_label.h"

namespace dolmir {

class HintTips : public QObject {
    Q_OBJECT
  public:
    // The hints show over `form`, and go when it is hidden or put behind another window.
    explicit HintTips(QWidget* form);

    // Shows `control`'s hint for the control and every part of it (a group's items, a memo's
    // text area and scroll bars).
    void watch(QWidget* control, const std::string& hint);
    void setHint(QWidget* control, const std::string& hint);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The watched control that `part` belongs to, or nothing.
    QWidget* controlOf(QObject* part) const;
    // Shows the hint of the control that Tab or Backtab brought the focus to, if it still
    // has it once the step that moved the focus is over.
    void showForKeyboard();
    void show(QWidget* control, const QRect& anchor, bool byFocus);
    void hide();

    QWidget* form_;
    std::unordered_map<const QWidget*, QString> hints_;
    HintLabel label_;
    QPointer<QWidget> tabbedTo_;  // the control that Tab or Backtab last brought the focus to
    bool keyboardHintDue_ = false;
    QPointer<QWidget> shownFor_;  // the control whose hint is on show
    QRect anchor_;                // what the hint on show was placed by
    bool byFocus_ = false;        // shown for the keyboard rather than the mouse
};

}  // namespace dolmir
