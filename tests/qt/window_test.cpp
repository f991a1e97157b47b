// window_test.cpp: what only the real window shows: its frame, widgets, pictures and keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "qt_target.h"
#include "qtwindow/gauge.h"
#include "qtwindow/link_label.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

using Window = TestWindow;

// Equal minimum and maximum sizes are what keep the window from being resized. With both pictures
// in place, opening it must ask nothing of the desktop, so an error box would show up as an event.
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

// Checks each widget against its row of the layout table, and stops at the first mismatch, naming
// the control.
TEST(QtWindow, EveryControlIsBuiltFromItsRow) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    for (const ControlSpec& row : layoutTable()) {
        QWidget* widget = w.form.widget(row.id);
        const QString name = QString::fromUtf8(controlName(row.id).data());
        ASSERT_NE(widget, nullptr);
        ASSERT_EQ(widget->objectName(), name);
        ASSERT_EQ(widget->pos(), QPoint(row.x, row.y)) << name.toStdString();
        // A row without a width leaves the size to the widget, so there is nothing to compare.
        if (row.w > 0) {
            ASSERT_EQ(widget->size(), QSize(row.w, row.h)) << name.toStdString();
        }
        // isHidden reads the widget's own flag. The form is not shown in this test, so isVisible
        // would be false for every control.
        ASSERT_EQ(!widget->isHidden(), row.visible) << name.toStdString();
        ASSERT_EQ(widget->font().pixelSize(), row.font.px) << name.toStdString();
        // Stays false for a kind that has no case below, so a new kind fails here until it gets
        // one.
        bool kindMatches = false;
        switch (row.kind) {
            case Kind::Label:
            case Kind::Picture: {
                auto* l = qobject_cast<QLabel*>(widget);
                // A link must not stand in for a plain label or picture, hence the second cast.
                kindMatches = l && !qobject_cast<LinkLabel*>(widget);
                if (l) {
                    ASSERT_EQ(l->textFormat(), Qt::PlainText) << name.toStdString();
                }
                break;
            }
            case Kind::Button:
                kindMatches = qobject_cast<QAbstractButton*>(widget);
                break;
            case Kind::Check:
                kindMatches = qobject_cast<QCheckBox*>(widget);
                break;
            case Kind::Edit:
                kindMatches = qobject_cast<QLineEdit*>(widget);
                break;
            case Kind::RadioGroup:
                kindMatches = qobject_cast<QGroupBox*>(widget);
                break;
            case Kind::Memo:
                // The static cast is reached only when the qobject_cast before it has found the
                // right type.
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
        ASSERT_TRUE(kindMatches) << name.toStdString();
    }
}

// The name holds tags and a lone &, which Qt could take for markup in a label and for a shortcut
// mark in a button or group title. Each control has to give it back unchanged; for the hero group
// shownText adds a tab and 0 after the title.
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

// The sizes come from the files, which are found by name in the folder the test has entered.
TEST(QtWindow, PicturesLoadFromTheWorkingDirectoryAtTheirOwnSize) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    EXPECT_EQ(w.form.shownText(Ctl::Image1), "250x350");
    EXPECT_EQ(w.form.shownText(Ctl::Image2), "250x350");
    EXPECT_TRUE(w.desktop.events.empty());
}

