// icon_pixels.h: the window's icon as its pixels, 0xAARRGGBB row by row from the top, made from
// assets/dolmir.png when the game is built.
#pragma once

#include <cstdint>

namespace dolmir {

extern const int kIconWidth;
extern const int kIconHeight;
extern const std::uint32_t kIconPixels[];

}  // namespace dolmir
