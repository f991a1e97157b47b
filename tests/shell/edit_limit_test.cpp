// edit_limit_test.cpp: an edit box keeps at most 32,767 UTF-16 code units of what is typed,
// never half a character.
#include "shell/edit_limit.h"

#include <gtest/gtest.h>

#include <ostream>

#include "shell/memory_window.h"

namespace dolmir {
namespace {

std::string times(int n, const std::string& piece) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

const std::string kCyrillic = "Ж";              // two bytes, one unit
const std::string kHan = "日";                  // three bytes, one unit
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600: four bytes, two units
const std::string kAcute = "\xCC\x81";          // U+0301, a combining mark: one unit of its own

struct Cut {
    const char* name;
    std::string text;
    size_t units;
    std::string kept;
};

void PrintTo(const Cut& c, std::ostream* os) {
    *os << c.name;
}

class Utf16Cut : public ::testing::TestWithParam<Cut> {};

TEST_P(Utf16Cut, KeepsWholeCharactersUpToTheLimit) {
    const Cut& c = GetParam();
    EXPECT_EQ(truncateToUtf16Units(c.text, c.units), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Cut,
    ::testing::Values(Cut{"empty", "", 5, ""}, Cut{"shorter", "abc", 5, "abc"},
                      Cut{"exact", "abcde", 5, "abcde"}, Cut{"longer", "abcdefg", 5, "abcde"},
                      Cut{"zero", "abc", 0, ""},
                      Cut{"cyrillicCountsOne", times(6, kCyrillic), 5, times(5, kCyrillic)},
                      Cut{"hanCountsOne", times(6, kHan), 5, times(5, kHan)},
                      Cut{"emojiCountsTwo", times(3, kEmoji), 4, times(2, kEmoji)},
                      Cut{"emojiNotSplit", "abcd" + kEmoji, 5, "abcd"},
                      Cut{"emojiJustFits", "abc" + kEmoji + "x", 5, "abc" + kEmoji},
                      Cut{"marksCountAlone", "a" + times(10, kAcute), 5, "a" + times(4, kAcute)},
                      // A byte that begins no character counts as the one unit of its replacement.
                      Cut{"strayContinuation",
                          "ab\x80\x80"
                          "cd",
                          4, "ab\x80\x80"},
                      Cut{"cutShortSequence", "ab\xE6\x97", 3, "ab\xE6"},
                      Cut{"overlong",
                          "\xC0\xAF"
                          "abc",
                          3,
                          "\xC0\xAF"
                          "a"},
                      Cut{"surrogateInUtf8",
                          "\xED\xA0\x80"
                          "a",
                          2, "\xED\xA0"},
                      Cut{"beyondUnicode", "\xF4\x90\x80\x80", 2, "\xF4\x90"}),
    [](const auto& info) { return info.param.name; });

TEST(EditLimit, TheInMemoryWindowKeepsWhatTheBoxWouldKeep) {
    MemoryWindow w;
    const std::string longName(40'000, 'W');
    w.type(Ctl::EditName1, longName);
    EXPECT_EQ(w.caption(Ctl::EditName1), std::string(kEditMaxLength, 'W'));
    w.type(Ctl::EditName2, std::string(kEditMaxLength - 1, 'W') + kEmoji);
    EXPECT_EQ(w.caption(Ctl::EditName2), std::string(kEditMaxLength - 1, 'W'));
    w.type(Ctl::EditName2, "Игрок");
    EXPECT_EQ(w.caption(Ctl::EditName2), "Игрок");
}

}  // namespace
}  // namespace dolmir
