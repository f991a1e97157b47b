// spell_cast_test.cpp: every class and artifact spell cast by either hero: value, costs, effects,
// log entry and turn.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

const std::string kHurt = " едениц урона ";

struct CastCase {
    const char* name;
    int artifact;     // in the caster's slot; 0 for a class spell
    int clas, spell;  // the caster's class and, for a class spell, its button: 1 or 2
    Primaries caster;
    int bron;  // the target's
    int roll;  // queued for the spells that draw one; -1 for none
    // The number the entry reports and uron holds; none where the entry states a fixed amount.
    std::optional<int> value;
    int targetHP, targetMP;  // what the target loses besides the regeneration
    int casterHP, casterMP;  // the caster's changes besides the regeneration
    std::string textA, textB;
};

void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.name << " (Sila " << c.caster.sila << ", Konc " << c.caster.konc << ", Lovk "
        << c.caster.lovk << ", Atak " << c.caster.atak << " against Bron " << c.bron << ")";
}

// An artifact spell against Bron 13; `damage` is none for the heals, whose texts state the amount.
CastCase art(const char* name, int artifact, Primaries caster, int roll, std::optional<int> damage,
             int casterHP, int casterMP, int targetMP, std::string textA, std::string textB = "") {
    return {name,   artifact,           1,        0,        caster,   13,    roll,
            damage, damage.value_or(0), targetMP, casterHP, casterMP, textA, textB};
}

// A class spell; a heal counts its value in `casterGain`.
CastCase spell(const char* name, int clas, int spell, Primaries caster, int bron, int roll,
               int value, int targetLoss, int casterGain, int cost, std::string text,
               std::string tail) {
    return {name,  0,          clas, spell,      caster, bron, roll,
            value, targetLoss, 0,    casterGain, -cost,  text, tail};
}

// The worked examples of the rules, with the casters they were worked for.
constexpr Primaries kAllForty{.sila = 40, .konc = 40, .lovk = 40, .atak = 40};
constexpr Primaries kAllThirty{.sila = 30, .konc = 30, .lovk = 30, .atak = 40};

