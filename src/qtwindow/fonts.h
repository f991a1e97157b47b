// fonts.h: free fonts with Cyrillic standing in for the fonts the game was drawn with.
#pragma once

#include <QFont>

namespace dolmir {

// "MS Sans Serif", "Times New Roman" and "Georgia" to Liberation Sans and Liberation Serif.
void installFontSubstitutes();

// A font of the game: the family it names, asked for by its installed stand-ins, at a height in
// pixels. Without `fallbacks`, for a text whose every letter the first stand-in has, the others
// are left out: the toolkit sorts every installed font for each script a font has fallbacks
// for, as it first draws with it.
QFont gameFont(const char* family, int px, bool fallbacks = true);

}  // namespace dolmir
