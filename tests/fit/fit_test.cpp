// fit_test.cpp: the game on a real display with a window manager, at the scale and on the
// screen it is run with: through every screen of a game, every control on show and the
// window's frame lie wholly on the screen, and the mouse where a control is seen and the keys
// reach the game; the close box, "Выход" and Esc end it as they always did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <fstream>
#include <optional>
#include <sstream>

#include "fit/on_screen.h"
#include "qt/in_folder.h"
#include "qt_target.h"
#include "qtwindow/fit_to_screen.h"
#include "shell/recorder.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

// The game's hint on show, drawn by the window itself rather than as the toolkit's tooltip.
const QLabel* shownHint() {
    for (const QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("hint") && w->isVisible())
            return qobject_cast<const QLabel*>(w);
    }
    return nullptr;
}

using enum Ctl;

std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\n";
    return out;
}

// The game window shown as the game shows it, played with the mouse and keys of the window
// system where a script clicks, presses Esc or closes the window.
class ShownGame : public QtTarget {
  public:
    ShownGame() {
        // The replay's window has shown itself: it leaves the screen altogether, the window
        // manager done with it, before the game shows it its own way. Gone from the window
        // system, as the game's own hiding does, it takes no activation that comes late: one
        // that came to the hidden window would move the focus on from the main menu's first
        // button, itself hidden.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form()));
        form().hide();
        form().windowHandle()->destroy();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form().windowHandle()->isExposed(); }));
        fit_.emplace(form());
    }
    ~ShownGame() override { fit_.reset(); }

    void click(Ctl c) override { clickOnScreen(*form().widget(c)); }
    void pressEscape() override { pressOnScreen(Qt::Key_Escape); }
    void pressCloseBox() override {
        if (QWindow* window = shownWindow())
            window->close();
        QApplication::processEvents();
    }

    // The control the keyboard is on, or nothing.
    std::optional<Ctl> focused() {
        const QWidget* focus = form().focusWidget();
        for (int i = 0; i < kControlCount; ++i) {
            const Ctl c = static_cast<Ctl>(i);
            if (focus && (focus == form().widget(c) || form().widget(c)->isAncestorOf(focus)))
                return c;
        }
        return std::nullopt;
    }

  private:
    std::optional<FitToScreen> fit_;
};

class FitsTheScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(waitUntilFramed()) << "no window manager framed the window:\n"
                                       << windowsOnShow();
        EXPECT_TRUE(waitUntilOnScreen(game.form())) << lines(offScreen(game.form()));
        QWindow* window = shownWindow();
        ASSERT_NE(window, nullptr);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    std::vector<ReplayEvent> closings() {
        std::vector<ReplayEvent> out;
        for (const ReplayEvent& e : game.takeEvents()) {
            if (e.kind == "closed")
                out.push_back(e);
        }
        return out;
    }

    InFolder here{"mag.bmp", "Var.bmp", "mag@2x.bmp", "Var@2x.bmp"};
    ShownGame game;
};

TEST_F(FitsTheScreen, IsTheGamesWindowOnTopAndInTheMiddle) {
    const QWindow* window = shownWindow();
    EXPECT_EQ(window->title(), QStringLiteral("Tarvik-Dolmir"));
    EXPECT_FALSE(window->icon().isNull());
    EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
    const qreal ratio = window->devicePixelRatio();
    const QRect area = window->screen()->availableGeometry();
    const QPointF off = QRectF(frameOnScreen(*window)).center() - QRectF(area).center() * ratio;
    EXPECT_LE(std::abs(off.x()), 2 * ratio);
    EXPECT_LE(std::abs(off.y()), 2 * ratio);
    // The game window fills the window on the screen, whatever its scale: what is measured of
    // the controls is where they are seen.
    const QRectF seen = screenRect(game.form());
    const QRectF inside(window->geometry());
    EXPECT_LE(std::abs(seen.left() - inside.left()), 1.0);
    EXPECT_LE(std::abs(seen.top() - inside.top()), 1.0);
    EXPECT_LE(std::abs(seen.right() - inside.right()), 1.0);
    EXPECT_LE(std::abs(seen.bottom() - inside.bottom()), 1.0);
}

TEST_F(FitsTheScreen, EveryScreenOfAGameLiesOnTheScreenClickedWithTheMouse) {
    // The pictures are drawn sharp on a screen of more device pixels than pixels.
    const auto* mage = static_cast<const QLabel*>(game.form().widget(Image1));
    EXPECT_EQ(mage->pixmap().devicePixelRatio(), game.form().devicePixelRatioF() > 1 ? 2 : 1);
    EXPECT_EQ(game.shownText(Image1), "250x350");

    // The screens as the README's pictures show them, each looked at where it is pictured.
    std::ifstream in(DOLMIR_DOCS_DIR "/screens.script");
    ASSERT_TRUE(in);
    std::string line, chunk;
    int shots = 0;
    while (std::getline(in, line)) {
        if (line == "offer resume") {
            playScript(game, chunk);
            chunk.clear();
            game.form().session().offerResume(true);
            continue;
        }
        if (line.rfind("shot ", 0) != 0) {
            chunk += line + "\n";
            continue;
        }
        playScript(game, chunk);
        chunk.clear();
        ++shots;
        EXPECT_EQ(lines(offScreen(game.form())), "") << line;
        if (line == "shot winner") {
            // The winner line at the foot of the main menu, and its hint where it is seen.
            ASSERT_TRUE(game.shown(Label5));
            restOnScreen(*game.form().widget(Label5));
            const QLabel* hint = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&hint] { return (hint = shownHint()) != nullptr; }, 5000));
            if (hint != nullptr) {
                EXPECT_EQ(hint->text(), QStringLiteral("Поздравляем"));
                EXPECT_TRUE(hint->screen()->geometry().contains(hint->frameGeometry()))
                    << "the hint lies off the screen";
            }
        }
    }
    EXPECT_EQ(shots, 14);
    EXPECT_EQ(game.state().screen, Screen::Battle);
}

