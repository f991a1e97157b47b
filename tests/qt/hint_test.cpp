// hint_test.cpp: the controls' hints for keyboard players and under the mouse: shown as Tab
// reaches a control, gone as the focus leaves it, and kept on the screen and wrapped to its
// width however wide the hint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <functional>
#include <ostream>
#include <set>

#include "game/artifacts.h"
#include "qt/in_folder.h"
#include "qt/keys.h"
#include "qt/to_battle.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

using enum Ctl;

// The hint on show: a window of the tooltip kind, or nothing.
QLabel* shownHint() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() == Qt::ToolTip)
            return qobject_cast<QLabel*>(w);
    }
    return nullptr;
}

// The hint on show holds `hint` whole, within the screen it is on.
void expectShownOnScreen(const std::string& hint, const char* when) {
    QLabel* label = shownHint();
    ASSERT_TRUE(label) << when;
    EXPECT_EQ(label->text().toStdString(), hint) << when;
    const QRect area = label->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(label->frameGeometry()))
        << when << ": the hint at " << label->frameGeometry().x() << ","
        << label->frameGeometry().y() << " " << label->width() << "x" << label->height()
        << " on a screen of " << area.width() << "x" << area.height();
    // Tall enough for all of its lines at its width.
    if (label->wordWrap())
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << when;
    else
        EXPECT_GE(label->width(), label->sizeHint().width()) << when;
}

const std::string kToShop = "click Newgame\nclick gold500\nclick Savenames\nclick Saveclases\n" +
                            repeatLine("click LovkProkachka1", 20) +
                            repeatLine("click SilaProkachka2", 20) + "click KonecProkachka\n";

TEST(QtHints, EachPriceShowsAsTabReachesItsArtifactAndGoesWithTheFocus) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run(kToShop);
    ASSERT_EQ(k.focused(), Art1);
    EXPECT_FALSE(shownHint()) << "the shop opens with no hint over the artifacts";
    std::set<Ctl> onShow, reached;
    for (int n = 1; n < kArtifactCount; ++n) {
        if (k.t.shown(nth(Art1, n)))
            onShow.insert(nth(Art1, n));
    }
    ASSERT_GT(onShow.size(), 7u) << "more than the first tier";
    for (int i = 0; i < 30; ++i) {
        k.press(Qt::Key_Tab);
        const std::optional<Ctl> now = k.focused();
        ASSERT_TRUE(now);
        if (*now == KonecShop1)
            break;
        expectShownOnScreen(k.t.shownHint(*now), controlName(*now).data());
        reached.insert(*now);
    }
    EXPECT_EQ(reached, onShow);
    ASSERT_EQ(k.focused(), KonecShop1);
    EXPECT_FALSE(shownHint()) << "\"Готово\" has no hint";
    // Backtab brings the last artifact's hint back; Enter buys it and the hint stays.
    k.press(Qt::Key_Backtab);
    const std::optional<Ctl> last = k.focused();
    ASSERT_TRUE(last);
    expectShownOnScreen(k.t.shownHint(*last), "after Backtab");
    k.press(Qt::Key_Return);
    EXPECT_EQ(k.t.state().p1.artCount, 1);
    expectShownOnScreen(k.t.shownHint(*last), "after buying");
}

// A hint wider than any screen, made of the game's own widest.
std::string wideHint() {
    std::string widest;
    for (int n = 0; n < kArtifactCount; ++n) {
        const std::string& h = layoutRow(nth(Art1, n)).hint;
        if (h.size() > widest.size())
            widest = h;
    }
    std::string hint = widest;
    const QFontMetrics metrics(QToolTip::font());
    const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
    while (metrics.horizontalAdvance(QString::fromStdString(hint)) < 2 * screenWidth)
        hint += " " + widest;
    return hint;
}

struct ShowHint {
    const char* name;
    std::function<void(Keys&, Ctl)> show;
};

void PrintTo(const ShowHint& c, std::ostream* os) {
    *os << c.name;
}

// Rests the mouse on the control's bottom right corner.
void hover(Keys& k, Ctl c) {
    QWidget* w = k.t.form().widget(c);
    const QPoint corner(w->width() - 2, w->height() - 2);
    QHelpEvent rest(QEvent::ToolTip, corner, w->mapToGlobal(corner));
    QApplication::sendEvent(w, &rest);
    QApplication::processEvents();
}

class WideHint : public ::testing::TestWithParam<ShowHint> {};

TEST_P(WideHint, IsWrappedToTheScreenAndStaysOnIt) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run(kToBattle);
    // The slots at the window's right and bottom edges, the window filling the screen's corner.
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    k.t.form().move(area.right() + 1 - k.t.form().frameGeometry().width(),
                    area.bottom() + 1 - k.t.form().frameGeometry().height());
    QApplication::processEvents();
    const std::string hint = wideHint();
    for (Ctl slot : {B1, B6, B8}) {
        k.t.form().setHint(slot, hint);
        GetParam().show(k, slot);
        expectShownOnScreen(hint, controlName(slot).data());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hints, WideHint,
    ::testing::Values(ShowHint{"byTab", [](Keys& k, Ctl c) { ASSERT_TRUE(k.tabTo(c)); }},
                      ShowHint{"byTheMouse", hover}),
    [](const auto& info) { return info.param.name; });

TEST(QtHints, AHintUnderTheMouseGoesAsTheMouseLeavesAndOneForTheKeyboardStays) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Keys k;
    k.run(kToShop);
    hover(k, Art8);
    expectShownOnScreen(k.t.shownHint(Art8), "under the mouse");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(k.t.form().widget(Art8), &leave);
    EXPECT_FALSE(shownHint());
    k.press(Qt::Key_Tab);
    ASSERT_EQ(k.focused(), Art8);
    QApplication::sendEvent(k.t.form().widget(Art8), &leave);
    expectShownOnScreen(k.t.shownHint(Art8), "the mouse leaving a control that has the focus");
}

}  // namespace
}  // namespace dolmir
