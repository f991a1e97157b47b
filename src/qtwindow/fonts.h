// fonts.h: free fonts with Cyrillic standing in for the fonts the game was drawn with.
#pragma once

#include <QFont>

namespace dolmir {

// "MS Sans Serif", "Times New Roman" and "Georgia" to Liberation Sans and Liberation Serif.
void installFontSubstitutes();

// A font of the game: the family it names, asked for by its installed stand-ins, at a height in
// pixels.
QFont gameFont(const char* family, int px);

}  // namespace dolmir