const CastCase kCasts[] = {
    // Artifact spells. Those that read no characteristic are cast by the caster whose
    // characteristics are all apart, so that one that starts reading one shows.
    art("Art6WaterJet", 6, kCasterApart, -1, 43, 0, -50, 0,
        " сотворил магию \"Струя воды\" и нанес ", kHurt),
    art("Art7IceBlock", 7, kCasterApart, -1, 52, 0, -55, 0,
        " сотворил магию \"Ледяная глыба\" и нанес ", kHurt),
    art("Art8StrongBlowRoll0", 8, kAllForty, 0, 52, 0, -150, 0,
        " сотворил магию \"Сильный удар\" и нанес ", kHurt),  // base 60
    art("Art8StrongBlowRoll100", 8, kAllForty, 100, 156, 0, -150, 0,
        " сотворил магию \"Сильный удар\" и нанес ", kHurt),  // base 180
    art("Art8StrongBlowApart", 8, kCasterApart, 37, 135, 0, -150, 0,
        " сотворил магию \"Сильный удар\" и нанес ", kHurt),  // base 87 x 60 x 3 / 100 = 156
    art("Art10HolyWord", 10, kCasterApart, -1, std::nullopt, 100, -80, 0,
        " сотворил магию \"Святое слово\" и востоновил 100 НР "),
    art("Art11RestoreMana", 11, kCasterApart, -1, std::nullopt, -100, 100, 0,
        " сотворил магию \"Востоновление маны\" и востоновил 100 МР "),
    art("Art14Healing", 14, kCasterApart, -1, std::nullopt, 150, -80, 0,
        " сотворил магию \"Лечение\" и востановил 150 НР "),
    art("Art16ManaBurnAllForty", 16, kAllForty, 37, 151, 0, -400, 200,
        " сотворил магию \"Сжигание маны\" и нанес ", kHurt),  // base 174
    art("Art16ManaBurnApart", 16, kCasterApart, 37, 227, 0, -400, 200,
        " сотворил магию \"Сжигание маны\" и нанес ", kHurt),  // base 87 x 60 x 5 / 100 = 261
    art("Art17VampireBite", 17, kCasterApart, -1, 130, 150, -250, 0,
        " сотворил магию \"Укус вампира\" и нанес ", kHurt),
    art("Art18NezelruvGaze", 18, kCasterApart, -1, 348, 0, -250, 0,
        " сотворил магию \"Взгляд Незелрува\" и нанес ", kHurt),
    art("Art19StrengthMagicAllForty", 19, kAllForty, -1, 348, 0, -400, 0,
        " сотворил магию \"Магия силы\" и нанес ", kHurt),
    art("Art19StrengthMagicApart", 19, kCasterApart, -1, 356, 0, -400, 0,
        " сотворил магию \"Магия силы\" и нанес ", kHurt),  // 87 x 41 x 10 / 100
    art("Art20ConcentrationMagicAllForty", 20, kAllForty, -1, 348, 0, -400, 0,
        " сотворил магию \"Магия концентрации\" и нанес ", kHurt),
    art("Art20ConcentrationMagicApart", 20, kCasterApart, -1, 408, 0, -400, 0,
        " сотворил магию \"Магия концентрации\" и нанес ", kHurt),  // 87 x 47 x 10 / 100
    art("Art21AgilityMagicAllForty", 21, kAllForty, -1, 348, 0, -400, 0,
        " сотворил магию \"Магия ловкости\" и нанес ", kHurt),
    art("Art21AgilityMagicApart", 21, kCasterApart, -1, 461, 0, -400, 0,
        " сотворил магию \"Магия ловкости\" и нанес ", kHurt),  // 87 x 53 x 10 / 100

    // Class spells. 100 + 90 x 90 / 100: the hint's "*3" is not what the fire ball does.
    spell("Class1Spell1FireBallBron10", 1, 1, {.sila = 30, .konc = 45, .lovk = 30, .atak = 40}, 10,
          -1, 181, 181, 0, 160, " сотворил магию \"Огненный шар\" и нанес ", kHurt),
    spell("Class1Spell1FireBallBron13", 1, 1, {.sila = 30, .konc = 45, .lovk = 30, .atak = 40}, 13,
          -1, 178, 178, 0, 160, " сотворил магию \"Огненный шар\" и нанес ", kHurt),
    spell("Class1Spell1FireBallApart", 1, 1, kCasterApart, 13, -1, 181, 181, 0, 160,
          " сотворил магию \"Огненный шар\" и нанес ", kHurt),  // 100 + 87 x 94 / 100
    spell("Class2Spell1ComboStrike", 2, 1, {.sila = 38, .konc = 15, .lovk = 37, .atak = 40}, 20, -1,
          130, 130, 0, 115, " сотворил магию \"Комбо удар\" и нанес ", kHurt),
    spell("Class2Spell1ComboStrikeApart", 2, 1, kCasterApart, 13, -1, 151, 151, 0, 115,
          " сотворил магию \"Комбо удар\" и нанес ", kHurt),  // 70 + 87 x 94 / 100
    spell("Class3Spell1Heal", 3, 1, {.sila = 27, .konc = 30, .lovk = 30, .atak = 40}, 50, -1, 90, 0,
          90, 100, " сотворил магию \"Лечение\" и востановил ", " HP "),
    spell("Class3Spell1HealApart", 3, 1, kCasterApart, 13, -1, 111, 0, 111, 100,
          " сотворил магию \"Лечение\" и востановил ", " HP "),  // 61.5 + 50 truncated
    spell("Class4Spell1BeastStrike", 4, 1, kCasterApart, 30, -1, 35, 35, 60, 90,
          " сотворил магию \"Удaр зверя\" и нанес ", kHurt),
    spell("Class5Spell1AirFist", 5, 1, {.sila = 22, .konc = 34, .lovk = 34, .atak = 40}, 10, -1,
          181, 181, 0, 150, " сотворил магию \"Воздушный кулак\" и нанес ", kHurt),
    spell("Class5Spell1AirFistApart", 5, 1, kCasterApart, 13, -1, 222, 222, 0, 150,
          " сотворил магию \"Воздушный кулак\" и нанес ", kHurt),  // 100 + 87 x 141 / 100
    spell("Class6Spell1StrengthAttack", 6, 1, {.sila = 50, .konc = 30, .lovk = 30, .atak = 40}, 20,
          -1, 160, 160, 0, 180, " сотворил магию \"Атака силой\" и нанес ", kHurt),
    spell("Class6Spell1StrengthAttackApart", 6, 1, kCasterApart, 13, -1, 142, 142, 0, 180,
          " сотворил магию \"Атака силой\" и нанес ", kHurt),  // 87 x 164 / 100
    spell("Class7Spell1LifeSwap", 7, 1, kCasterApart, 30, -1, 70, 70, 80, 150,
          " сотворил магию \"Обмен жизнями\" и нанес ", kHurt),
    // The critical strike: one roll, no defence.
    spell("Class2Spell2CriticalStrikeRoll0", 2, 2, kAllThirty, 50, 0, 20, 20, 0, 120,
          " сотворил магию \"Критический удар\" и нанес ", kHurt),
    spell("Class2Spell2CriticalStrikeRoll100", 2, 2, kAllThirty, 50, 100, 60, 60, 0, 120,
          " сотворил магию \"Критический удар\" и нанес ", kHurt),
    spell("Class2Spell2CriticalStrikeRoll37", 2, 2, kAllThirty, 50, 37, 34, 34, 0, 120,
          " сотворил магию \"Критический удар\" и нанес ", kHurt),
    spell("Class2Spell2CriticalStrikeApart", 2, 2, kCasterApart, 13, 37, 52, 52, 0, 120,
          " сотворил магию \"Критический удар\" и нанес ", kHurt),  // 87 x 60 / 100
    spell("Class6Spell2DeathBlow", 6, 2, {.sila = 50, .konc = 30, .lovk = 30, .atak = 40}, 20, -1,
          270, 270, 0, 220, " сотворил магию \"Смертельный удар\" и нанес ", kHurt),
    spell("Class6Spell2DeathBlowApart", 6, 2, kCasterApart, 13, -1, 257, 257, 0, 220,
          " сотворил магию \"Смертельный удар\" и нанес ", kHurt),  // 150 + 87 x 41 x 3 / 100
    spell("Class7Spell2BearAttack", 7, 2, kAllThirty, 10, -1, 81, 81, 0, 100,
          " сотворил магию \"Атака медведя\" и нанес ", kHurt),
    spell("Class7Spell2BearAttackApart", 7, 2, kCasterApart, 13, -1, 122, 122, 0, 100,
          " сотворил магию \"Атака медведя\" и нанес ", kHurt),  // 87 x 141 / 100
};

