// battle_end_hold.cpp: the hold's timer, and the clicks and keys that cut it short.
#include "qtwindow/battle_end_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace dolmir {

// Starting a hold puts an event filter on the whole application and runs a one-shot timer; either
// the timeout or finish() takes the filter off and then calls done_.
BattleEndHold::BattleEndHold(QWidget& window, std::function<void()> done)
    : window_(window), done_(std::move(done)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kHoldMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        qApp->removeEventFilter(this);
        done_();
    });
}

void BattleEndHold::start() {
    qApp->installEventFilter(this);
    timer_.start();
}

void BattleEndHold::finish() {
    if (!holding())
        return;
    // Stopped before done_ runs, so the timeout cannot call it a second time and holding() is
    // already false inside it.
    timer_.stop();
    qApp->removeEventFilter(this);
    done_();
}

bool BattleEndHold::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool input = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress ||
                       type == QEvent::KeyRelease || type == QEvent::Shortcut;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt hands input to the QWindow first, which is no QWidget, so it passes here and is caught on
    // its way to the widget.
    if (!input || widget == nullptr || widget->window() != &window_)
        return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
        finish();
    return true;  // the battle is over: its buttons take nothing
}

}  // namespace dolmir
