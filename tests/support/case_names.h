// case_names.h: readable names and printouts for test cases; names hold only letters, digits, _.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "shell/controls.h"

namespace dolmir {

// A control prints as its name rather than as the bytes of its number.
inline void PrintTo(Ctl c, std::ostream* os) {
    *os << controlName(c);
}

}  // namespace dolmir

namespace dolmir::testing {

// "one MP short; regeneration would cover it" -> "OneMPShortRegenerationWouldCoverIt".
inline std::string camelName(std::string_view words) {
    std::string out;
    bool wordStart = true;
    for (char ch : words) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            out.push_back(wordStart ? static_cast<char>(std::toupper(c)) : ch);
            wordStart = false;
        } else if (ch != '\'') {
            wordStart = true;  // an apostrophe does not start a word: "hero 2's" -> "Hero2s"
        }
    }
    return out;
}

// A number in a name: -5 -> "Minus5".
inline std::string numberName(long long v) {
    return v < 0 ? "Minus" + std::to_string(-static_cast<unsigned long long>(v))
                 : std::to_string(v);
}

}  // namespace dolmir::testing