class SpellCast : public ::testing::TestWithParam<std::tuple<CastCase, int>>,
                  public BattleFixture {};

// Hero 1 casts on the first turn, hero 2 after hero 1 missed once; an artifact sits in slot 1
// of hero 1 and slot 4 of hero 2. The target's characteristics are apart from the caster's.
TEST_P(SpellCast, ValueCostsEffectsEntryAndTurn) {
    const auto& [c, hero] = GetParam();
    chel& caster = s.hero(Hero::of(hero));
    chel& target = s.hero(Hero::of(hero).other());
    const bool fromSlot = c.artifact != 0;
    const int slot = hero == 1 ? 1 : 4;
    if (fromSlot)
        caster.Art[static_cast<size_t>(slot - 1)] = c.artifact;
    caster.Clas = c.clas;
    setPrimaries(caster, c.caster);
    setPrimaries(target, kTargetApart);
    target.Bron = c.bron;
    start();
    const std::string log = hero == 2 ? handTurnToHero2() : "";
    if (c.roll >= 0)
        queueRolls({c.roll});
    click(fromSlot ? nth(hero == 1 ? Ctl::A1 : Ctl::B1, slot - 1)
                   : nth(hero == 1 ? Ctl::A7 : Ctl::B7, c.spell - 1));

    const int regens = hero;  // hero 2 casts on the battle's second action
    EXPECT_EQ(target.HP, 1000 + regens * target.HPreg - c.targetHP);
    EXPECT_EQ(target.MP, 1000 + regens * target.Mpreg - c.targetMP);
    EXPECT_EQ(caster.HP, 1000 + regens * caster.HPreg + c.casterHP);
    EXPECT_EQ(caster.MP, 1000 + regens * caster.Mpreg + c.casterMP);
    const std::string number = c.value ? std::to_string(*c.value) : "";
    EXPECT_EQ(newLog(), log + caster.Name + c.textA + number + c.textB);
    if (c.value) {
        EXPECT_EQ(s.uron, *c.value);
    }
    EXPECT_EQ(caster.lastSpell, fromSlot ? slot : 6 + c.spell);
    EXPECT_EQ(s.hod, 3 - hero);
    EXPECT_EQ(w.caption(Ctl::hodit), "ходит " + target.Name);
    EXPECT_EQ(w.caption(Ctl::HarHP1), std::to_string(s.p1.HP));
    EXPECT_EQ(w.caption(Ctl::HarHP2), std::to_string(s.p2.HP));
    EXPECT_EQ(w.caption(Ctl::HarMP1), std::to_string(s.p1.MP));
    EXPECT_EQ(w.caption(Ctl::HarMP2), std::to_string(s.p2.MP));
    EXPECT_EQ(rolls.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, SpellCast,
                         ::testing::Combine(::testing::ValuesIn(kCasts), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_Hero" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace dolmir::testing
