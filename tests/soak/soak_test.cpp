// soak_test.cpp: many seeded games of random clicks and nicknames, checking after every click
// what must always hold, and that the game's own record plays back to the same game; a failure
// prints its seed and the game as a dolmir-replay script.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "game/state_dump.h"
#include "script/memory_target.h"
#include "script/script_runner.h"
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
    int laterSeeds = 0;
    while (played < kClicks) {
        // Every other process draws a seed of the computer's choices for each game, as the
        // game does; the others play as dolmir-replay and the tests do, without.
        testing::RandomPlayer soak(seed, seed % 2 == 1);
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
        ASSERT_EQ(replay.state().computerSeed, soak.state().computerSeed) << "seed " << seed;
        // The seeds of the games after a process's first, each on a line of its own.
        const std::string written = soak.record();
        for (size_t at = written.find("\ncomputer seed "); at != std::string::npos;
             at = written.find("\ncomputer seed ", at + 1))
            ++laterSeeds;
        played += soak.done();
        battles += soak.battles;
        melee += soak.meleeClicks;
        ++seed;
    }
    // Random clicks must reach the battle often, or the checks above prove little.
    EXPECT_GT(battles, 100);
    EXPECT_GT(melee, 1000);
    EXPECT_GT(laterSeeds, 100);
    std::cout << "soak: " << played << " clicks, " << battles << " battles, " << melee
              << " melee attacks, " << laterSeeds << " seeds of later games\n";
}

}  // namespace
}  // namespace dolmir
