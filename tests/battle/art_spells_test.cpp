// art_spells_test.cpp: the artifact spells' defence arithmetic, slot-dependent text and endings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/battle_fixture.h"
#include "support/case_names.h"

namespace dolmir::testing {
namespace {

// A roll of -1 means the spell is cast without queueing a roll; a negative damage means the target
// gains HP.
struct DefenceCase {
    int artifact, bron, roll, damage;
};

// The test framework requires names that are unique within the suite, so every field that tells
// two rows apart has to enter the name. The roll is appended only when one is queued.
std::string caseName(const DefenceCase& c) {
    return "Art" + std::to_string(c.artifact) + "Bron" + numberName(c.bron) +
           (c.roll >= 0 ? "Roll" + std::to_string(c.roll) : "");
}
// Found by argument-dependent lookup, so it must stay in the namespace of DefenceCase; failures
// then print the case name instead of raw bytes.
void PrintTo(const DefenceCase& c, std::ostream* os) {
    *os << caseName(c);
}

class ArtSpellDefence : public ::testing::TestWithParam<DefenceCase>, public BattleFixture {};

// Integer division truncates toward zero, so a defence above 100 heals the target.
TEST_P(ArtSpellDefence, PercentageOffTruncatedTowardZero) {
    const DefenceCase& c = GetParam();
    s.p1.Art[0] = c.artifact;
    s.p2.Bron = c.bron;
    start();
    if (c.roll >= 0)
        queueRolls({c.roll});
    click(Ctl::A1);
    EXPECT_EQ(s.uron, c.damage);
    // Hero 2 regenerates 7 before the blow lands, hence 1007 rather than 1000. With damage -6 the
    // target ends at 1013, so healing is not capped at the starting HP.
    EXPECT_EQ(s.p2.HP, 1007 - c.damage);
}

// Bron 101 leaves -1 per cent of the blow, a fraction that truncates to 0, while Bron 110 leaves
// -10 per cent and gives -6.
INSTANTIATE_TEST_SUITE_P(Table, ArtSpellDefence,
                         ::testing::Values(DefenceCase{6, 100, -1, 0}, DefenceCase{6, 101, -1, 0},
                                           DefenceCase{7, 110, -1, -6}, DefenceCase{8, 100, 100, 0},
                                           DefenceCase{18, 0, -1, 400},
                                           DefenceCase{19, 99, -1, 3}),  // 1 x 30 x 10 / 100
                         [](const auto& info) { return caseName(info.param); });

// Slots count from 1, and textA is what the log shows right after the caster's name.
struct TextCase {
    int hero, slot;
    std::string textA;
};

std::string caseName(const TextCase& c) {
    return "Hero" + std::to_string(c.hero) + "Slot" + std::to_string(c.slot);
}
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << caseName(c);
}

class RestoreManaText : public ::testing::TestWithParam<TextCase>, public BattleFixture {};

// Only hero 1's second slot spells the verb otherwise.
TEST_P(RestoreManaText, DependsOnHeroAndSlot) {
    const TextCase& c = GetParam();
    s.hero(Hero::of(c.hero)).Art[static_cast<size_t>(c.slot - 1)] = 11;
    start();
    // Hero 1 acts first, so a kick that misses on a roll of 100 hands the turn to hero 2.
    if (c.hero == 2) {
        queueRolls({100});
        click(Ctl::Nogi);
    }
    // The log only grows, so its length before the click marks where the spell's own entry starts.
    // Both size and substr count bytes, which keeps the cut right for Cyrillic text.
    const size_t before = w.caption(Ctl::Memo1).size();
    click(nth(c.hero == 1 ? Ctl::A1 : Ctl::B1, c.slot - 1));
    EXPECT_EQ(w.caption(Ctl::Memo1).substr(before), s.hero(Hero::of(c.hero)).Name + c.textA);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestoreManaText,
    ::testing::Values(TextCase{1, 2, " сотворил магию \"Востоновление маны\" и востановил 100 МР "},
                      TextCase{1, 1, " сотворил магию \"Востоновление маны\" и востоновил 100 МР "},
                      TextCase{1, 3, " сотворил магию \"Востоновление маны\" и востоновил 100 МР "},
                      TextCase{2, 2,
                               " сотворил магию \"Востоновление маны\" и востоновил 100 МР "}),
    [](const auto& info) { return caseName(info.param); });

class ArtSpellEnd : public ::testing::Test, public BattleFixture {};

// HP 100 meets the requirement; paying it leaves exactly the regeneration, which counts as
// fallen.
TEST_F(ArtSpellEnd, RestoringManaWithExactly100HpFellsTheCaster) {
    s.p1.Art[0] = 11;
    s.p1.HP = 100;
    start();
    click(Ctl::A1);
    // Hero 1's regeneration is 5, and HP not above the regeneration counts as fallen.
    EXPECT_EQ(s.p1.HP, 5);
    EXPECT_EQ(s.p1.MP, 1103);
    EXPECT_FALSE(w.visible(Ctl::A1));
    EXPECT_EQ(w.caption(Ctl::Label5),
              "Player2"
              " выиграл! Поздравляем его со славной победой!");
}

TEST_F(ArtSpellEnd, ManaBurntBelowZeroShowsZero) {
    s.p1.Art[0] = 16;
    s.p2.MP = 50;
    start();
    queueRolls({0});
    click(Ctl::A1);
    EXPECT_EQ(s.p2.MP, 0);
    EXPECT_EQ(w.caption(Ctl::HarMP2), "0");
    EXPECT_EQ(w.gaugeProgress(Ctl::CGauge4), 0);
    // Running out of mana does not end the battle, so the action buttons stay.
    EXPECT_TRUE(w.visible(Ctl::A1));
}

TEST_F(ArtSpellEnd, ASpellThatFellsTheTargetEndsTheBattle) {
    s.p1.Art[0] = 18;
    s.p2.HP = 393;  // 400 after its regeneration: the blow of 400 leaves exactly 0
    start();
    click(Ctl::A1);
    EXPECT_EQ(s.p2.HP, 0);
    EXPECT_FALSE(w.visible(Ctl::Golova));
    EXPECT_TRUE(w.visible(Ctl::Label5));
    EXPECT_EQ(w.caption(Ctl::Label5),
              "Player1"
              " выиграл! Поздравляем его со славной победой!");
}

}  // namespace
}  // namespace dolmir::testing