// An 8-bit run-length bitmap of any claimed size in about a kilobyte: the palette, and one
// code that ends the picture, leaving every pixel at colour 0.
void writeRleBitmap(const QString& path, qint32 width, qint32 height) {
    QByteArray info;
    QDataStream header(&info, QIODevice::WriteOnly);
    // Bitmap headers are little-endian, while QDataStream writes big-endian unless told otherwise.
    header.setByteOrder(QDataStream::LittleEndian);
    // The file header, the info header and 256 palette entries of four bytes: 14 + 40 + 1024 =
    // 1078, where the pixel data starts. Its two bytes make the file 1080 bytes long.
    const quint32 pixelsAt = 14 + 40 + 256 * 4;
    header.writeRawData("BM", 2);
    header << quint32(pixelsAt + 2) << quint32(0) << pixelsAt;
    // The 40-byte info header: one plane, 8 bits a pixel, compression 1 for run-length coding, 2
    // bytes of pixel data and 256 colours. Width and height are written as given and need not
    // match any data.
    header << quint32(40) << width << height << quint16(1) << quint16(8) << quint32(1) << quint32(2)
           << qint32(0) << qint32(0) << quint32(256) << quint32(0);
    info.append(QByteArray(256 * 4, '\xff'));
    // The length is passed because the code begins with a zero byte, at which a plain string would
    // end.
    info.append("\x00\x01", 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(info);
}

// The ways a picture file can be bad.
using MakeFile = void (*)(const QString& path);
// Starts with the right two letters, so a check of the signature alone would let it through.
void notABitmap(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM not really a bitmap");
}
// Opening a fifo for reading normally waits for a writer, and none comes here: a loader that
// simply opened the file would hang the test.
void fifo(const QString& path) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}
void folder(const QString& path) {
    ASSERT_TRUE(QDir().mkdir(path));
}
// A link to a device that never runs out of bytes, so reading to the end would not finish.
void device(const QString& path) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
}
void unreadable(const QString& path) {
    // A regular file whose first read fails, whoever runs the test: the unmapped first page of
    // the reading process's memory.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path));
}
// 5600 * 5600 is over 31 million pixels, claimed by a file of 1080 bytes.
void claims5600Square(const QString& path) {
    writeRleBitmap(path, 5600, 5600);
}
// One pixel over the 2000 that still load in PicturesUpToTheLimitLoadAndKeepOnlyWhatTheFrameShows;
// the height is small, so only the width can be the reason for refusal.
void oneTooWide(const QString& path) {
    writeRleBitmap(path, 2001, 2);
}
void oneTooTall(const QString& path) {
    writeRleBitmap(path, 2, 2001);
}

struct BadPicture {
    const char* name;
    // Copied unchanged from the assets folder; a picture named neither here nor in `bad` is
    // missing.
    std::vector<const char*> present;
    // Null when the case is only about a missing file; `make` is then null too and is not called.
    const char* bad;  // made by `make`
    MakeFile make;
    std::string error;
    // What shownText gives for each picture: its size, or "empty" when it was not loaded.
    std::string image1, image2;
};

void PrintTo(const BadPicture& c, std::ostream* os) {
    *os << c.name;
}

class PictureFailure : public ::testing::TestWithParam<BadPicture> {};

// The files have to be in place before the window is built, since it loads the pictures while it
// is constructed. A failure leads to exactly one error box, and the main menu's button is there
// all the same.
TEST_P(PictureFailure, ShowsOneErrorBoxAndOpensOnTheMainMenu) {
    const BadPicture& c = GetParam();
    InFolder here({});
    for (const char* p : c.present) {
        QFile::copy(QStringLiteral(DOLMIR_ASSETS_DIR "/") + p, here.path() + "/" + p);
    }
    if (c.bad) {
        c.make(here.path() + "/" + c.bad);
    }
    Window w;
    ASSERT_EQ(w.desktop.events.size(), 1u);
    EXPECT_EQ(w.desktop.events[0].kind, "error");
    EXPECT_EQ(w.desktop.events[0].text, c.error);
    EXPECT_EQ(w.form.shownText(Ctl::Image1), c.image1);
    EXPECT_EQ(w.form.shownText(Ctl::Image2), c.image2);
    EXPECT_TRUE(w.form.shown(Ctl::Newgame));
}

const std::string kCannotOpenMag = "Cannot open file mag.bmp";
const std::string kCannotOpenVar = "Cannot open file Var.bmp";
const std::string kNotValid = "Bitmap image is not valid";

