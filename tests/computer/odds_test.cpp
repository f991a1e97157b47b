// odds_test.cpp: the chance the computer reckons a blow lands with, against the rules' own melee.
#include "computer/odds.h"

#include <gtest/gtest.h>

#include "battle/melee.h"
#include "battle/zones.h"
#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

// How many of the 101 first rolls 0..100 make the rules' melee land: a landing blow draws its
// damage roll after it, a miss draws none.
int landingRolls(const RulesState& start, Zone zone) {
    int landed = 0;
    for (int r = 0; r <= 100; ++r) {
        RulesState s = start;
        ScriptedRolls rolls;
        rolls.queue(r);
        rolls.queue(50);
        Melee(s, zone, rolls, untold());
        landed += rolls.pending() == 0;
    }
    return landed;
}

TEST(Odds, TheComputerReckonsABlowToLandAsOftenAsTheRulesLandIt) {
    BattleFixture f;
    f.start();
    // Every other zone and the other hero at a chance of their own, so that a chance read from
    // the wrong one shows.
    for (int z = 0; z < kZones; ++z) f.s.zoneChance[z][0] = f.s.zoneChance[z][1] = 40;
    for (Hero a : kBothHeroes) {
        for (int z = 0; z < kZones; ++z) {
            for (int chance : {5, 17, 64, 95}) {
                RulesState s = f.s;
                s.hod = a.number();
                s.zoneChance[z][a.index()] = chance;
                EXPECT_DOUBLE_EQ(meleeHitChance(s, a, z),
                                 landingRolls(s, static_cast<Zone>(z)) / 101.0)
                    << "hero " << a.number() << " zone " << z << " chance " << chance;
            }
        }
    }
}

}  // namespace
}  // namespace dolmir::testing
