// line_clicks.cpp: the line under the mouse as it is released, or the cursor's on Enter or Space.
#include "qtwindow/line_clicks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

namespace dolmir {

// Turns a mouse release or a key press on the list into a text block's number and hands it to the
// callback.
LineClicks::LineClicks(QPlainTextEdit* list, std::function<void(int)> picked)
    : QObject(list), list_(list), picked_(std::move(picked)) {
    // A scroll area gets mouse events on its viewport but keys on itself, so both are watched.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
}

bool LineClicks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == list_->viewport()) {
        const auto* e = static_cast<QMouseEvent*>(event);
        // Blocks are counted, not wrapped rows: a click on the second row of a wrapped first block
        // gives 0.
        picked_(list_->cursorForPosition(e->position().toPoint()).blockNumber());
    } else if (event->type() == QEvent::KeyPress && watched == list_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            picked_(list_->textCursor().blockNumber());
            // The key stops here, while a mouse release still goes on to the list, which ends its
            // own selecting with it.
            return true;
        }
    }
    return false;
}

}  // namespace dolmir
