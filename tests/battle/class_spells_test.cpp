// class_spells_test.cpp: the class spells' heal on top of the regeneration, and a fatal blow.
#include <gtest/gtest.h>

#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

class ClassSpellEnd : public ::testing::Test, public BattleFixture {};

// The regeneration comes before the heal; a heal has no upper bound.
TEST_F(ClassSpellEnd, HealAddsToTheRegeneration) {
    s.p1.Clas = 3;
    s.p1.Sila = 27;
    s.p1.HPreg = 6;
    start();
    click(Ctl::A7);
    EXPECT_EQ(s.p1.HP, 1096);
    EXPECT_EQ(w.caption(Ctl::HarHP1), "1096");
    EXPECT_EQ(w.gaugeProgress(Ctl::CGauge1), 1000);
}

TEST_F(ClassSpellEnd, ASpellThatFellsTheTargetEndsTheBattle) {
    s.p1.Clas = 6;
    s.p1.Sila = 50;
    s.p2.Bron = 20;
    s.p2.HP = 263;  // 270 after its regeneration: the blow of 270 leaves exactly 0
    start();
    click(Ctl::A8);
    EXPECT_EQ(s.p2.HP, 0);
    EXPECT_FALSE(w.visible(Ctl::A8));
    EXPECT_EQ(w.caption(Ctl::Label5),
              "Player1"
              " выиграл! Поздравляем его со славной победой!");
}

}  // namespace
}  // namespace dolmir::testing
