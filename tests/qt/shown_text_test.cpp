// shown_text_test.cpp: a very long nickname is drawn only as far as it can be seen, and looks
// the same as when drawn whole.
#include "qtwindow/shown_text.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <ostream>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "qtwindow/fonts.h"

namespace dolmir {
namespace {

QString repeated(const QString& piece, int n) {
    QString out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

const QString kAcute(QChar(0x0301));
const QString kAstralMark = QString::fromUcs4(U"\U0001D167");  // a combining mark of two units
// Three emoji held together by two zero-width joiners, 3 * 2 + 2 = 8 UTF-16 units that are drawn
// as one cluster.
const QString kFamily = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");

struct Clusters {
    const char* name;
    QString text;
    // What withShortClusters must return for `text`; the two are equal where nothing may be cut.
    QString shown;
};

// googletest finds this by argument lookup and prints the short name in its messages instead of
// tens of thousands of characters.
void PrintTo(const Clusters& c, std::ostream* os) {
    *os << c.name;
}

class ShortClusters : public ::testing::TestWithParam<Clusters> {};

TEST_P(ShortClusters, CutOnlyClustersLongerThanAnyScriptsOwn) {
    EXPECT_EQ(withShortClusters(GetParam().text), GetParam().shown);
}

// The limit counts UTF-16 units in one cluster, not in the text: 5000 separate letters or 20
// clusters of 10 units pass untouched. A longer cluster keeps its base letter and kClusterUnits -
// 1 marks, and the text after it goes on, as " b" does. In the last case the base and
// kClusterUnits - 2 marks leave room for one unit, too little for a two-unit mark, so that mark is
// dropped together with the one behind it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShortClusters,
    ::testing::Values(Clusters{"plain", "Ратибор ударил(а)", "Ратибор ударил(а)"},
                      Clusters{"longPlain", QString(5000, 'W'), QString(5000, 'W')},
                      Clusters{"emojiFamily", repeated(kFamily, 30), repeated(kFamily, 30)},
                      Clusters{"someMarks", "x" + repeated("a" + repeated(kAcute, 9), 20),
                               "x" + repeated("a" + repeated(kAcute, 9), 20)},
                      Clusters{"stackedMarks", "Я a" + repeated(kAcute, 40'000) + " b",
                               "Я a" + repeated(kAcute, kClusterUnits - 1) + " b"},
                      Clusters{"twoStacks", repeated("a" + repeated(kAcute, 100), 2),
                               repeated("a" + repeated(kAcute, kClusterUnits - 1), 2)},
                      // The cut falls between the two units of one mark: the mark goes whole.
                      Clusters{"astralMarkAtTheCut",
                               "a" + repeated(kAcute, kClusterUnits - 2) + kAstralMark + kAcute,
                               "a" + repeated(kAcute, kClusterUnits - 2)}),
    [](const auto& info) { return info.param.name; });

// The beginning has to pass the 500 pixels, or the edge of the room would show a gap, yet stay
// under 1000 of the 32,767 letters, so that the cost of drawing does not grow with the name.
TEST(ShownText, TheVisibleBeginningIsWiderThanTheRoomAndNoLongerThanItNeeds) {
    const QFont font = gameFont("MS Sans Serif", 11);
    const QFontMetricsF metrics(font);
    const QString name(32'767, 'W');
    const QString beginning = visibleBeginning(name, font, 500);
    EXPECT_TRUE(name.startsWith(beginning));
    EXPECT_GT(metrics.horizontalAdvance(beginning), 500);
    EXPECT_LT(beginning.size(), 1000);
    // What is narrower than the room is kept whole, however long.
    const QString invisible = repeated(QString(QChar(0x200B)), 10'000) + "Bob";
    // Zero-width spaces take up no room, so a cut made by counting characters would lose the "Bob"
    // behind them.
    EXPECT_EQ(visibleBeginning(invisible, font, 500), invisible);
    // A short text comes back whole even where the room is far too narrow for it.
    EXPECT_EQ(visibleBeginning("Player1", font, 5), "Player1");
}

TEST(ShownText, ALabelWithALongNameLooksAsIfDrawnWhole) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    const std::string name = std::string(5000, 'W') + "Z";
    w.form.setText(Ctl::hodit, "ходит " + name);
    w.form.setVisible(Ctl::hodit, true);
    EXPECT_EQ(w.form.shownText(Ctl::hodit), "ходит " + name);
    // The label holds only the visible beginning, while shownText above still gives the whole
    // text; both must stay true.
    auto* shown = static_cast<QLabel*>(w.form.widget(Ctl::hodit));
    EXPECT_LT(shown->text().size(), 1000);
    // From the label's left edge to the window's right edge, so that the two labels are compared
    // over the same pixels whatever their own widths.
    const QRect strip(shown->pos(), QSize(w.form.width() - shown->x(), shown->height()));
    const QImage drawn = w.form.grab(strip).toImage();
    ASSERT_NE(drawn, QImage(drawn.size(), drawn.format()));
    // Counts the pixels of the middle row that differ from the top left corner, which stands for
    // the background.
    int ink = 0;
    for (int x = 0; x < drawn.width(); ++x)
        ink += drawn.pixel(x, drawn.height() / 2) != drawn.pixel(0, 0);
    EXPECT_GT(ink, 100);  // the name runs on to the edge of the window
    // A plain label with the full text, in the same font, colours and place. It is a child of the
    // form but lives on the stack, so it has to be declared after `w`: it is then destroyed first
    // and leaves the form before the form deletes its children.
    QLabel whole(QString::fromStdString("ходит " + name), &w.form);
    whole.setFont(shown->font());
    whole.setPalette(shown->palette());
    whole.move(shown->pos());
    whole.adjustSize();
    // The two labels overlap, so the first is hidden before the second picture is taken.
    shown->hide();
    whole.show();
    EXPECT_EQ(w.form.grab(strip).toImage(), drawn);
}

}  // namespace
}  // namespace dolmir
