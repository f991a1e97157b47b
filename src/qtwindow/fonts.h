// fonts.h: free fonts with Cyrillic standing in for the fonts the game was drawn with.
#pragma once

namespace dolmir {

// "MS Sans Serif", "Times New Roman" and "Georgia" to Liberation Sans and Liberation Serif.
void installFontSubstitutes();

}  // namespace dolmir
