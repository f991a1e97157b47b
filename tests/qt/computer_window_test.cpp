// computer_window_test.cpp: the computer in the real window: its box clicked with the mouse, its
// shop at once, and each battle action after a pause during which the battle buttons wait.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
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
    // Its hero is thinking: the battle buttons look out of reach, and the turn line says so.
    auto* thinking = w.form.findChild<QLabel*>(QStringLiteral("thinking"));
    ASSERT_NE(thinking, nullptr);
    EXPECT_TRUE(thinking->isVisible());
    EXPECT_EQ(w.form.shownText(Ctl::hodit), s.turnLine) << "the turn line itself is as ever";
    for (Ctl c : {Ctl::Golova, Ctl::Nogi, Ctl::A1, Ctl::A8, Ctl::B1, Ctl::B8})
        EXPECT_FALSE(w.form.enabled(c)) << controlName(c);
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
    EXPECT_FALSE(thinking->isVisible());
    for (Ctl c : {Ctl::Golova, Ctl::Nogi, Ctl::A1, Ctl::A8, Ctl::B1, Ctl::B8})
        EXPECT_TRUE(w.form.enabled(c)) << controlName(c);
    // Hero 1's buttons are its own again.
    w.rolls.queue(100);
    press(w.form, Ctl::Golova);
    EXPECT_EQ(s.hod, 2);
}

// Two heroes in battle in the game's own window, hero 2 one blow from falling.
void toTheLastBlow(Window& w) {
    w.form.holdBattleEnds();
    w.form.show();
    for (Ctl c : {Ctl::Newgame, Ctl::gold200, Ctl::Savenames, Ctl::Saveclases}) press(w.form, c);
    for (int i = 0; i < 20; ++i) {
        press(w.form, Ctl::SilaProkachka1);
        press(w.form, Ctl::SilaProkachka2);
    }
    for (Ctl c : {Ctl::KonecProkachka, Ctl::KonecShop1, Ctl::KonecShop1}) press(w.form, c);
    ASSERT_EQ(w.form.state().screen, Screen::Battle);
    w.form.session().state().p2.HP = 1;
    w.rolls.queue(0);  // a hit
    w.rolls.queue(50);
}

TEST(QtBattleEnd, TheLastActStaysOnShowUntilTimeOrAClickOrAKey) {
    InFolder here({"mag.bmp", "Var.bmp"});
    enum class Skip { Wait, Click, Key };
    for (Skip skip : {Skip::Wait, Skip::Click, Skip::Key}) {
        SCOPED_TRACE(static_cast<int>(skip));
        Window w;
        toTheLastBlow(w);
        press(w.form, Ctl::Golova);
        const GameState& s = w.form.state();
        ASSERT_EQ(s.screen, Screen::MainMenu) << "the battle is over";
        // The battle screen as the blow left it: its log line and the fallen hero's gauge.
        EXPECT_TRUE(w.form.holdingBattleEnd());
        EXPECT_TRUE(w.form.shown(Ctl::Memo1));
        EXPECT_FALSE(w.form.shown(Ctl::Newgame));
        EXPECT_EQ(w.form.shownText(Ctl::Memo1), s.log);
        EXPECT_EQ(w.form.shownText(Ctl::CGauge3).substr(0, 2), "0/");
        const std::string log = s.log;
        QElapsedTimer clock;
        clock.start();
        if (skip == Skip::Click)
            QTest::mouseClick(w.form.widget(Ctl::Grud), Qt::LeftButton);
        if (skip == Skip::Key)
            QTest::keyClick(&w.form, Qt::Key_1);
        while (w.form.holdingBattleEnd() && clock.elapsed() < 5000) QTest::qWait(20);
        if (skip == Skip::Wait)
            EXPECT_GE(clock.elapsed(), 1400);
        else
            EXPECT_LT(clock.elapsed(), 500);
        EXPECT_TRUE(w.form.shown(Ctl::Newgame));
        EXPECT_TRUE(w.form.shown(Ctl::Label5));
        EXPECT_FALSE(w.form.shown(Ctl::Memo1));
        EXPECT_EQ(s.log, log) << "the click or key that ends the wait does nothing else";
    }
}

TEST(QtBattleEnd, TheReplayAndTheTestsHaveTheMenuAtOnce) {
    InFolder here({"mag.bmp", "Var.bmp"});
    QtTarget t;
    for (Ctl c : {Ctl::Newgame, Ctl::gold200, Ctl::Savenames, Ctl::Saveclases}) t.click(c);
    for (int i = 0; i < 20; ++i) {
        t.click(Ctl::SilaProkachka1);
        t.click(Ctl::SilaProkachka2);
    }
    for (Ctl c : {Ctl::KonecProkachka, Ctl::KonecShop1, Ctl::KonecShop1}) t.click(c);
    t.form().session().state().p2.HP = 1;
    t.queueRoll(0);
    t.queueRoll(50);
    t.click(Ctl::Golova);
    EXPECT_TRUE(t.shown(Ctl::Newgame));
    EXPECT_FALSE(t.form().holdingBattleEnd());
}

}  // namespace
}  // namespace dolmir
