// melee_test.cpp: the five zone attacks: hits, misses, defence, burn, log and turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "shell/screens.h"
#include "support/battle_fixture.h"
#include "support/case_names.h"

namespace dolmir::testing {
namespace {

// Clicks zone buttons with queued rolls and checks the outcome in the state, the log and the
// window. An attack draws a hit roll first and, only if that does not exceed the zone's chance, a
// damage roll, so the queue order decides what each number means. Both heroes regenerate on every
// action, hit or miss, and the turn then passes. This is why the expected HP and MP carry the
// regeneration as a separate term.
const std::string kTail1 = " едениц урона сжег(ла)";
// Ends in a blank because the next entry is appended straight after it.
const std::string kTail2 = " маны противника ";

// Inputs first, then results. The damage roll adds to a base of 50 percent of atak: roll 0 gives
// half, 50 the full value and 100 one and a half times, before the zone's factor and the defence.
struct HitCase {
    Ctl button;
    int atak, bron, damageRoll;
    int damage, burn;
    std::string hitText;
};

// The numbers are needed in the name because three cases use Golova and GoogleTest requires unique
// names.
std::string caseName(const HitCase& c) {
    return std::string(controlName(c.button)) + "Atak" + numberName(c.atak) + "Bron" +
           numberName(c.bron) + "Roll" + numberName(c.damageRoll);
}
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << caseName(c);
}

class MeleeHit : public ::testing::TestWithParam<HitCase>, public BattleFixture {};

// Hero 1 hits; hero 2 first regenerates, then loses the damage and the burn.
TEST_P(MeleeHit, DamageBurnAndLogEntry) {
    const HitCase& c = GetParam();
    s.p1.Atak = c.atak;
    s.p2.Bron = c.bron;
    start();
    // The 5 is the hit roll, far below the zones' chances; the second number sets the damage.
    queueRolls({5, c.damageRoll});
    click(c.button);
    // First case: 1007 less 48 leaves 959 HP, and 1004 less 9 leaves 995 MP.
    EXPECT_EQ(s.p2.HP, 1000 + 7 - c.damage);
    EXPECT_EQ(s.p2.MP, 1000 + 4 - c.burn);
    EXPECT_EQ(s.p1.HP, 1005);
    EXPECT_EQ(s.uron, c.damage);
    EXPECT_EQ(newLog(), "Player1" + c.hitText + std::to_string(c.damage) + kTail1 +
                            std::to_string(c.burn) + kTail2);
    EXPECT_EQ(w.caption(Ctl::HarHP2), std::to_string(s.p2.HP));
    EXPECT_EQ(w.caption(Ctl::HarMP2), std::to_string(s.p2.MP));
    // The maximum was fixed at 1000 by start(), so HP above that, such as 1007 after a blow of 0,
    // shows as a full gauge.
    EXPECT_EQ(w.gaugeProgress(Ctl::CGauge3), std::min(s.p2.HP, 1000));
    EXPECT_EQ(rolls.pending(), 0u);
}

// The burn depends on the zone as well as the damage: 48 to the head and 90 to the chest both burn
// 9. Defence is a percentage without a ceiling: 100 leaves 0, and 110 turns the blow into -8, so
// hero 2 ends at 1015 HP and 1005 MP.
INSTANTIATE_TEST_SUITE_P(
    Table, MeleeHit,
    ::testing::Values(
        HitCase{Ctl::Golova, 40, 10, 50, 48, 9, " ударил(а) в челюсть и нанес(ла) "},  // raw 54
        HitCase{Ctl::Grud, 40, 0, 100, 90, 9, " ударил(а) в грудь и нанес(ла) "},
        HitCase{Ctl::Zivot, 20, 0, 50, 22, 1, " ударил(а) в живот и нанес(ла) "},
        HitCase{Ctl::Ruki, 40, 0, 0, 20, 2,
                " ударил(а) по рукам и нанес(ла) "},  // 20 burns 2, not 3
        HitCase{Ctl::Nogi, 10, 0, 50, 5, 0, " ударил(а) по ногам и нанес(ла) "},  // raw 5, not 6
        HitCase{Ctl::Golova, 40, 100, 100, 0, 0, " ударил(а) в челюсть и нанес(ла) "},
        HitCase{Ctl::Golova, 40, 110, 100, -8, -1, " ударил(а) в челюсть и нанес(ла) "}),
    [](const auto& info) { return caseName(info.param); });

struct MissCase {
    Ctl button;
    int chance;  // hero 1's chance on the zone with Toch 100 and no evasion
    std::string missText;
};

std::string caseName(const MissCase& c) {
    return std::string(controlName(c.button));
}
void PrintTo(const MissCase& c, std::ostream* os) {
    *os << caseName(c);
}

class MeleeMiss : public ::testing::TestWithParam<MissCase>, public BattleFixture {};

// A roll equal to the chance still hits; one above misses, draws no damage roll and changes
// nothing but the regeneration. Only the head's miss text keeps a blank after the name.
TEST_P(MeleeMiss, OneAboveTheChanceMisses) {
    const MissCase& c = GetParam();
    start();
    queueRolls({c.chance + 1, 77});
    click(c.button);
    EXPECT_EQ(newLog(), "Player1" + c.missText);
    EXPECT_EQ(s.p2.HP, 1007);
    EXPECT_EQ(s.p2.MP, 1004);
    EXPECT_EQ(s.p1.HP, 1005);
    EXPECT_EQ(s.p1.MP, 1003);
    EXPECT_EQ(rolls.pending(), 1u);  // no damage roll after a miss
    // Drops the unused 77. Left in the queue it would become hero 2's hit roll and miss on the
    // head, where the chance is 73.
    rolls.roll();

    queueRolls({c.chance, 0});
    click(c.button);  // hero 2's turn now, hitting hero 1 on the same zone
    EXPECT_EQ(rolls.pending(), 0u);
    // Regeneration alone would bring hero 1 to 1010 after two actions, so anything lower proves
    // that the blow landed.
    EXPECT_LT(s.p1.HP, 1010);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeleeMiss,
    ::testing::Values(MissCase{Ctl::Golova, 73, " ударил(а) в челюсть но не попал(а) "},
                      MissCase{Ctl::Grud, 73, "ударил(а) в грудь но не попал(а) "},
                      MissCase{Ctl::Zivot, 81, "ударил(а) в живот но не попал(а) "},
                      MissCase{Ctl::Ruki, 81, "ударил(а) по рукам но не попал(а) "},
                      MissCase{Ctl::Nogi, 95, "ударил(а) по ногам но не попал(а) "}),
    [](const auto& info) { return caseName(info.param); });

class MeleeTurn : public ::testing::Test, public BattleFixture {};

TEST_F(MeleeTurn, PassesToTheOtherHeroWithItsTables) {
    s.p1.Toch = 60;
    s.p2.Toch = 200;
    s.p2.Atak = 20;
    // Stands for the class spell on A7; a zone attack must clear it even when it misses.
    s.p1.lastSpell = 7;
    start();
    EXPECT_EQ(w.caption(Ctl::ProcentNogi), "59%");
    queueRolls({100});
    click(Ctl::Nogi);
    EXPECT_EQ(s.hod, 2);
    EXPECT_EQ(s.p1.lastSpell, 0);
    EXPECT_EQ(w.caption(Ctl::hodit),
              "ходит "
              "Player2");
    // With Toch 200 each zone stops at 95, so a roll of 100 still misses.
    const char* chances[] = {"95%", "95%", "95%", "95%", "95%"};
    // Hero 2's Atak of 20 gives 10 to 30 before the zone's factor, as the arms show; the chest's
    // factor of 1.5 makes that 15-45.
    const char* ranges[] = {"13-40", "15-45", "11-32", "10-30", "5-18"};
    for (int z = 0; z < kZones; ++z) {
        EXPECT_EQ(w.caption(kChanceLabels[z]), chances[z]);
        EXPECT_EQ(w.caption(kDamageLabels[z]), ranges[z]);
    }

    queueRolls({100});
    click(Ctl::Golova);
    EXPECT_EQ(s.hod, 1);
    EXPECT_EQ(w.caption(Ctl::hodit),
              "ходит "
              "Player1");
    // Hero 1's own figures return with its turn, here the lower chance that comes from Toch 60.
    EXPECT_EQ(w.caption(Ctl::ProcentGolova), "33%");
    EXPECT_EQ(w.caption(Ctl::AtakaGolova), "27-80");
    EXPECT_EQ(newLog(),
              "Player1"
              "ударил(а) по ногам но не попал(а) "
              "Player2"
              " ударил(а) в челюсть но не попал(а) ");
}

TEST_F(MeleeTurn, BothHeroesRegenerateWithoutBound) {
    start();
    for (int i = 0; i < 4; ++i) {
        // A roll of 100 misses, so regeneration is the only change to HP and MP.
        queueRolls({100});
        click(Ctl::Nogi);
    }
    // Four actions, two by each hero, yet both regenerate four times: hero 1 gains 20 HP and hero
    // 2 gains 28.
    EXPECT_EQ(s.p1.HP, 1000 + 4 * 5);
    EXPECT_EQ(s.p1.MP, 1000 + 4 * 3);
    EXPECT_EQ(s.p2.HP, 1000 + 4 * 7);
    EXPECT_EQ(s.p2.MP, 1000 + 4 * 4);
    EXPECT_EQ(w.caption(Ctl::HarHP2), "1028");
    EXPECT_EQ(w.gaugeProgress(Ctl::CGauge1), 1000);  // the gauge stops at its maximum
}

}  // namespace
}  // namespace dolmir::testing
