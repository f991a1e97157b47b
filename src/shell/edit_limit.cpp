// edit_limit.cpp: cutting UTF-8 text to a number of UTF-16 code units.
#include "shell/edit_limit.h"

namespace dolmir {

namespace {

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length in bytes of the well-formed character at s[i], or 0 when none begins there.
std::size_t characterLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80) {
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = b == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!continuation(static_cast<unsigned char>(s[i + k])))
            return 0;
    }
    return length;
}

}  // namespace

std::string truncateToUtf16Units(std::string_view utf8, std::size_t units) {
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t length = characterLength(utf8, i);
        const std::size_t cost = length == 4 ? 2 : 1;
        if (used + cost > units)
            break;
        used += cost;
        i += length == 0 ? 1 : length;
    }
    return std::string(utf8.substr(0, i));
}

}  // namespace dolmir
