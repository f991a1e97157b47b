// soak_test.cpp: many seeded games of random clicks and nicknames, checking after every click
// what must always hold, and that the game's own record plays back to the same game; a failure
// prints its seed and the game as a dolmir-replay script.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "game/state_dump.h"
#include "memory_target.h"
#include "script_runner.h"
#include "support/random_play.h"

namespace dolmir {
namespace {

TEST(Soak, RandomPlayKeepsTheGameSound) {
    constexpr int kClicks = 200'000;
    constexpr int kPerProcess = 4'000;  // a fresh process now and then, as players restart
    std::uint32_t seed = 20261216;
    int played = 0;
    int battles = 0;
    int melee = 0;
    while (played < kClicks) {
        testing::RandomPlayer soak(seed);
        const std::string fault = soak.play(kPerProcess);
        ASSERT_TRUE(fault.empty())
            << "seed " << seed << ": " << fault << "\nreplay with dolmir-replay:\n"
            << soak.script();
        // The record, written as the window writes it, whatever names, Esc, close and
        // clicks in the computer's pause it met, makes the same game again.
        MemoryTarget replay;
        std::istringstream record(soak.record());
        std::ostringstream out, err;
        ASSERT_EQ(runScript(record, out, err, replay), 0)
            << "seed " << seed << ": " << err.str() << "\nthe record:\n"
            << soak.record();
        ASSERT_EQ(dumpState(replay.state()), dumpState(soak.state())) << "seed " << seed;
        ASSERT_TRUE(replay.state().log == soak.state().log) << "seed " << seed;
        played += soak.done();
        battles += soak.battles;
        melee += soak.meleeClicks;
        ++seed;
    }
    // Random clicks must reach the battle often, or the checks above prove little.
    EXPECT_GT(battles, 100);
    EXPECT_GT(melee, 1000);
    std::cout << "soak: " << played << " clicks, " << battles << " battles, " << melee
              << " melee attacks\n";
}

}  // namespace
}  // namespace dolmir
