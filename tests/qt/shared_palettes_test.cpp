// shared_palettes_test.cpp: every control is drawn in its row's colours over the window's, and
// controls of the same colours share one palette, so that the style draws their like once.
#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <tuple>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

// The row's colours set on a plain child of the window the way a widget is usually given
// colours: only the roles that change, the rest left to the window.
QPalette inkedOverTheWindow(TForm1& form, const ControlSpec& row) {
    QWidget plain(&form);
    QPalette pal = plain.palette();
    const QColor ink(row.font.color.r, row.font.color.g, row.font.color.b);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, ink);
        pal.setColor(g, QPalette::ButtonText, ink);
        pal.setColor(g, QPalette::Text, ink);
    }
    if (row.background == Background::ScrollBar)
        pal.setColor(QPalette::Base, QColor(200, 200, 200));
    plain.setPalette(pal);
    return plain.palette();
}

TEST(QtSharedPalettes, EveryControlShowsItsRowsColoursOverTheWindows) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    for (const ControlSpec& row : layoutTable()) {
        const QPalette expected = inkedOverTheWindow(w.form, row);
        const QPalette shown = w.form.widget(row.id)->palette();
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = static_cast<QPalette::ColorGroup>(g);
                const auto role = static_cast<QPalette::ColorRole>(r);
                ASSERT_EQ(shown.brush(group, role), expected.brush(group, role))
                    << controlName(row.id) << " group " << g << " role " << r;
            }
        }
    }
}

TEST(QtSharedPalettes, ControlsOfTheSameColoursShareOnePalette) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    std::map<std::tuple<int, int, int, Background>, qint64> keys;
    for (const ControlSpec& row : layoutTable()) {
        const auto colours =
            std::tuple{row.font.color.r, row.font.color.g, row.font.color.b, row.background};
        const qint64 key = w.form.widget(row.id)->palette().cacheKey();
        const auto [first, added] = keys.emplace(colours, key);
        EXPECT_EQ(key, first->second) << controlName(row.id);
    }
    EXPECT_GE(keys.size(), 3u);  // navy menu buttons, black texts, the log's grey background
}

}  // namespace
}  // namespace dolmir
