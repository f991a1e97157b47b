// state_hash_test.cpp: the hash tells apart two games that differ in anything both machines
// hold, and not two that differ only in what is each machine's own.
#include "match/state_hash.h"

#include <gtest/gtest.h>

#include <functional>

namespace dolmir {
namespace {

struct Change {
    const char* name;
    std::function<void(GameState&)> change;
};

// The edits go into separate copies of one battle state, so no change can hide behind an earlier
// one. An edit has to leave a value the base does not hold: ochki2 set to the number it already
// had would fail here with a correct hash.
TEST(StateHash, AnythingBothGamesHoldChangesIt) {
    const Change changes[] = {
        {"a hero's HP", [](GameState& s) { s.p2.HP -= 1; }},
        {"a hero's nickname", [](GameState& s) { s.p1.Name += "x"; }},
        {"the turn", [](GameState& s) { s.hod = 2; }},
        {"the screen", [](GameState& s) { s.screen = Screen::Shop; }},
        {"a box's text", [](GameState& s) { s.editName[1] = "Борис"; }},
        {"a class chosen", [](GameState& s) { s.classChoice[0] = 3; }},
        {"the training points", [](GameState& s) { s.ochki2 = 19; }},
        {"the shop's tiers", [](GameState& s) { s.tiersOpen = 2; }},
        {"a zone's chance", [](GameState& s) { s.zoneChance[3][1] = 7; }},
        {"the log", [](GameState& s) { s.log += "x"; }},
        {"the winner's line", [](GameState& s) { s.winnerLine = "x"; }},
    };
    GameState base;
    base.screen = base.stage = Screen::Battle;
    for (const Change& c : changes) {
        GameState other = base;
        c.change(other);
        EXPECT_NE(stateHash(other), stateHash(base)) << c.name;
    }
}

// Here a keeps the defaults and b is edited in four fields. If one of them entered the hash, two
// machines in full agreement on the game would seem to have drifted apart.
TEST(StateHash, EachMachinesOwnSettingsLeaveItAlone) {
    GameState a, b;
    b.computerBox = {true, false};
    b.levelChoice = 2;
    b.computer = {false, true};
    b.computerLevel = 0;
    EXPECT_EQ(stateHash(a), stateHash(b));
}

}  // namespace
}  // namespace dolmir