// mag.bmp is loaded first and the first failure ends the loading: a bad mag.bmp leaves both
// pictures empty, though Var.bmp is good, while a bad Var.bmp leaves the first one at 250x350.
// What is missing, is no regular file or cannot be read gives "Cannot open"; a readable file with
// broken contents or a side over 2000 gives "not valid".
INSTANTIATE_TEST_SUITE_P(
    Files, PictureFailure,
    ::testing::Values(
        BadPicture{"noMag", {"Var.bmp"}, nullptr, nullptr, kCannotOpenMag, "empty", "empty"},
        BadPicture{"noVar", {"mag.bmp"}, nullptr, nullptr, kCannotOpenVar, "250x350", "empty"},
        BadPicture{"damagedMag", {"Var.bmp"}, "mag.bmp", notABitmap, kNotValid, "empty", "empty"},
        BadPicture{"damagedVar", {"mag.bmp"}, "Var.bmp", notABitmap, kNotValid, "250x350", "empty"},
        BadPicture{"fifoMag", {"Var.bmp"}, "mag.bmp", fifo, kCannotOpenMag, "empty", "empty"},
        BadPicture{"fifoVar", {"mag.bmp"}, "Var.bmp", fifo, kCannotOpenVar, "250x350", "empty"},
        BadPicture{"folderMag", {"Var.bmp"}, "mag.bmp", folder, kCannotOpenMag, "empty", "empty"},
        BadPicture{"deviceVar", {"mag.bmp"}, "Var.bmp", device, kCannotOpenVar, "250x350", "empty"},
        BadPicture{
            "unreadableMag", {"Var.bmp"}, "mag.bmp", unreadable, kCannotOpenMag, "empty", "empty"},
        BadPicture{
            "hugeMag", {"Var.bmp"}, "mag.bmp", claims5600Square, kNotValid, "empty", "empty"},
        BadPicture{"wideVar", {"mag.bmp"}, "Var.bmp", oneTooWide, kNotValid, "250x350", "empty"},
        BadPicture{"tallMag", {"Var.bmp"}, "mag.bmp", oneTooTall, kNotValid, "empty", "empty"}),
    [](const auto& info) { return info.param.name; });

// shownText tells the size of the whole file, while the label's pixmap keeps at most 250x350 of
// it.
TEST(QtWindow, PicturesUpToTheLimitLoadAndKeepOnlyWhatTheFrameShows) {
    struct Case {
        qint32 width, height;
        QSize kept;
    };
    // Each side is cut on its own and nothing is scaled: 300x20 keeps 250x20, and 100x50 stays as
    // it is.
    const Case cases[] = {
        {2000, 2000, {250, 350}},
        {300, 20, {250, 20}},
        {100, 50, {100, 50}},
        {250, 350, {250, 350}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, with a good Var.bmp, so that any event would come from the
        // written mag.bmp.
        InFolder here({"Var.bmp"});
        writeRleBitmap(here.path() + "/mag.bmp", c.width, c.height);
        Window w;
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_TRUE(w.desktop.events.empty()) << size;
        EXPECT_EQ(w.form.shownText(Ctl::Image1), size);
        EXPECT_EQ(static_cast<QLabel*>(w.form.widget(Ctl::Image1))->pixmap().size(), c.kept)
            << size;
    }
}

// On the tutorial the key must neither close the window nor leave the screen; after the way back
// to the menu the same key gives one "closed" event.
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

// The carriage return must not turn into a line break, and the second text must follow on the same
// line, where QPlainTextEdit's own appendPlainText would begin a new paragraph. The memo may
// already hold text, so that is read first.
TEST(QtWindow, MemoKeepsItsTextExactlyAsAppended) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    const std::string start = w.form.text(Ctl::Memo1);
    w.form.appendText(Ctl::Memo1, "Игрок\rударил ");
    w.form.appendText(Ctl::Memo1, "\tещё ");
    EXPECT_EQ(w.form.text(Ctl::Memo1), start + "Игрок\rударил \tещё ");
}

// The maximum is set first because progress is held between 0 and it: 700 becomes 675 and -12
// becomes 0. The percentage is rounded down: 337 * 100 / 675 is 49.9, shown as 49.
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
