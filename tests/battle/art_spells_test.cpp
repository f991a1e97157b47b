// art_spells_test.cpp: the artifact spells' damage, costs, effects, log texts and refusals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

struct ArtCase {
    int artifact;
    int roll;      // queued for the spells that draw one; -1 for none
    int damage;    // against Bron 13; -1 for the spells that deal none
    int casterHP;  // the caster's changes besides the regeneration
    int casterMP;
    int targetMP;  // mana burnt
    std::string textA, textB;
};

// Hero 1 casts from slot 1 on the first turn; hero 2 from slot 4 after hero 1 missed once.
class ArtSpellCast : public ::testing::TestWithParam<std::tuple<ArtCase, int>>,
                     public BattleFixture {};

TEST_P(ArtSpellCast, EffectAndEntryAgainstBron13) {
    const auto& [c, hero] = GetParam();
    chel& caster = s.hero(Hero::of(hero));
    chel& target = s.hero(Hero::of(hero).other());
    const int slot = hero == 1 ? 1 : 4;
    caster.Art[static_cast<size_t>(slot - 1)] = c.artifact;
    caster.Sila = caster.Konc = caster.Lovk = 40;
    caster.Atak = 40;
    target.Bron = 13;
    start();
    const std::string log = hero == 2 ? handTurnToHero2() : "";
    if (c.roll >= 0)
        queueRolls({c.roll});
    click(nth(hero == 1 ? Ctl::A1 : Ctl::B1, slot - 1));

    const int regens = hero;
    const int damage = c.damage < 0 ? 0 : c.damage;
    EXPECT_EQ(target.HP, 1000 + regens * target.HPreg - damage);
    EXPECT_EQ(target.MP, 1000 + regens * target.Mpreg - c.targetMP);
    EXPECT_EQ(caster.HP, 1000 + regens * caster.HPreg + c.casterHP);
    EXPECT_EQ(caster.MP, 1000 + regens * caster.Mpreg + c.casterMP);
    const std::string entry = c.damage < 0
                                  ? caster.Name + c.textA
                                  : caster.Name + c.textA + std::to_string(c.damage) + c.textB;
    EXPECT_EQ(newLog(), log + entry);
    if (c.damage >= 0) {
        EXPECT_EQ(s.uron, c.damage);
    }
    EXPECT_EQ(caster.lastSpell, slot);
    EXPECT_EQ(s.hod, 3 - hero);
    EXPECT_EQ(w.caption(Ctl::hodit), "ходит " + target.Name);
    EXPECT_EQ(w.caption(hero == 1 ? Ctl::HarHP2 : Ctl::HarHP1), std::to_string(target.HP));
    EXPECT_EQ(w.caption(hero == 1 ? Ctl::HarMP1 : Ctl::HarMP2), std::to_string(caster.MP));
    EXPECT_EQ(rolls.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArtSpellCast,
    ::testing::Combine(
        ::testing::Values(
            ArtCase{6, -1, 43, 0, -50, 0, " сотворил магию \"Струя воды\" и нанес ",
                    " едениц урона "},
            ArtCase{7, -1, 52, 0, -55, 0, " сотворил магию \"Ледяная глыба\" и нанес ",
                    " едениц урона "},
            ArtCase{8, 0, 52, 0, -150, 0, " сотворил магию \"Сильный удар\" и нанес ",
                    " едениц урона "},  // base 60
            ArtCase{8, 100, 156, 0, -150, 0, " сотворил магию \"Сильный удар\" и нанес ",
                    " едениц урона "},  // base 180
            ArtCase{10, -1, -1, 100, -80, 0,
                    " сотворил магию \"Святое слово\" и востоновил 100 НР ", ""},
            ArtCase{11, -1, -1, -100, 100, 0,
                    " сотворил магию \"Востоновление маны\" и востоновил 100 МР ", ""},
            ArtCase{14, -1, -1, 150, -80, 0, " сотворил магию \"Лечение\" и востановил 150 НР ",
                    ""},
            ArtCase{16, 37, 151, 0, -400, 200, " сотворил магию \"Сжигание маны\" и нанес ",
                    " едениц урона "},  // base 174
            ArtCase{17, -1, 130, 150, -250, 0, " сотворил магию \"Укус вампира\" и нанес ",
                    " едениц урона "},
            ArtCase{18, -1, 348, 0, -250, 0, " сотворил магию \"Взгляд Незелрува\" и нанес ",
                    " едениц урона "},
            ArtCase{19, -1, 348, 0, -400, 0, " сотворил магию \"Магия силы\" и нанес ",
                    " едениц урона "},
            ArtCase{20, -1, 348, 0, -400, 0, " сотворил магию \"Магия концентрации\" и нанес ",
                    " едениц урона "},
            ArtCase{21, -1, 348, 0, -400, 0, " сотворил магию \"Магия ловкости\" и нанес ",
                    " едениц урона "}),
        ::testing::Values(1, 2)));

struct DefenceCase {
    int artifact, bron, roll, damage;
};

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
    EXPECT_EQ(s.p2.HP, 1007 - c.damage);
}

