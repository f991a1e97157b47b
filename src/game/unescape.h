// unescape.h: a text printed with escapeForPrint, read back to the text it stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dolmir {

// Reads \n, \t, \r, \\, \xHH (any byte) and \uHHHH (a code point, written as UTF-8); the hex
// digits in either case. None when a backslash begins anything else or an escape is cut short.
std::optional<std::string> unescapeText(std::string_view text);

}  // namespace dolmir
