// agreement_test.cpp: the real window and the in-memory window show the same game: a long
// random game is played on both and everything they print is compared.
#include <gtest/gtest.h>

#include <sstream>

#include "memory_target.h"
#include "qt/in_folder.h"
#include "qt_target.h"
#include "script_runner.h"
#include "support/random_play.h"

namespace dolmir {
namespace {

// The random player's game, with every visible control and the whole state printed now and
// then, so that a difference shows near where it arose.
std::string scriptWithChecks(std::uint32_t seed, int clicks) {
    testing::RandomPlayer player(seed);
    player.play(clicks);
    std::istringstream game(player.script());
    std::string out, line;
    for (int n = 1; std::getline(game, line); ++n) {
        out += line + "\n";
        if (n % 150 == 0)
            out += "dump\nstate\n";
    }
    return out + "dump\nstate\n";
}

std::string play(ReplayTarget& target, const std::string& script, int& status) {
    std::istringstream in(script);
    std::ostringstream out, err;
    status = runScript(in, out, err, target);
    return out.str() + err.str();
}

TEST(QtWindow, ShowsTheSameGameAsTheInMemoryWindow) {
    InFolder here({"mag.bmp", "Var.bmp"});
    for (std::uint32_t seed : {20261216u, 77u}) {
        const std::string script = scriptWithChecks(seed, 3000);
        int qtStatus = -1, memoryStatus = -1;
        QtTarget real;
        MemoryTarget memory;
        const std::string shown = play(real, script, qtStatus);
        const std::string expected = play(memory, script, memoryStatus);
        EXPECT_EQ(qtStatus, 0);
        EXPECT_EQ(memoryStatus, 0);
        ASSERT_EQ(shown, expected) << "seed " << seed;
    }
}

}  // namespace
}  // namespace dolmir