TEST_F(FitsTheScreen, TheKeysAndTheMousePlayAWholeGame) {
    EXPECT_EQ(game.focused(), Newgame);
    pressOnScreen(Qt::Key_Tab);
    EXPECT_NE(game.focused(), Newgame);
    pressOnScreen(Qt::Key_Backtab);
    EXPECT_EQ(game.focused(), Newgame);
    pressOnScreen(Qt::Key_Return);
    ASSERT_EQ(game.state().screen, Screen::Gold);
    clickOnScreen(*game.form().widget(gold300));
    ASSERT_EQ(game.state().screen, Screen::Nicknames);
    EXPECT_EQ(game.focused(), EditName1);
    pressOnScreen(Qt::Key_A, Qt::ControlModifier);
    typeOnScreen(QStringLiteral("Ратибор"));
    clickOnScreen(*game.form().widget(EditName2));
    pressOnScreen(Qt::Key_A, Qt::ControlModifier);
    typeOnScreen(QStringLiteral("Велимира"));
    pressOnScreen(Qt::Key_Tab);
    EXPECT_EQ(game.focused(), Computer2);
    pressOnScreen(Qt::Key_Tab);
    ASSERT_EQ(game.focused(), Savenames);
    pressOnScreen(Qt::Key_Space);
    ASSERT_EQ(game.state().screen, Screen::Classes);
    // An item of each radio group, clicked where it is seen.
    const auto items1 = game.form().widget(ChooseHero1)->findChildren<QRadioButton*>();
    const auto items2 = game.form().widget(ChooseHero2)->findChildren<QRadioButton*>();
    ASSERT_EQ(items1.size(), 7);
    ASSERT_EQ(items2.size(), 7);
    clickOnScreen(*items1[5]);
    clickOnScreen(*items2[6]);
    EXPECT_EQ(game.state().classChoice[0], 5);
    EXPECT_EQ(game.state().classChoice[1], 6);
    clickOnScreen(*game.form().widget(Saveclases));
    ASSERT_EQ(game.state().screen, Screen::Training);
    for (int i = 0; i < 20; ++i) clickOnScreen(*game.form().widget(SilaProkachka1));
    for (int i = 0; i < 20; ++i) clickOnScreen(*game.form().widget(KoncProkachka2));
    clickOnScreen(*game.form().widget(KonecProkachka));
    clickOnScreen(*game.form().widget(KonecShop1));
    clickOnScreen(*game.form().widget(KonecShop1));
    ASSERT_EQ(game.state().screen, Screen::Battle);
    // The number keys attack, hero after hero, until one falls.
    for (int i = 0; i < 200 && game.state().screen == Screen::Battle; ++i) {
        const std::string logBefore = game.state().log;
        const int turn = game.state().hod;
        game.queueRoll(0);  // a hit
        game.queueRoll(100);
        pressOnScreen(static_cast<Qt::Key>(Qt::Key_1 + i % 5));
        ASSERT_NE(game.state().log, logBefore) << "key " << 1 + i % 5;
        ASSERT_NE(game.state().hod, turn);
    }
    ASSERT_EQ(game.state().screen, Screen::MainMenu);
    EXPECT_TRUE(game.shown(Label5));
    EXPECT_EQ(game.state().p1.Name, "Ратибор");
    EXPECT_EQ(game.state().p2.Name, "Велимира");
    EXPECT_EQ(game.state().p1.Clas, 6);
    EXPECT_EQ(game.state().p2.Clas, 7);
    // Esc on the main menu ends the game, its whole window with it.
    game.takeEvents();
    pressOnScreen(Qt::Key_Escape);
    EXPECT_TRUE(game.state().closed);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(closings().size(), 1u);
}

TEST_F(FitsTheScreen, TheCloseBoxEndsTheGameAsTheGameWindowsOwnDid) {
    std::ostringstream record;
    Recorder recorder(record);
    game.form().session().setRecorder(&recorder);
    clickOnScreen(*game.form().widget(Button2));
    ASSERT_EQ(game.state().screen, Screen::Authors);
    game.takeEvents();
    game.pressCloseBox();
    game.form().session().setRecorder(nullptr);
    EXPECT_TRUE(game.state().closed);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(closings().size(), 1u);
    const std::string written = record.str();
    EXPECT_NE(written.find("click Button2\nclose\n"), std::string::npos) << written;
}

TEST_F(FitsTheScreen, ExitClosesTheWholeWindow) {
    game.takeEvents();
    clickOnScreen(*game.form().widget(Button1));
    EXPECT_TRUE(game.state().closed);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(closings().size(), 1u);
}

}  // namespace
}  // namespace dolmir
