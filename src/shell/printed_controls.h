// printed_controls.h: how a check box and a radio group print, the same from every window.
#pragma once

#include <string>

namespace dolmir {

// A check box prints as its caption, a tab and 1 when checked or 0: the tab keeps the state
// apart from a caption of any text.
inline std::string printedCheckBox(const std::string& caption, bool checked) {
    return caption + (checked ? "\t1" : "\t0");
}

// A radio group prints as its title, a tab and its selected item from 0, -1 when none.
inline std::string printedRadioGroup(const std::string& title, int selected) {
    return title + "\t" + std::to_string(selected);
}

}  // namespace dolmir
