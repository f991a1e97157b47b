// typed_text_test.cpp: the real edit box takes typed bytes as UTF-8 exactly as the in-memory
// window does, and shows a name as the game holds it.
#include <gtest/gtest.h>

#include <string>

#include "game/utf8.h"
#include "qt/in_folder.h"
#include "qt_target.h"
#include "shell/memory_window.h"

namespace dolmir {
namespace {

TEST(QtWindow, TypedBytesAreTakenAsUtf8AsInTheMemoryWindow) {
    using namespace std::string_literals;
    const std::string cases[] = {
        "Игрок 日本 😀",
        "\0a\x01\x7f\u2028\uFFFE\U0010FFFF"s,
        "\xef\xbb\xbf",  // a byte-order mark, once
        "\xef\xbb\xbf\xef\xbb\xbf"
        "x",  // and twice
        "\xff",
        "\xfe\xfd\xf8\x88\x80\x80\x80",  // bytes that never start a sequence
        "a\xc3",                         // cut off at the end
        "\xe2\x82"
        "A",  // cut off before a letter
        "\xf0\x9f\x98"
        "x",
        "\xc0\xaf\xc1\xbf",              // overlong
        "\xe0\x80\xaf\xf0\x8f\xbf\xbf",  // overlong
        "\xed\xa0\x80\xed\xbf\xbf",      // surrogates
        "\xf4\x90\x80\x80",              // above U+10FFFF
        "\x80\xbf"
        "a",  // stray continuation bytes
        "\xc2\x80\xed\x9f\xbf\xee\x80\x80\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",  // edges, all valid
    };
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget real;
    MemoryWindow memory;
    for (const std::string& typed : cases) {
        real.type(Ctl::EditName1, typed);
        memory.type(Ctl::EditName1, typed);
        const std::string taken = toValidUtf8(typed);
        EXPECT_EQ(real.form().text(Ctl::EditName1), taken) << typed;
        EXPECT_EQ(memory.text(Ctl::EditName1), taken) << typed;
        // The toolkit's own reading of the bytes, but for the byte-order mark it drops.
        if (!typed.starts_with("\xef\xbb\xbf")) {
            EXPECT_EQ(QString::fromStdString(typed).toStdString(), taken) << typed;
        }
        // Shown in a label, the name stays as it is.
        real.form().setText(Ctl::Label5, taken);
        EXPECT_EQ(real.shownText(Ctl::Label5), taken) << typed;
    }
    EXPECT_EQ(toValidUtf8("\xff\xe2\x82"
                          "A"),
              "\uFFFD\uFFFD\uFFFD"
              "A");
}

}  // namespace
}  // namespace dolmir
