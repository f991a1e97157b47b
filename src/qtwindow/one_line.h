// one_line.h: a nickname box keeps its text on one line, whatever a paste or a drop brings.
#pragma once

#include <QChar>

class QLineEdit;

namespace dolmir {

// What a nickname box leaves out of a text put in it: the C0 controls (line breaks among them)
// and DEL.
inline bool leftOutOfABox(QChar ch) {
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

// Drops the line breaks and other control characters from the box's text, the cursor staying
// where it was among the characters kept, as a standard single-line box does with a paste;
// whether any were dropped.
bool keepOnOneLine(QLineEdit& box);

}  // namespace dolmir
