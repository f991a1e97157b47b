// one_line.h: a nickname box keeps its text on one line, whatever a paste or a drop brings.
#pragma once

class QLineEdit;

namespace dolmir {

// Drops the line breaks and other control characters from the box's text, the cursor staying
// where it was among the characters kept, as a standard single-line box does with a paste;
// whether any were dropped.
bool keepOnOneLine(QLineEdit& box);

}  // namespace dolmir
