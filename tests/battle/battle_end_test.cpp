// battle_end_test.cpp: clamping, the end test, the winner message and the log across battles.
#include "battle/battle_end.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battle/melee.h"
#include "shell/screens.h"
#include "support/battle_fixture.h"
#include "support/case_names.h"

namespace dolmir::testing {
namespace {

const std::string kWon = " выиграл! Поздравляем его со славной победой!";

struct EndCase {
    int hp1, hp2;  // the heroes' HP when the check runs; HPreg is 5 and 7
    bool ends;
    const char* winner;  // nullptr while the battle goes on
};

std::string caseName(const EndCase& c) {
    return "Hp" + numberName(c.hp1) + "And" + numberName(c.hp2);
}
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << caseName(c);
}

class EndTest : public ::testing::TestWithParam<EndCase>, public BattleFixture {};

TEST_P(EndTest, FallenMeansHpNotAboveRegeneration) {
    const EndCase& c = GetParam();
    start();
    s.p1.HP = c.hp1;
    s.p2.HP = c.hp2;
    rule(CheckBattleEnd);
    for (Ctl b : kZoneButtons) EXPECT_EQ(w.visible(b), !c.ends) << controlName(b);
    for (Ctl b : kActionButtons) EXPECT_EQ(w.visible(b), !c.ends) << controlName(b);
    for (Ctl l : kBattleLabels) EXPECT_EQ(w.visible(l), !c.ends) << controlName(l);
    for (Ctl l : kGauges) EXPECT_EQ(w.visible(l), !c.ends) << controlName(l);
    EXPECT_EQ(w.visible(Ctl::Memo1), !c.ends);
    EXPECT_EQ(w.visible(Ctl::hodit), !c.ends);
    for (Ctl m : kMainMenu) EXPECT_EQ(w.visible(m), c.ends) << controlName(m);
    EXPECT_EQ(w.visible(Ctl::Label5), c.winner != nullptr);
    if (c.winner) {
        EXPECT_EQ(w.caption(Ctl::Label5), c.winner + kWon);
    }
}

// Every ended battle names a winner, also when the fallen hero still has a few HP; when both
// fall, hero 1 is named.
INSTANTIATE_TEST_SUITE_P(
    Table, EndTest,
    ::testing::Values(EndCase{6, 8, false, nullptr}, EndCase{1000, 7, true, "Player1"},
                      EndCase{1000, 3, true, "Player1"}, EndCase{1000, -12, true, "Player1"},
                      EndCase{5, 1000, true, "Player2"}, EndCase{0, 1000, true, "Player2"},
                      EndCase{2, 0, true, "Player1"}),
    [](const auto& info) { return caseName(info.param); });

class BattleEnd : public ::testing::Test, public BattleFixture {};

TEST_F(BattleEnd, NegativeValuesShowAsZero) {
    start();
    s.p2.HP = -12;
    s.p1.MP = -3;
    s.p2.MP = -200;
    rule(CheckBattleEnd);
    EXPECT_EQ(s.p2.HP, 0);
    EXPECT_EQ(s.p1.MP, 0);
    EXPECT_EQ(s.p2.MP, 0);
    EXPECT_EQ(w.caption(Ctl::HarHP2), "0");
    EXPECT_EQ(w.caption(Ctl::HarMP1), "0");
    EXPECT_EQ(w.caption(Ctl::HarMP2), "0");
    EXPECT_EQ(s.p2Text.HPText, "0");
    EXPECT_EQ(w.gaugeProgress(Ctl::CGauge3), 0);
    EXPECT_EQ(w.gaugeProgress(Ctl::CGauge2), 0);
}

TEST_F(BattleEnd, AHitThatFellsTheDefenderEndsTheClick) {
    s.p2.HP = 50;
    start();
    queueRolls({0, 100});  // head hit for 81, after hero 2's 7 of regeneration
    click(Ctl::Golova);
    EXPECT_EQ(s.p2.HP, 0);
    EXPECT_FALSE(w.visible(Ctl::Golova));
    EXPECT_TRUE(w.visible(Ctl::Newgame));
    EXPECT_EQ(w.caption(Ctl::Label5), "Player1" + kWon);
}

// The log is never cleared: the second battle writes after the first one's entries.
TEST_F(BattleEnd, SecondBattleContinuesTheLog) {
    const std::string initial = w.caption(Ctl::Memo1);
    s.p2.HP = 10;
    start();
    queueRolls({0, 100});
    click(Ctl::Golova);
    ASSERT_TRUE(w.visible(Ctl::Label5));
    const std::string first = w.caption(Ctl::Memo1);

    setHero(s.p1, "Anna", 5, 3);
    setHero(s.p2, "Boris", 7, 4);
    start();
    EXPECT_TRUE(w.visible(Ctl::Memo1));
    EXPECT_EQ(w.caption(Ctl::Memo1), first);
    queueRolls({100});
    click(Ctl::Grud);
    EXPECT_EQ(w.caption(Ctl::Memo1), first +
                                         "Anna"
                                         "ударил(а) в грудь но не попал(а) ");
    EXPECT_EQ(first.substr(0, initial.size()), initial);
    EXPECT_EQ(initial, std::string(27, ' ') +
                           "История боя"
                           "\n");
}

}  // namespace
}  // namespace dolmir::testing
