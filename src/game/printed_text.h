// printed_text.h: text printed so that it cannot drive a terminal or break a line, and read
// back from its print.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dolmir {

// The text with nothing in it that could drive the reader's terminal or break a line in an
// editor; every escape starts with a backslash, so that the text can be read back from its print:
//   a line break \n, a tab \t, a carriage return \r, a backslash \\;
//   any other byte 0x00..0x1F and 0x7F as \xHH;
//   the C1 controls U+0080..U+009F as \u0080..\u009f, and the line and paragraph separators
//   U+2028 and U+2029 as \u2028 and \u2029;
//   each byte that is not part of well-formed UTF-8 (a stray or cut-off byte, an overlong form,
//   a surrogate, a code point above U+10FFFF) as \xHH, byte by byte.
// The hex digits are lower-case, two after \x and four after \u. Everything else prints as it
// is.
std::string escapeForPrint(const std::string& text);

// The text as an error message quotes it: cut, when its print would be longer, after as many
// of its characters as print in 80, with "..." after the cut, so that a name or a line of any
// length makes one short message. Not yet escaped.
std::string shortForPrint(std::string_view text);

// The text in single quotes for an error message: shortForPrint, then escapeForPrint.
std::string quoteForPrint(std::string_view text);

// Reads a text printed by escapeForPrint back: \n, \t, \r, \\, \xHH (any byte) and \uHHHH (a code
// point, written as UTF-8); the hex digits in either case. None when a backslash begins anything
// else or an escape is cut short.
std::optional<std::string> unescapeText(std::string_view text);

}  // namespace dolmir
