// tutorial_pages.h: the texts of the tutorial's pages.
#pragma once

#include <array>

#include "menu/menu.h"

namespace dolmir {

// The tutorial as the window starts with it: four lines, each ended by a line break.
extern const char* const kTutorialIntroLines;
// Page 0 is the one-paragraph introduction shown on coming back to it.
extern const std::array<const char*, kTutorialPages> kTutorialPageTexts;

}  // namespace dolmir
