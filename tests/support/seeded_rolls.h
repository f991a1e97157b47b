// seeded_rolls.h: the game's own kind of random source without the clock, counting its draws,
// so that two games can draw alike and a test can see how many rolls an action took.
#pragma once

#include <cstdint>
#include <random>

#include "game/rolls.h"

namespace dolmir {

struct SeededRolls : RollSource {
    explicit SeededRolls(std::uint32_t seed) : gen(seed) {}
    void reseedFromClock() override {}
    int roll() override {
        ++drawn;
        return static_cast<int>(gen() % 101u);
    }
    std::mt19937 gen;
    int drawn = 0;
};

}  // namespace dolmir
