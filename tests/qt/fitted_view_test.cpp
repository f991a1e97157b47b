// fitted_view_test.cpp: the game window drawn scaled in a fitted view: clicks and keys where
// its controls are seen reach them, its close box and the game's own close end the game once
// and close both, error boxes belong to the view; and a window that fits is never put in one.
#include "qtwindow/fitted_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <sstream>

#include "qt/in_folder.h"
#include "qt/test_window.h"
#include "qtwindow/fit_to_screen.h"
#include "shell/recorder.h"

namespace dolmir {
namespace {

using enum Ctl;

// A game window in a view at half its size, as a small screen shows it.
class HalfSize : public ::testing::Test {
  protected:
    HalfSize() {
        view.setScale(0.5);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        w.form.session().setRecorder(&recorder);
    }
    ~HalfSize() override { w.form.session().setRecorder(nullptr); }

    // Where the middle of control `c` is seen in the view.
    QPoint seenAt(Ctl c) {
        const QWidget* control = w.form.widget(c);
        return view.mapFromScene(control->mapTo(&w.form, QRectF(control->rect()).center()));
    }

    int closings() const {
        int n = 0;
        for (const ReplayEvent& e : w.desktop.events) n += e.kind == "closed";
        return n;
    }

    InFolder here{"mag.bmp", "Var.bmp"};
    TestWindow w;
    FittedView view{w.form};
    std::ostringstream record;
    Recorder recorder{record};
};

TEST_F(HalfSize, IsTheGameWindowAtHalfItsSize) {
    EXPECT_EQ(view.size(), QSize(400, 300));
    EXPECT_EQ(view.windowTitle(), w.form.windowTitle());
    EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
    // A control is seen at half its place and size, on the screen as in the view.
    const QWidget* exit = w.form.widget(Button1);
    const QPointF corner =
        view.viewport()->mapToGlobal(QPointF(exit->mapTo(&w.form, QPoint())) / 2);
    EXPECT_EQ(exit->mapToGlobal(QPointF(0, 0)), corner);
    EXPECT_EQ(exit->mapToGlobal(QPointF(exit->width(), exit->height())),
              corner + QPointF(exit->width(), exit->height()) / 2);
}

TEST_F(HalfSize, AClickWhereAControlIsSeenPressesIt) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, seenAt(Button2));
    EXPECT_EQ(w.form.state().screen, Screen::Authors);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, seenAt(Button5));
    EXPECT_EQ(w.form.state().screen, Screen::MainMenu);
    EXPECT_NE(record.str().find("click Button2\nclick Button5\n"), std::string::npos);
}

TEST_F(HalfSize, TheKeysReachTheControlThatHasTheFocus) {
    // The main menu gives the keyboard to "Новая игра"; Enter presses it.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(w.form.state().screen, Screen::Gold);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_Space);  // 300 gold
    EXPECT_EQ(w.form.state().screen, Screen::Nicknames);
    EXPECT_EQ(w.form.focusWidget(), w.form.widget(EditName1));
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : QStringLiteral("Ратибор"))
        QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(w.form.state().editName[0], "Ратибор");
    // Esc does nothing but on the main menu.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(view.isVisible());
}

TEST_F(HalfSize, EscOnTheMainMenuClosesTheViewAndEndsTheGameOnce) {
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(w.form.state().closed);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(closings(), 1);
}

TEST_F(HalfSize, ExitClosesTheView) {
    static_cast<QAbstractButton*>(w.form.widget(Button1))->click();
    EXPECT_TRUE(w.form.state().closed);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(closings(), 1);
    EXPECT_EQ(record.str().find("close\n"), std::string::npos);  // "Выход" is a click
}

TEST_F(HalfSize, TheCloseBoxEndsTheGameAsTheGameWindowsOwnDoes) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, seenAt(Button2));
    view.close();
    EXPECT_TRUE(w.form.state().closed);
    EXPECT_TRUE(w.form.isHidden());
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(closings(), 1);
    EXPECT_NE(record.str().find("click Button2\nclose\n"), std::string::npos) << record.str();
}

TEST_F(HalfSize, ErrorBoxesBelongToTheView) {
    EXPECT_EQ(screenWindow(w.form.widget(Button1)), &view);
    EXPECT_EQ(screenWindow(&w.form), &view);
}

TEST(FittedView, GivesTheGameWindowBackAWindowOfItsOwn) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    {
        FittedView view(w.form);
        EXPECT_NE(w.form.graphicsProxyWidget(), nullptr);
    }
    EXPECT_EQ(w.form.graphicsProxyWidget(), nullptr);
    EXPECT_TRUE(w.form.isWindow());
    EXPECT_EQ(screenWindow(w.form.widget(Button1)), &w.form);
}

TEST(FitToScreen, AWindowThatFitsIsShownAsItWas) {
    // The offscreen screen is 800x600, the game's size, with no frame round the window.
    InFolder here({"mag.bmp", "Var.bmp"});
    TestWindow w;
    const FitToScreen shown(w.form);
    QApplication::processEvents();
    EXPECT_EQ(shown.view(), nullptr);
    EXPECT_EQ(&shown.shownWindow(), &w.form);
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(w.form.size(), QSize(800, 600));
}

}  // namespace
}  // namespace dolmir