INSTANTIATE_TEST_SUITE_P(Table, ArtSpellDefence,
                         ::testing::Values(DefenceCase{6, 100, -1, 0}, DefenceCase{6, 101, -1, 0},
                                           DefenceCase{7, 110, -1, -6}, DefenceCase{8, 100, 100, 0},
                                           DefenceCase{18, 0, -1, 400},
                                           DefenceCase{19, 99, -1, 3}));  // 1 x 30 x 10 / 100

struct TextCase {
    int hero, slot;
    std::string textA;
};

class RestoreManaText : public ::testing::TestWithParam<TextCase>, public BattleFixture {};

// Only hero 1's second slot spells the verb otherwise.
TEST_P(RestoreManaText, DependsOnHeroAndSlot) {
    const TextCase& c = GetParam();
    s.hero(Hero::of(c.hero)).Art[static_cast<size_t>(c.slot - 1)] = 11;
    start();
    if (c.hero == 2) {
        queueRolls({100});
        click(Ctl::Nogi);
    }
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
                               " сотворил магию \"Востоновление маны\" и востоновил 100 МР "}));

struct GateCase {
    const char* what;
    int art1, art2;  // slot 1 of hero 1 and of hero 2
    int mp, hp;      // hero 1's before the click; its regenerations are 10
    Ctl button;
    bool hero2sTurn;  // hero 1 has attacked first
    bool allowed;
};

class ArtSpellGate : public ::testing::TestWithParam<GateCase>, public BattleFixture {};

// A refused click changes nothing at all: no regeneration, no roll, no entry, the same turn.
TEST_P(ArtSpellGate, RefusedClicksChangeNothing) {
    const GateCase& c = GetParam();
    s.p1.Art[0] = c.art1;
    s.p2.Art[0] = c.art2;
    s.p1.MP = c.mp;
    s.p1.HP = c.hp;
    s.p1.HPreg = s.p1.Mpreg = 10;
    start();
    if (c.hero2sTurn) {
        queueRolls({100});
        click(Ctl::Nogi);
    }
    queueRolls({50});  // a spell that rolls would take it
    const std::string before = snapshot();
    click(c.button);
    if (!c.allowed) {
        EXPECT_EQ(snapshot(), before) << c.what;
        return;
    }
    EXPECT_EQ(s.hod, 2) << c.what;
    EXPECT_EQ(s.p1.MP, 10) << c.what;  // exactly the cost: only the regeneration is left
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArtSpellGate,
    ::testing::Values(
        GateCase{"empty slot", 0, 6, 1000, 1000, Ctl::A1, false, false},
        GateCase{"artifact without a spell", 9, 6, 1000, 1000, Ctl::A1, false, false},
        GateCase{"out of turn", 6, 6, 1000, 1000, Ctl::A1, true, false},
        GateCase{"hero 2's slot in hero 1's turn", 6, 6, 1000, 1000, Ctl::B1, false, false},
        GateCase{"one MP short; regeneration would cover it", 6, 0, 49, 1000, Ctl::A1, false,
                 false},
        GateCase{"exactly the cost", 6, 0, 50, 1000, Ctl::A1, false, true},
        GateCase{"mana burn one MP short", 16, 0, 399, 1000, Ctl::A1, false, false},
        GateCase{"strong blow at cost", 8, 0, 150, 1000, Ctl::A1, false, true},
        GateCase{"restoring mana one HP short", 11, 0, 1000, 99, Ctl::A1, false, false}));

class ArtSpellEnd : public ::testing::Test, public BattleFixture {};

// HP 100 meets the requirement; paying it leaves exactly the regeneration, which counts as
// fallen.
TEST_F(ArtSpellEnd, RestoringManaWithExactly100HpFellsTheCaster) {
    s.p1.Art[0] = 11;
    s.p1.HP = 100;
    start();
    click(Ctl::A1);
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
