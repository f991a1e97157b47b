// odds.h: what the computer weighs battle actions by: a blow's chance to land, rolls held still.
#pragma once

#include "game/hero.h"
#include "game/rolls.h"
#include "game/rules_state.h"

namespace dolmir {

// The battle's rolls run from the lowest to the highest, each as likely.
inline constexpr int kLowestRoll = 0;
inline constexpr int kMiddleRoll = 50;
inline constexpr int kHighestRoll = 100;
inline constexpr int kRollValues = kHighestRoll - kLowestRoll + 1;

// Rolls held at one value: a damage that grows with the roll, at that point of its range; at
// the middle roll, its mean.
class FixedRolls : public RollSource {
  public:
    explicit FixedRolls(int roll) : roll_(roll) {}
    void reseedFromClock() override {}
    int roll() override { return roll_; }

  private:
    int roll_;
};

// The chance that the hero's melee blow on the zone lands: a hit is a roll at or under the
// zone's chance.
inline double meleeHitChance(const RulesState& s, Hero attacker, int zone) {
    return (s.zoneChance[zone][attacker.index()] + 1) / static_cast<double>(kRollValues);
}

}  // namespace dolmir
