// computer_window_test.cpp: the computer in the real window: its box clicked with the mouse, its
// shop at once, and each battle action after a pause during which the battle buttons wait.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "qt/in_folder.h"
#include "qt_target.h"

namespace dolmir {
namespace {

struct Window {
    ScriptedRolls rolls;
    RecordingDesktop desktop;
    TForm1 form{rolls, desktop};
};

void press(TForm1& form, Ctl c) {
    ASSERT_TRUE(form.shown(c)) << controlName(c) << " is hidden";
    QTest::mouseClick(form.widget(c), Qt::LeftButton);
}

TEST(QtComputer, ActsInBattleAfterAPauseWhileTheBattleButtonsWait) {
    InFolder here({"mag.bmp", "Var.bmp"});
    Window w;
    w.form.show();
    const GameState& s = w.form.state();
    press(w.form, Ctl::Newgame);
    press(w.form, Ctl::gold300);
    press(w.form, Ctl::Computer2);
    EXPECT_EQ(w.form.shownText(Ctl::Computer2), "Играет компьютер\t1");
    EXPECT_TRUE(w.form.shown(Ctl::ComputerLevel));
    EXPECT_FALSE(w.form.enabled(Ctl::ChooseHero2)) << "the computer's class list";
    EXPECT_TRUE(w.form.enabled(Ctl::ChooseHero1));
    press(w.form, Ctl::Savenames);
    press(w.form, Ctl::Saveclases);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(s.ochki2, 20) << "the computer waits for hero 1's points";
        press(w.form, Ctl::SilaProkachka1);
    }
    EXPECT_EQ(s.ochki2, 0) << "the computer spends its points at once";
    press(w.form, Ctl::KonecProkachka);
    press(w.form, Ctl::KonecShop1);
    // The computer's shop comes at once, "Готово" and all: the battle is on, hero 1 to act.
    ASSERT_EQ(s.screen, Screen::Battle);
    ASSERT_EQ(s.hod, 1);

    w.rolls.queue(100);  // hero 1 misses
    press(w.form, Ctl::Golova);
    EXPECT_EQ(s.hod, 2) << "the computer acts after a pause, not at once";
    const std::string log = s.log;
    QElapsedTimer clock;
    clock.start();
    // Battle buttons clicked while the computer's hero is to act do nothing.
    press(w.form, Ctl::Grud);
    press(w.form, Ctl::B7);
    EXPECT_EQ(s.hod, 2);
    EXPECT_EQ(s.log, log);
    QTest::qWait(400);
    EXPECT_EQ(s.hod, 2);
    // The window answers meanwhile, and then the computer acts.
    while (s.hod == 2 && clock.elapsed() < 5000) QTest::qWait(20);
    EXPECT_EQ(s.hod, 1);
    EXPECT_GE(clock.elapsed(), 700);
    EXPECT_GT(s.log.size(), log.size());
    // Hero 1's buttons are its own again.
    w.rolls.queue(100);
    press(w.form, Ctl::Golova);
    EXPECT_EQ(s.hod, 2);
}

}  // namespace
}  // namespace dolmir
