// tutorial.h: the paged tutorial and its two buttons.
#pragma once

#include <array>

#include "game/game.h"

namespace dolmir {

inline constexpr int kTutorialPages = 9;

// The tutorial as the window starts with it: four lines, each ended by a line break.
extern const char* const kTutorialIntroLines;
// Page 0 is the one-paragraph introduction shown on coming back to it.
extern const std::array<const char*, kTutorialPages> kTutorialPageTexts;

void Button3Click(Game& g);
void DalseClick(Game& g);
void NazadClick(Game& g);

}  // namespace dolmir
