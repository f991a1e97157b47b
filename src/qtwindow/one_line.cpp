// one_line.cpp: control characters dropped from a nickname box's text.
#include "qtwindow/one_line.h"

#include <QLineEdit>

namespace dolmir {

// Each character dropped before the cursor moves it back by one: in "a", tab, "b" with the cursor
// at 2, it ends at 1.
bool keepOnOneLine(QLineEdit& box) {
    const QString text = box.text();
    const qsizetype cursor = box.cursorPosition();
    QString kept;
    kept.reserve(text.size());
    qsizetype keptCursor = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (leftOutOfABox(text[i])) {
            if (i < cursor)
                --keptCursor;
            continue;
        }
        kept += text[i];
    }
    // An unchanged text is not set again, as setText would clear the undo history and move the
    // cursor to the end.
    if (kept.size() == text.size())
        return false;
    box.setText(kept);
    box.setCursorPosition(static_cast<int>(keptCursor));
    return true;
}

}  // namespace dolmir
