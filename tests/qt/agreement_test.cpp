// agreement_test.cpp: the real window and the in-memory window show the same game: a long
// random game is played on both and everything they print is compared.
#include <gtest/gtest.h>

#include <sstream>

#include "qt/in_folder.h"
#include "qt_target.h"
#include "script/memory_target.h"
#include "script/script_runner.h"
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

// A whole game with names at and over the boxes' limit: the script is taken down as the game is
// played on the in-memory window, with a look at everything after each battle click.
std::string longNameGame(const std::string& name1, const std::string& name2) {
    MemoryTarget memory;
    int status = 0;
    std::string script = "click Newgame\nclick gold300\ntype EditName1 " + name1 +
                         "\ntype EditName2 " + name2 + "\nclick Savenames\nclick Saveclases\n";
    for (int i = 0; i < 20; ++i) script += "click SilaProkachka1\nclick LovkProkachka2\n";
    script += "click KonecProkachka\nclick Art1\nclick KonecShop1\nclick KonecShop1\ndump\n";
    play(memory, script, status);
    for (int i = 0; i < 300 && memory.shown(Ctl::Golova); ++i) {
        const std::string step = std::string(i % 3 == 0 ? "rolls 100\n" : "rolls 0 60\n") +
                                 "click " + std::string(controlName(nth(Ctl::Golova, i % 5))) +
                                 "\ndump\nstate\n";
        play(memory, step, status);
        script += step;
    }
    return script;
}

TEST(QtWindow, ShowsTheSameGameWithTheLongestNames) {
    InFolder here({"mag.bmp", "Var.bmp"});
    std::string marks = "a";
    for (int i = 0; i < 40'000; ++i) marks += "\xCC\x81";
    const std::string atLimit(32'767, 'W');
    const std::string emojiAcross = std::string(32'766, 'W') + "\xF0\x9F\x98\x80";
    for (const auto& [name1, name2] :
         {std::pair{atLimit + "W", marks}, std::pair{emojiAcross, atLimit}}) {
        const std::string script = longNameGame(name1, name2);
        int qtStatus = -1, memoryStatus = -1;
        QtTarget real;
        MemoryTarget memory;
        const std::string shown = play(real, script, qtStatus);
        EXPECT_EQ(qtStatus, 0);
        ASSERT_EQ(shown, play(memory, script, memoryStatus));
        EXPECT_NE(shown.find("Label5\t"), std::string::npos) << "the battle did not end";
    }
}

}  // namespace
}  // namespace dolmir
