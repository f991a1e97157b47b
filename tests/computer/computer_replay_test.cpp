// computer_replay_test.cpp: the computer in replay scripts: its boxes as they print, its acts as
// event lines before their effects, and a battle of two computers that cannot end.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "script/memory_target.h"
#include "shell/session.h"
#include "support/endless_battle.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(ComputerReplay, BoxesPrintTheirCaptionAndStateAndTheActsPrintAsTheyHappen) {
    MemoryTarget t;
    std::string script =
        "click Newgame\nclick gold300\nclick Computer2\nget Computer2\n"
        "get Computer1\nselect ComputerLevel 2\nget ComputerLevel\n"
        "click Savenames\nclick Saveclases\n";
    for (int i = 0; i < 19; ++i) script += "click SilaProkachka1\n";
    script += "get Ostalos2\nclick SilaProkachka1\n";
    const std::vector<std::string> l = lines(playScript(t, script));
    ASSERT_EQ(l.size(), 3u + 1 + 1 + 20);
    EXPECT_EQ(l[0], "Computer2\tИграет компьютер\t1");
    EXPECT_EQ(l[1], "Computer1\tИграет компьютер\t0");
    EXPECT_EQ(l[2], "ComputerLevel\tСила компьютера\\t2");  // as every radio group prints
    // The class is selected before the lists are read; the computer's points wait for hero 1's,
    // then every one is spent at once.
    EXPECT_TRUE(l[3].starts_with("computer\tselect ChooseHero2 ")) << l[3];
    EXPECT_EQ(t.state().p2.Clas, std::stoi(l[3].substr(l[3].rfind(' ') + 1)) + 1);
    EXPECT_EQ(l[4], "Ostalos2\tОсталось очков обучения:20");
    for (size_t i = 5; i < l.size(); ++i) {
        EXPECT_TRUE(l[i] == "computer\tclick SilaProkachka2" ||
                    l[i] == "computer\tclick KoncProkachka2" ||
                    l[i] == "computer\tclick LovkProkachka2")
            << l[i];
    }
    EXPECT_EQ(t.state().ochki2, 0);
    EXPECT_EQ(t.state().ochki1, 0);
}

// The class "Новичок" selects for hero 2 in a game a script sets up after `computer seed`, if
// it has one; the command prints nothing.
int noviceClass(std::optional<std::uint64_t> seed) {
    MemoryTarget t;
    if (seed) {
        EXPECT_EQ(playScript(t, seedCommand(*seed) + "\n"), "");
    }
    playScript(t,
               "click Newgame\nclick gold300\nclick Computer2\nselect ComputerLevel 0\n"
               "click Savenames\nclick Saveclases\n");
    EXPECT_EQ(t.state().computerSeed, seed);
    return t.state().p2.Clas;
}

TEST(ComputerReplay, TheNovicesClassComesFromTheSeedInForce) {
    // The same seed, the same class: a record plays its game again.
    const int onZero = noviceClass(0);
    EXPECT_EQ(noviceClass(0), onZero);
    // Seven classes, each as likely: another seed picks another class before long.
    std::optional<std::uint64_t> other;
    for (std::uint64_t seed = 1; seed <= 64 && !other; ++seed) {
        if (noviceClass(seed) != onZero)
            other = seed;
    }
    EXPECT_TRUE(other) << "no seed from 1 to 64 changes the novice's class";
}

TEST(ComputerReplay, TwoComputersInABattleThatCannotEndStopAndGoOnAtTheNextCommand) {
    MemoryTarget t;
    GameState& s = t.session.state();
    setEndlessBattle(s);
    t.session.present();
    // The computers go on before the command, and stop again after so many acts in a row.
    const std::string first = playScript(t, "get hodit\n");
    const std::vector<std::string> l = lines(first);
    ASSERT_EQ(l.size(), Session::kComputerStreak + 1u);
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        ASSERT_TRUE(l[i].starts_with("computer\tclick ")) << l[i];
    }
    EXPECT_TRUE(l.back().starts_with("hodit\t"));
    // A battle click of a person while the computer's hero is to act is ignored, and the
    // computers go on.
    const std::string log = s.log;
    const std::string second = playScript(t, "click Golova\n");
    EXPECT_EQ(lines(second).size(), static_cast<size_t>(Session::kComputerStreak));
    EXPECT_EQ(s.screen, Screen::Battle);
    EXPECT_GT(s.log.size(), log.size());
}

}  // namespace
}  // namespace dolmir

namespace dolmir {
namespace {

// A hero whose box is checked has its class list filled by the computer: the player cannot
// select in it, in the window or in a script, and it is the player's again once unchecked.
TEST(ComputerReplay, AComputerHerosClassListIsTheComputers) {
    MemoryTarget t;
    playScript(t, "click Newgame\nclick gold500\nclick Computer2\n");
    EXPECT_FALSE(t.window.enabled(Ctl::ChooseHero2));
    EXPECT_TRUE(t.window.enabled(Ctl::ChooseHero1));
    std::istringstream in("select ChooseHero2 3\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScript(in, out, err, t), kScriptError);
    EXPECT_EQ(err.str(), "line 1: 'ChooseHero2' is disabled\n");

    // The computer fills its list as the classes are saved: the master answers hero 1's class.
    const std::vector<std::string> l =
        lines(playScript(t,
                         "select ComputerLevel 2\nclick Savenames\nselect ChooseHero1 5\n"
                         "click Saveclases\nget ChooseHero2\n"));
    ASSERT_EQ(l.size(), 2u);
    const int chosen = std::stoi(l[0].substr(l[0].rfind(' ') + 1));
    EXPECT_EQ(t.state().p2.Clas, chosen + 1);
    EXPECT_TRUE(l[1].ends_with("\\t" + std::to_string(chosen))) << l[1];

    t.session.state().computerBox = {false, false};
    t.session.present();
    EXPECT_TRUE(t.window.enabled(Ctl::ChooseHero2));
}

}  // namespace
}  // namespace dolmir
