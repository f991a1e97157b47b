// fixed_text_test.cpp: a control of a fixed text, drawn in its font's stand-in alone, finds every
// letter of its text there.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

TEST(QtFixedText, EveryLetterIsInTheFontsStandIn) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    int fixed = 0;
    for (const ControlSpec& row : layoutTable()) {
        if (!row.fixedText)
            continue;
        ++fixed;
        const QFont font = w.form.widget(row.id)->font();
        const QString text = QString::fromStdString(row.text);
        for (QFontDatabase::WritingSystem system :
             {QFontDatabase::Latin, QFontDatabase::Cyrillic}) {
            const QRawFont standIn = QRawFont::fromFont(font, system);
            ASSERT_TRUE(standIn.isValid()) << controlName(row.id);
            for (const char32_t letter : text.toStdU32String())
                EXPECT_TRUE(standIn.supportsCharacter(letter))
                    << controlName(row.id) << " U+" << std::hex << unsigned(letter);
        }
    }
    EXPECT_GT(fixed, 0);
}

}  // namespace
}  // namespace dolmir
