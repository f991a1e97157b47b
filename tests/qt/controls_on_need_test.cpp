// controls_on_need_test.cpp: the window builds its controls as the game first needs them, and
// shows on every step of a game what a window with every control built from the start shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "qt_target.h"
#include "shell/layout.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

QString nameOf(Ctl c) {
    return QString::fromUtf8(controlName(c).data(), static_cast<qsizetype>(controlName(c).size()));
}

// Whether the control's widget exists yet, asked without building it.
bool built(TForm1& form, Ctl c) {
    return form.findChild<QWidget*>(nameOf(c), Qt::FindDirectChildrenOnly) != nullptr;
}

// A widget as a test names it: its control, or its control and its caption for an item of a
// radio group.
std::string label(const QWidget* w) {
    if (w->objectName().isEmpty()) {
        const auto* item = qobject_cast<const QAbstractButton*>(w);
        return label(w->parentWidget()) + "/" + (item ? item->text().toStdString() : "?");
    }
    return w->objectName().toStdString();
}

// What a player meets on the screen: its pixels, where the keyboard is, the stops Tab goes
// through in turn, the controls shown from the bottom up and their hints.
std::string looks(TForm1& form) {
    const QImage pixels = form.grab().toImage();
    std::ostringstream out;
    out << QCryptographicHash::hash(
               QByteArrayView(pixels.constBits(), static_cast<qsizetype>(pixels.sizeInBytes())),
               QCryptographicHash::Sha1)
               .toHex()
               .toStdString()
        << "\nfocus:";
    if (const QWidget* focus = form.focusWidget())
        out << " " << label(focus);
    out << "\ntab:";
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(&form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            out << " " << label(w);
    }
    out << "\nfrom the bottom:";
    for (QObject* child : form.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isHidden())
            out << " " << label(w) << " '" << w->toolTip().toStdString() << "'";
    }
    return out.str();
}

// The looks after each line of `script`, on a window whose controls are built as needed or,
// with `wholeFromTheStart`, every one of them before the first line.
std::vector<std::string> looksThrough(const std::string& script, bool wholeFromTheStart) {
    QtTarget t;
    if (wholeFromTheStart) {
        for (int i = 0; i < kControlCount; ++i) t.form().widget(static_cast<Ctl>(i));
    }
    std::vector<std::string> steps = {looks(t.form())};
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        playScript(t, line + "\n");
        steps.push_back(line + "\n" + looks(t.form()));
    }
    return steps;
}

std::string scriptFile(const char* name) {
    std::ifstream in(std::string(DOLMIR_TESTS_DIR "/replay_scripts/") + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Play {
    const char* name;
    std::string script;
};

void PrintTo(const Play& p, std::ostream* os) {
    *os << p.name;
}

class BuiltOnNeed : public ::testing::TestWithParam<Play> {};

TEST_P(BuiltOnNeed, ShowsOnEveryStepWhatAWindowBuiltWholeShows) {
    InFolder here({"mag.bmp", "Var.bmp"});
    const std::vector<std::string> whole = looksThrough(GetParam().script, true);
    const std::vector<std::string> onNeed = looksThrough(GetParam().script, false);
    ASSERT_EQ(whole.size(), onNeed.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(onNeed[i], whole[i]) << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Games, BuiltOnNeed,
    ::testing::Values(
        Play{"InfoScreens",
             "click Button3\nclick Dalse\nclick Dalse\nclick Nazad\nclick Nazad\n"
             "click Button4\nclick Button5\nclick Button2\nclick Button5\n"},
        // The level appears beside the boxes while a computer plays, and a computer hero's
        // class list is disabled.
        Play{"ComputerBoxes",
             "click Newgame\nclick gold300\nclick Computer2\nselect ComputerLevel 0\n"
             "click Computer1\nclick Computer2\nclick Savenames\nselect ChooseHero2 3\n"},
        Play{"WholeGame", scriptFile("whole_game.script")}),
    [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

TEST(QtBuiltOnNeed, TheWindowOpensWithTheMainMenusControlsAlone) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    QApplication::processEvents();
    for (const ControlSpec& row : layoutTable())
        EXPECT_EQ(built(w.form, row.id), row.visible) << controlName(row.id);
}

TEST(QtBuiltOnNeed, ClosingFromTheMainMenuBuildsNothingMore) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    w.form.show();
    w.form.QWidget::close();
    QApplication::processEvents();
    ASSERT_TRUE(w.form.state().closed);
    for (const ControlSpec& row : layoutTable())
        EXPECT_EQ(built(w.form, row.id), row.visible) << controlName(row.id);
}

// The game reads the nickname boxes, the class lists and the computer's boxes after every
// move; until a control is built it answers from its layout row, as its widget then does.
std::string held(TForm1& form, const ControlSpec& row) {
    switch (row.kind) {
        case Kind::Edit:
            return form.text(row.id);
        case Kind::RadioGroup:
            return std::to_string(form.selectedIndex(row.id));
        default:
            return form.checked(row.id) ? "checked" : "unchecked";
    }
}

TEST(QtBuiltOnNeed, AnInputReadBeforeItIsBuiltHoldsWhatItsWidgetHolds) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    int inputs = 0;
    for (const ControlSpec& row : layoutTable()) {
        if (row.kind != Kind::Edit && row.kind != Kind::RadioGroup && row.kind != Kind::Check)
            continue;
        ++inputs;
        ASSERT_FALSE(built(w.form, row.id)) << controlName(row.id);
        const std::string before = held(w.form, row);
        ASSERT_FALSE(built(w.form, row.id)) << controlName(row.id) << " built by a read";
        w.form.widget(row.id);
        EXPECT_EQ(before, held(w.form, row)) << controlName(row.id);
    }
    // two boxes, two computer's boxes, two class lists, the level, the network's address, and
    // the server's address, name, password and friend's code
    EXPECT_EQ(inputs, 12);
}

}  // namespace
}  // namespace dolmir
