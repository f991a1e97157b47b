// hint_tips.cpp: the hint of the control under a resting mouse or with the keyboard, and when
// it goes again.
#include "qtwindow/hint_tips.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QWidget>

#include "qtwindow/game_text.h"

namespace dolmir {

namespace {

// Where a hint by the mouse goes: under the pointer, clear of it, or over it.
QRect pointerAnchor(QPoint pointer) {
    constexpr int kPointerHeight = 20;
    return QRect(pointer.x() + 2, pointer.y() - 2, 1, kPointerHeight);
}

// The events that show or hide a hint; the many that paint and lay out the controls pass by.
bool concernsHints(QEvent::Type type) {
    switch (type) {
        case QEvent::ToolTip:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

}  // namespace

HintTips::HintTips(QWidget* form) : form_(form), label_(form) {
    form->installEventFilter(this);
}

void HintTips::watch(QWidget* control, const std::string& hint) {
    hints_[control] = gameText(hint);
    control->installEventFilter(this);
    for (QWidget* part : control->findChildren<QWidget*>()) part->installEventFilter(this);
}

void HintTips::setHint(QWidget* control, const std::string& hint) {
    QString& text = hints_[control];
    text = gameText(hint);
    if (shownFor_ != control)
        return;
    if (text.isEmpty())
        hide();
    else
        show(control, anchor_, byFocus_);
}

QWidget* HintTips::controlOf(QObject* part) const {
    for (QObject* o = part; o && o != form_; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && hints_.count(w))
            return w;
    }
    return nullptr;
}

void HintTips::showForKeyboard() {
    keyboardHintDue_ = false;
    if (tabbedTo_ && controlOf(QApplication::focusWidget()) == tabbedTo_)
        show(tabbedTo_, globalRect(tabbedTo_), true);
}

void HintTips::show(QWidget* control, const QRect& anchor, bool byFocus) {
    const QString& text = hints_.at(control);
    if (text.isEmpty()) {
        hide();
        return;
    }
    shownFor_ = control;
    anchor_ = anchor;
    byFocus_ = byFocus;
    label_.showBy(text, anchor);
}

void HintTips::hide() {
    shownFor_ = nullptr;
    label_.hide();
}

bool HintTips::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate)
            hide();
        return false;
    }
    if (!concernsHints(event->type()))
        return false;
    QWidget* control = controlOf(watched);
    if (!control)
        return false;
    switch (event->type()) {
        case QEvent::ToolTip: {
            // In place of the toolkit's own tooltip, which neither wraps nor stays on the screen.
            const auto* help = static_cast<QHelpEvent*>(event);
            show(control, pointerAnchor(help->globalPos()), false);
            event->accept();
            return true;
        }
        case QEvent::FocusIn: {
            // A click or a screen giving its first control the keyboard shows no hint: it would
            // cover the controls under it for a player who uses the mouse.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            tabbedTo_ = tabbed ? control : nullptr;
            // Shown once the step is over: a screen that changes moves the focus on its way
            // (Qt tabs on from a control that goes), and only where it ends counts.
            if (tabbed && !keyboardHintDue_) {
                keyboardHintDue_ = true;
                QMetaObject::invokeMethod(this, &HintTips::showForKeyboard, Qt::QueuedConnection);
            }
            break;
        }
        case QEvent::FocusOut:
            if (shownFor_ == control && byFocus_)
                hide();
            break;
        case QEvent::Leave:
            if (shownFor_ == control && !byFocus_)
                hide();
            break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (shownFor_ == control)
                hide();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace dolmir
