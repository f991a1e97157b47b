// escape_test.cpp: how the replay prints text, so that no text can drive the reader's terminal.
#include <gtest/gtest.h>

#include "game/printed_text.h"

namespace dolmir {
namespace {

TEST(EscapeForPrint, ControlCharactersAndSeparatorsPrintAsEscapes) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"Игрок 1 ~ 日本 <b>&amp;", "Игрок 1 ~ 日本 <b>&amp;"},
        {"a\nb\tc\rd\\e", "a\\nb\\tc\\rd\\\\e"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"\0\x01\x08\x0b\x0c\x1f"s, "\\x00\\x01\\x08\\x0b\\x0c\\x1f"},
        {"a\x7f b", "a\\x7f b"},
        {"line\u2028next\u2029para", "line\\u2028next\\u2029para"},
        {"\u2028\u2028", "\\u2028\\u2028"},
        // The C1 controls: CSI and OSC start terminal sequences as ESC [ and ESC ] do.
        {"\u009b2J\u0085\u0080\u009f", "\\u009b2J\\u0085\\u0080\\u009f"},
        {"\u009d0;title\u009c", "\\u009d0;title\\u009c"},
        // Bytes that are not part of well-formed UTF-8, each on its own.
        {"\x9b"
         "2J",
         "\\x9b2J"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"a\xe2\x80", "a\\xe2\\x80"},                  // cut off at the end
        {"\xe2\x80z", "\\xe2\\x80z"},                  // cut off before another character
        {"\xc2\u009b", "\\xc2\\u009b"},                // a lead byte without its continuation
        {"\xc0\xaf\xc1\x9b", "\\xc0\\xaf\\xc1\\x9b"},  // overlong forms of '/' and CSI
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
        // Their neighbours and everything else print as they are.
        {"\u2027\u202a~\u00a0\u00ff\u0100", "\u2027\u202a~\u00a0\u00ff\u0100"},
        {"\u07ff\u0800\uffff\U00010000\U0010ffff", "\u07ff\u0800\uffff\U00010000\U0010ffff"},
    };
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(escapeForPrint(text), printed) << printed;
    }
}

// An error message quotes at most 80 characters of what it names, as printed.
TEST(QuoteForPrint, QuotesEscapedAndCutsLongTextBetweenCharacters) {
    const std::string ascii80(80, 'a');
    std::string cyrillic81, escapes21, escapes20Printed;
    for (int i = 0; i < 81; ++i) cyrillic81 += "Ж";
    for (int i = 0; i < 21; ++i) escapes21 += "\x1b";
    for (int i = 0; i < 20; ++i) escapes20Printed += "\\x1b";
    const std::pair<std::string, std::string> cases[] = {
        {"", "''"},
        {"Golova", "'Golova'"},
        {"\x1b[2J\u009b", "'\\x1b[2J\\u009b'"},
        {ascii80, "'" + ascii80 + "'"},
        {ascii80 + "b", "'" + ascii80 + "...'"},
        {cyrillic81, "'" + cyrillic81.substr(0, 160) + "...'"},
        {escapes21, "'" + escapes20Printed + "...'"},
        // An escape that would end past the 80th character is left out whole.
        {std::string(74, 'a') + "\u2028", "'" + std::string(74, 'a') + "\\u2028'"},
        {std::string(75, 'a') + "\u2028", "'" + std::string(75, 'a') + "...'"},
        {std::string(78, 'a') + "\xff", "'" + std::string(78, 'a') + "...'"},
        {std::string(79, 'a') + "日本", "'" + std::string(79, 'a') + "日...'"},
        {std::string(1 << 20, 'x'), "'" + std::string(80, 'x') + "...'"},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(quoteForPrint(text), quoted) << quoted;
    }
}

}  // namespace
}  // namespace dolmir
