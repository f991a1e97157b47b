// window_test.cpp: what only the real window shows: its frame, widgets, pictures and keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <ostream>

#include "qt/in_folder.h"
#include "qt_target.h"
#include "qtwindow/gauge.h"
#include "qtwindow/link_label.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

struct Window {
    ScriptedRolls rolls;
    RecordingDesktop desktop;
    TForm1 form{rolls, desktop};
};

TEST(QtWindow, IsAFixedOnTopWindowOfTheGamesSize) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    w.form.show();
    EXPECT_EQ(w.form.size(), QSize(800, 600));
    EXPECT_EQ(w.form.minimumSize(), QSize(800, 600));
    EXPECT_EQ(w.form.maximumSize(), QSize(800, 600));
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("Tarvik-Dolmir"));
    EXPECT_TRUE(w.form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.form.windowIcon().isNull());
    EXPECT_TRUE(w.desktop.events.empty());
}

TEST(QtWindow, EveryControlIsBuiltFromItsRow) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    for (const ControlSpec& row : layoutTable()) {
        QWidget* widget = w.form.widget(row.id);
        const QString name = QString::fromUtf8(controlName(row.id).data());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), name);
        EXPECT_EQ(widget->pos(), QPoint(row.x, row.y)) << name.toStdString();
        if (row.w > 0) {
            EXPECT_EQ(widget->size(), QSize(row.w, row.h)) << name.toStdString();
        }
        EXPECT_EQ(!widget->isHidden(), row.visible) << name.toStdString();
        EXPECT_EQ(widget->font().pixelSize(), row.font.px) << name.toStdString();
        bool kindMatches = false;
        switch (row.kind) {
            case Kind::Label:
            case Kind::Picture: {
                auto* l = qobject_cast<QLabel*>(widget);
                kindMatches = l && !qobject_cast<LinkLabel*>(widget);
                if (l) {
                    EXPECT_EQ(l->textFormat(), Qt::PlainText) << name.toStdString();
                }
                break;
            }
            case Kind::Button:
                kindMatches = qobject_cast<QAbstractButton*>(widget);
                break;
            case Kind::Edit:
                kindMatches = qobject_cast<QLineEdit*>(widget);
                break;
            case Kind::RadioGroup:
                kindMatches = qobject_cast<QGroupBox*>(widget);
                break;
            case Kind::Memo:
                kindMatches = qobject_cast<QPlainTextEdit*>(widget) &&
                              static_cast<QPlainTextEdit*>(widget)->isReadOnly();
                break;
            case Kind::Link:
                kindMatches = qobject_cast<LinkLabel*>(widget);
                break;
            case Kind::Gauge:
                kindMatches = qobject_cast<Gauge*>(widget);
                break;
        }
        EXPECT_TRUE(kindMatches) << name.toStdString();
    }
}

TEST(QtWindow, PlayerTextShowsAsTypedNotAsMarkup) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    const std::string name = "<b>x</b> & <i>y";
    w.form.setText(Ctl::Label5, name);
    w.form.setText(Ctl::ChooseHero1, "Выберите героя " + name);
    w.form.setText(Ctl::A1, name);
    EXPECT_EQ(w.form.shownText(Ctl::Label5), name);
    EXPECT_EQ(static_cast<QLabel*>(w.form.widget(Ctl::Label5))->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.form.shownText(Ctl::ChooseHero1), "Выберите героя " + name + "\t0");
    EXPECT_EQ(w.form.shownText(Ctl::A1), name);
    // The label grew to the whole text rather than to rendered markup.
    EXPECT_GT(w.form.widget(Ctl::Label5)->width(),
              QFontMetrics(w.form.widget(Ctl::Label5)->font()).horizontalAdvance("x"));
}

TEST(QtWindow, PicturesLoadFromTheWorkingDirectoryAtTheirOwnSize) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    EXPECT_EQ(w.form.shownText(Ctl::Image1), "250x350");
    EXPECT_EQ(w.form.shownText(Ctl::Image2), "250x350");
    EXPECT_TRUE(w.desktop.events.empty());
}

struct BadPicture {
    const char* name;
    std::vector<const char*> present;
    const char* damaged;  // written as a file that is not a bitmap
    std::string error;
    std::string image1, image2;
};

void PrintTo(const BadPicture& c, std::ostream* os) {
    *os << c.name;
}

class PictureFailure : public ::testing::TestWithParam<BadPicture> {};

