// printed_text.cpp: escaping text for print, and reading the escapes back.
#include "game/printed_text.h"

#include <algorithm>

#include "game/utf8.h"

namespace dolmir {

namespace {

constexpr size_t kShortLimit = 80;

void putHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// How many bytes the UTF-8 character that `lead` starts would take; a byte that starts none
// stands alone.
size_t lengthFromLead(unsigned char lead) {
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 1;
}

// The front of `text` as printed: its first character, escaped when it is one of those listed
// in state_dump.h, or its first byte alone as \xHH when no well-formed character starts there.
// Returns how many bytes of `text` it took.
size_t escapeFront(std::string_view text, std::string& out) {
    const auto lead = static_cast<unsigned char>(text[0]);
    switch (text[0]) {
        case '\n':
            out += "\\n";
            return 1;
        case '\t':
            out += "\\t";
            return 1;
        case '\r':
            out += "\\r";
            return 1;
        case '\\':
            out += "\\\\";
            return 1;
        default:
            break;
    }
    if (lead < 0x20 || lead == 0x7F) {
        putHex(out, "\\x", lead, 2);
        return 1;
    }
    if (lead < 0x80) {
        out += text[0];
        return 1;
    }
    // toValidUtf8 is the one judge of well-formed UTF-8, so that what is printed as a byte is
    // exactly what a typed name could not hold.
    const std::string_view character = text.substr(0, lengthFromLead(lead));
    if (toValidUtf8(character) != character) {
        putHex(out, "\\x", lead, 2);
        return 1;
    }
    if (lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0) {
        putHex(out, "\\u", static_cast<unsigned char>(character[1]), 4);  // U+0080..U+009F
    } else if (character == "\u2028" || character == "\u2029") {
        putHex(out, "\\u", character == "\u2028" ? 0x2028 : 0x2029, 4);
    } else {
        out += character;
    }
    return character.size();
}

// How many bytes of `text` print in at most `limit` characters, cut between two of its
// characters so that no escape and no character is printed in part.
size_t printedPrefix(std::string_view text, size_t limit) {
    size_t taken = 0, printed = 0;
    while (taken < text.size()) {
        std::string piece;
        const size_t bytes = escapeFront(text.substr(taken), piece);
        const auto width =
            static_cast<size_t>(std::count_if(piece.begin(), piece.end(), [](char ch) {
                return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;  // not a continuation byte
            }));
        if (printed + width > limit)
            break;
        taken += bytes;
        printed += width;
    }
    return taken;
}

}  // namespace

std::string escapeForPrint(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) rest.remove_prefix(escapeFront(rest, out));
    return out;
}

std::string shortForPrint(std::string_view text) {
    const size_t kept = printedPrefix(text, kShortLimit);
    if (kept == text.size())
        return std::string(text);
    return std::string(text.substr(0, kept)) + "...";
}

std::string quoteForPrint(std::string_view text) {
    return "'" + escapeForPrint(shortForPrint(text)) + "'";
}

namespace {

// The value of `digits` hex digits at `at`, or -1.
long hexAt(std::string_view text, size_t at, size_t digits) {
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
        v = v * 16 + d;
    }
    return v;
}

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

std::optional<std::string> unescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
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
