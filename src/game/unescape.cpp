// unescape.cpp: escaped text back to its bytes.
#include "game/unescape.h"

namespace dolmir {

namespace {

// The value of `digits` hex digits at `at`, or -1.
long hexAt(std::string_view text, size_t at, size_t digits) {
    // Checked before any digit is read, so the loop stays inside the text: for \x4 the digits
    // start at 2, and 2 + 2 passes the size of 3.
    if (at + digits > text.size())
        return -1;
    long v = 0;
    for (size_t i = at; i < at + digits; ++i) {
        const char c = text[i];
        int d = 0;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return -1;
        }
        // The leading digit comes first: 4f gives 4, then 4 * 16 + 15 = 79.
        v = v * 16 + d;
    }
    return v;
}

// Three bytes are the most it writes, enough for four hex digits, which end at 0xFFFF. U+2028
// becomes E2 80 A8.
void putUtf8(std::string& out, long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// One pass, with `i` left on the last character of each escape so that the loop's own step moves
// past it. The first bad escape discards all that was read; an empty text gives an empty string,
// not none.
std::optional<std::string> unescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the letter after the backslash; a backslash that ends the text is a cut-off
        // escape.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            case 'x': {
                const long byte = hexAt(text, i + 1, 2);
                if (byte < 0)
                    return std::nullopt;
                out += static_cast<char>(byte);
                i += 2;
                break;
            }
            case 'u': {
                const long cp = hexAt(text, i + 1, 4);
                // A surrogate alone is no character.
                if (cp < 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                    return std::nullopt;
                putUtf8(out, cp);
                i += 4;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace dolmir