TEST_P(PictureFailure, ShowsOneErrorBoxAndOpensOnTheMainMenu) {
    const BadPicture& c = GetParam();
    InFolder here({});
    for (const char* p : c.present) {
        QFile::copy(QStringLiteral(DOLMIR_ASSETS_DIR "/") + p, here.path() + "/" + p);
    }
    if (c.damaged) {
        QFile f(here.path() + "/" + c.damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not really a bitmap");
    }
    Window w;
    ASSERT_EQ(w.desktop.events.size(), 1u);
    EXPECT_EQ(w.desktop.events[0].kind, "error");
    EXPECT_EQ(w.desktop.events[0].text, c.error);
    EXPECT_EQ(w.form.shownText(Ctl::Image1), c.image1);
    EXPECT_EQ(w.form.shownText(Ctl::Image2), c.image2);
    EXPECT_TRUE(w.form.shown(Ctl::Newgame));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFailure,
    ::testing::Values(
        BadPicture{"noMag", {"Var.bmp"}, nullptr, "Cannot open file mag.bmp", "empty", "empty"},
        BadPicture{"noVar", {"mag.bmp"}, nullptr, "Cannot open file Var.bmp", "250x350", "empty"},
        BadPicture{
            "damagedMag", {"Var.bmp"}, "mag.bmp", "Bitmap image is not valid", "empty", "empty"},
        BadPicture{
            "damagedVar", {"mag.bmp"}, "Var.bmp", "Bitmap image is not valid", "250x350", "empty"}),
    [](const auto& info) { return info.param.name; });

TEST(QtWindow, EscapeEndsTheGameOnlyFromTheMainMenu) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget t;
    t.click(Ctl::Button3);  // the tutorial
    t.pressEscape();
    EXPECT_TRUE(t.takeEvents().empty());
    EXPECT_TRUE(t.shown(Ctl::Memo2));
    t.click(Ctl::Nazad);
    t.pressEscape();
    const auto events = t.takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "closed");
}

TEST(QtWindow, MemoKeepsItsTextExactlyAsAppended) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    const std::string start = w.form.text(Ctl::Memo1);
    w.form.appendText(Ctl::Memo1, "Игрок\rударил ");
    w.form.appendText(Ctl::Memo1, "\tещё ");
    EXPECT_EQ(w.form.text(Ctl::Memo1), start + "Игрок\rударил \tещё ");
}

TEST(QtWindow, ALongLogShowsEveryEntryInShortBlocks) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    const std::string entry = "Игрок ударил(а) в грудь и нанес(ла) 48 едениц урона сжег(ла)4 маны ";
    std::string expected = w.form.text(Ctl::Memo1);
    for (int i = 0; i < 300; ++i) {
        w.form.appendText(Ctl::Memo1, entry);
        expected += entry;
    }
    EXPECT_EQ(w.form.text(Ctl::Memo1), expected);
    // The widget breaks the running paragraph into blocks, between entries only, so that an
    // entry costs the same however long the log has grown.
    auto* memo = static_cast<QPlainTextEdit*>(w.form.widget(Ctl::Memo1));
    EXPECT_GT(memo->document()->blockCount(), 5);
    for (QTextBlock b = memo->document()->begin().next(); b.isValid(); b = b.next()) {
        EXPECT_LE(b.text().size(), 2000 + static_cast<int>(entry.size()));
        EXPECT_TRUE(b.text().endsWith(' ')) << b.text().toStdString();
    }
    QString shown = memo->toPlainText();
    shown.remove(QLatin1Char('\n'));
    QString written = QString::fromStdString(expected);
    written.remove(QLatin1Char('\n'));
    EXPECT_EQ(shown, written);
}

TEST(QtWindow, GaugeKeepsProgressWithinItsRange) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    w.form.setGaugeMax(Ctl::CGauge1, 675);
    w.form.setGaugeProgress(Ctl::CGauge1, 700);
    EXPECT_EQ(w.form.shownText(Ctl::CGauge1), "675/675");
    w.form.setGaugeProgress(Ctl::CGauge1, -12);
    EXPECT_EQ(w.form.shownText(Ctl::CGauge1), "0/675");
    w.form.setGaugeProgress(Ctl::CGauge1, 337);
    EXPECT_EQ(static_cast<Gauge*>(w.form.widget(Ctl::CGauge1))->percent(), 49);
}

}  // namespace
}  // namespace dolmir
