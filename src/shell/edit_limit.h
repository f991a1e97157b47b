// edit_limit.h: the longest text an edit box holds, counted as the window toolkit counts it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dolmir {

// A single-line edit box takes at most this many UTF-16 code units, the standard box's default.
inline constexpr std::size_t kEditMaxLength = 32767;

// The longest beginning of a UTF-8 text that is at most `units` UTF-16 code units long; a
// character is kept whole or left out (one outside the Basic Multilingual Plane takes two
// units). A byte that begins no valid character counts as one unit, as its replacement does.
std::string truncateToUtf16Units(std::string_view utf8, std::size_t units);

// What an edit box keeps of a typed text.
inline std::string limitToEditBox(std::string_view text) {
    return truncateToUtf16Units(text, kEditMaxLength);
}

}  // namespace dolmir
