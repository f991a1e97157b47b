// zones_test.cpp: the zone tables and the arithmetic of melee damage and mana burn.
#include "battle/zones.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <string>

#include "game/battle_math.h"
#include "game/game_state.h"
#include "narration/narrator.h"
#include "support/case_names.h"

namespace dolmir {
namespace {

using testing::numberName;

// The tables as a battle's start fills them, and their texts as the battle screen shows them.
void fillTables(GameState& s) {
    FillZoneTables(s);
    Narrator(s).battleStarted();
}

std::string zoneName(Zone z) {
    static const char* const names[kZones] = {"Head", "Chest", "Belly", "Arms", "Legs"};
    return names[zoneIndex(z)];
}

struct ChanceCase {
    int toch, uclon;
    std::array<int, kZones> chance;  // head, chest, belly, arms, legs
};

std::string caseName(const ChanceCase& c) {
    return "Toch" + numberName(c.toch) + "Uclon" + numberName(c.uclon);
}
void PrintTo(const ChanceCase& c, std::ostream* os) {
    *os << caseName(c);
}

// Hero 1 attacks with `toch` against hero 2's `uclon`; hero 2 attacks hero 1 with fixed values
// so that a swapped index or a swapped defender shows.
class ZoneChances : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(ZoneChances, ClampedBetween5And95WithTheirTexts) {
    const ChanceCase& c = GetParam();
    GameState s;
    s.p1.Toch = c.toch;
    s.p2.Uclon = c.uclon;
    s.p2.Toch = 90;
    s.p1.Uclon = 10;
    fillTables(s);
    const std::array<int, kZones> hero2 = {53, 53, 61, 61, 79};
    for (int z = 0; z < kZones; ++z) {
        EXPECT_EQ(s.zoneChance[z][0], c.chance[z]) << "zone " << z;
        EXPECT_EQ(s.zoneChanceText[z][0], std::to_string(c.chance[z]) + "%") << "zone " << z;
        EXPECT_EQ(s.zoneChance[z][1], hero2[z]) << "zone " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneChances,
    ::testing::Values(ChanceCase{40, 20, {5, 5, 5, 5, 19}},  // 40 - 1 - 20 on the legs
                      ChanceCase{60, 10, {23, 23, 31, 31, 49}},
                      ChanceCase{227, 0, {95, 95, 95, 95, 95}},  // 200 on head: held at 95
                      ChanceCase{0, 49, {5, 5, 5, 5, 5}},        // -50 on the legs: raised to 5
                      ChanceCase{122, 0, {95, 95, 95, 95, 95}},  // exactly 95 on head
                      ChanceCase{33, 1, {5, 5, 13, 13, 31}}),    // exactly 5 on head
    [](const auto& info) { return caseName(info.param); });

struct RangeCase {
    int atak;
    std::array<const char*, kZones> ranges;
};

std::string caseName(const RangeCase& c) {
    return "Atak" + numberName(c.atak);
}
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << caseName(c);
}

class ZoneRanges : public ::testing::TestWithParam<RangeCase> {};

// 2.025, 1.65 and 0.3 are stored just below their decimals, so their whole products drop by
// one (40 x 2.025 shows 80, 20 x 1.65 shows 32, 20 x 0.3 shows 5); double arithmetic would
// round them back up.
TEST_P(ZoneRanges, FollowTheStoredFactors) {
    const RangeCase& c = GetParam();
    GameState s;
    s.p2.Atak = c.atak;
    fillTables(s);
    for (int z = 0; z < kZones; ++z) {
        EXPECT_EQ(s.zoneDamageText[z][1], c.ranges[z]) << "zone " << z;
        EXPECT_EQ(s.zoneDamageText[z][0], "0-0") << "zone " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneRanges,
    ::testing::Values(RangeCase{40, {"27-80", "30-90", "22-65", "20-60", "11-36"}},
                      RangeCase{10, {"6-20", "7-22", "5-16", "5-15", "2-9"}},
                      RangeCase{20, {"13-40", "15-45", "11-32", "10-30", "5-18"}},
                      RangeCase{1, {"0-2", "0-2", "0-1", "0-1", "0-0"}}),
    [](const auto& info) { return caseName(info.param); });

struct DamageCase {
    Zone zone;
    int atak, roll, raw;
};

std::string caseName(const DamageCase& c) {
    return zoneName(c.zone) + "Atak" + numberName(c.atak) + "Roll" + numberName(c.roll);
}
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << caseName(c);
}

class RawDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RawDamage, ExtendedPrecisionLeftToRight) {
    const DamageCase& c = GetParam();
    EXPECT_EQ(RawZoneDamage(c.zone, c.atak, c.roll), c.raw);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RawDamage,
    ::testing::Values(DamageCase{Zone::Head, 40, 50, 54}, DamageCase{Zone::Head, 100, 100, 202},
                      DamageCase{Zone::Chest, 40, 100, 90}, DamageCase{Zone::Chest, 33, 17, 33},
                      DamageCase{Zone::Belly, 20, 50, 22}, DamageCase{Zone::Belly, 45, 63, 55},
                      DamageCase{Zone::Arms, 40, 0, 20}, DamageCase{Zone::Arms, 45, 37, 39},
                      // 0.6 sits below its decimal: whole results come out one less
                      DamageCase{Zone::Legs, 10, 50, 5}, DamageCase{Zone::Legs, 5, 50, 2},
                      DamageCase{Zone::Legs, 40, 0, 11}, DamageCase{Zone::Legs, 8, 75, 5}),
    [](const auto& info) { return caseName(info.param); });

struct BurnCase {
    Zone zone;
    int damage, burn;
};

std::string caseName(const BurnCase& c) {
    return zoneName(c.zone) + "Damage" + numberName(c.damage);
}
void PrintTo(const BurnCase& c, std::ostream* os) {
    *os << caseName(c);
}

class Burn : public ::testing::TestWithParam<BurnCase> {};

TEST_P(Burn, TruncatedProductOfTheStoredFactor) {
    EXPECT_EQ(ZoneBurn(GetParam().zone, GetParam().damage), GetParam().burn);
}

INSTANTIATE_TEST_SUITE_P(Table, Burn,
                         ::testing::Values(BurnCase{Zone::Head, 48, 9},
                                           BurnCase{Zone::Chest, 90, 9},
                                           BurnCase{Zone::Belly, 40, 2},
                                           BurnCase{Zone::Arms, 20, 2},  // 0.15 is just below
                                           BurnCase{Zone::Arms, 21, 3},
                                           BurnCase{Zone::Legs, 500, 0}),
                         [](const auto& info) { return caseName(info.param); });

TEST(Burn, TheSameForEveryDamageAsTheProductOfTheStoredFactor) {
    // Small burns are looked up; every damage, negative ones and those past the lookup too,
    // burns what the long double product truncated gives.
    for (int z = 0; z < kZones; ++z) {
        const Zone zone = static_cast<Zone>(z);
        const long double factor = zoneRow(zone).burn;
        for (int damage = -300; damage <= 10000; ++damage)
            ASSERT_EQ(ZoneBurn(zone, damage), truncToInt(damage * factor))
                << zoneName(zone) << " damage " << damage;
        for (int damage : {INT_MAX, INT_MAX - 19, INT_MIN, 1 << 30})
            EXPECT_EQ(ZoneBurn(zone, damage), truncToInt(damage * factor))
                << zoneName(zone) << " damage " << damage;
    }
}

}  // namespace
}  // namespace dolmir
