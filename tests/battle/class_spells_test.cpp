// class_spells_test.cpp: the class spells' values, costs, effects, log texts and refusals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

struct SpellCase {
    int clas, spell;
    int sila, lovk, konc, atak;  // the caster's
    int bron;                    // the target's
    int roll;                    // queued for the critical strike only; -1 for none
    int value;                   // what the log reports
    int targetLoss, casterGain;  // HP, besides the regeneration
    int cost;
    std::string text, tail;
};

class ClassSpellCast : public ::testing::TestWithParam<std::tuple<SpellCase, int>>,
                       public BattleFixture {};

// Each spell cast by hero 1 on the first turn, and by hero 2 after hero 1 missed once.
TEST_P(ClassSpellCast, ValueEffectAndEntry) {
    const auto& [c, hero] = GetParam();
    chel& caster = s.hero(Hero::of(hero));
    chel& target = s.hero(Hero::of(hero).other());
    caster.Clas = c.clas;
    caster.Sila = c.sila;
    caster.Lovk = c.lovk;
    caster.Konc = c.konc;
    caster.Atak = c.atak;
    target.Bron = c.bron;
    start();
    const std::string log = hero == 2 ? handTurnToHero2() : "";
    if (c.roll >= 0)
        queueRolls({c.roll});
    const Ctl first = hero == 1 ? Ctl::A7 : Ctl::B7;
    click(nth(first, c.spell - 1));

    const int regens = hero;  // hero 2 casts on the second action
    EXPECT_EQ(target.HP, 1000 + regens * target.HPreg - c.targetLoss);
    EXPECT_EQ(caster.HP, 1000 + regens * caster.HPreg + c.casterGain);
    EXPECT_EQ(caster.MP, 1000 + regens * caster.Mpreg - c.cost);
    EXPECT_EQ(target.MP, 1000 + regens * target.Mpreg);
    EXPECT_EQ(s.uron, c.value);
    EXPECT_EQ(newLog(), log + caster.Name + c.text + std::to_string(c.value) + c.tail);
    EXPECT_EQ(caster.lastSpell, 6 + c.spell);
    EXPECT_EQ(s.hod, 3 - hero);
    EXPECT_EQ(w.caption(Ctl::hodit), "ходит " + target.Name);
    EXPECT_EQ(w.caption(hero == 1 ? Ctl::HarHP2 : Ctl::HarHP1), std::to_string(target.HP));
    EXPECT_EQ(w.caption(hero == 1 ? Ctl::HarMP1 : Ctl::HarMP2), std::to_string(caster.MP));
    EXPECT_EQ(rolls.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassSpellCast,
    ::testing::Combine(
        ::testing::Values(
            // 100 + 90 x 90 / 100: the hint's "*3" is not what the spell does
            SpellCase{1, 1, 30, 30, 45, 40, 10, -1, 181, 181, 0, 160,
                      " сотворил магию \"Огненный шар\" и нанес ", " едениц урона "},
            SpellCase{1, 1, 30, 30, 45, 40, 13, -1, 178, 178, 0, 160,
                      " сотворил магию \"Огненный шар\" и нанес ", " едениц урона "},
            SpellCase{2, 1, 38, 37, 15, 40, 20, -1, 130, 130, 0, 115,
                      " сотворил магию \"Комбо удар\" и нанес ", " едениц урона "},
            SpellCase{3, 1, 27, 30, 30, 40, 50, -1, 90, 0, 90, 100,
                      " сотворил магию \"Лечение\" и востановил ", " HP "},
            SpellCase{4, 1, 30, 30, 30, 40, 30, -1, 35, 35, 60, 90,
                      " сотворил магию \"Удaр зверя\" и нанес ", " едениц урона "},
            SpellCase{5, 1, 22, 34, 34, 40, 10, -1, 181, 181, 0, 150,
                      " сотворил магию \"Воздушный кулак\" и нанес ", " едениц урона "},
            SpellCase{6, 1, 50, 30, 30, 40, 20, -1, 160, 160, 0, 180,
                      " сотворил магию \"Атака силой\" и нанес ", " едениц урона "},
            SpellCase{7, 1, 30, 30, 30, 40, 30, -1, 70, 70, 80, 150,
                      " сотворил магию \"Обмен жизнями\" и нанес ", " едениц урона "},
            // the critical strike: one roll, no defence
            SpellCase{2, 2, 30, 30, 30, 40, 50, 0, 20, 20, 0, 120,
                      " сотворил магию \"Критический удар\" и нанес ", " едениц урона "},
            SpellCase{2, 2, 30, 30, 30, 40, 50, 100, 60, 60, 0, 120,
                      " сотворил магию \"Критический удар\" и нанес ", " едениц урона "},
            SpellCase{2, 2, 30, 30, 30, 40, 50, 37, 34, 34, 0, 120,
                      " сотворил магию \"Критический удар\" и нанес ", " едениц урона "},
            SpellCase{6, 2, 50, 30, 30, 40, 20, -1, 270, 270, 0, 220,
                      " сотворил магию \"Смертельный удар\" и нанес ", " едениц урона "},
            SpellCase{7, 2, 30, 30, 30, 40, 10, -1, 81, 81, 0, 100,
                      " сотворил магию \"Атака медведя\" и нанес ", " едениц урона "}),
        ::testing::Values(1, 2)));

struct GateCase {
    const char* what;
    int clas;
    int mp;  // hero 1's MP before the click; its Mpreg is 10
    Ctl button;
    bool hero2sTurn;  // hero 1 has attacked first
    bool allowed;
};

class ClassSpellGate : public ::testing::TestWithParam<GateCase>, public BattleFixture {};

// A refused click changes nothing at all: no regeneration, no roll, no entry, the same turn.
TEST_P(ClassSpellGate, RefusedClicksChangeNothing) {
    const GateCase& c = GetParam();
    s.p1.Clas = c.clas;
    s.p1.MP = c.mp;
    s.p1.Mpreg = 10;
    start();
    if (c.hero2sTurn) {
        queueRolls({100});
        click(Ctl::Nogi);
    }
    queueRolls({50});  // a critical strike would take it
    const std::string before = snapshot();
    click(c.button);
    if (!c.allowed) {
        EXPECT_EQ(snapshot(), before) << c.what;
        return;
    }
    EXPECT_NE(s.hod, c.hero2sTurn ? 2 : 1) << c.what;
    EXPECT_EQ(s.p1.MP, 10) << c.what;  // exactly the cost: only the regeneration is left
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassSpellGate,
    ::testing::Values(GateCase{"fire ball out of turn", 1, 1000, Ctl::A7, true, false},
                      GateCase{"hero 2's button in hero 1's turn", 1, 1000, Ctl::B7, false, false},
                      GateCase{"one MP short; regeneration would cover it", 1, 159, Ctl::A7, false,
                               false},
                      GateCase{"exactly the cost", 1, 160, Ctl::A7, false, true},
                      GateCase{"critical strike one MP short", 2, 119, Ctl::A8, false, false},
                      GateCase{"critical strike at cost", 2, 120, Ctl::A8, false, true},
                      GateCase{"passive: fire weapon", 1, 1000, Ctl::A8, false, false},
                      GateCase{"passive: magic armour", 3, 1000, Ctl::A8, false, false},
                      GateCase{"passive: totem", 4, 1000, Ctl::A8, false, false},
                      GateCase{"passive: wind's help", 5, 1000, Ctl::A8, false, false},
                      GateCase{"no class at all", 0, 1000, Ctl::A7, false, false}));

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
