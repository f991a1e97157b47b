// escape_test.cpp: how the replay prints text, so that no text can drive the reader's terminal.
#include <gtest/gtest.h>

#include "game/state_dump.h"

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
        // Their neighbours, their cut-off first bytes and everything else print as they are.
        {"\u2027\u202a\u0085\u00a0", "\u2027\u202a\u0085\u00a0"},
        {"\xe2\x80", "\xe2\x80"},
        {"\xff\xfe", "\xff\xfe"},
    };
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(escapeForPrint(text), printed) << text;
    }
}

}  // namespace
}  // namespace dolmir
