// mirrors_test.cpp: the refresh routines and the printed form of the game state.
#include "game/mirrors.h"

#include <gtest/gtest.h>

#include "game/state_dump.h"

namespace dolmir {
namespace {

TEST(SyncBattleTexts, AttackRangeIsHalfToOneAndAHalfTruncated) {
    // The bounds are cut towards zero, not down: 45 gives 22.5 and 67.5, hence "22-67", while -3
    // gives -1.5 and -4.5, hence -1 and -4 with the dash between them.
    const std::pair<int, const char*> cases[] = {
        {45, "22-67"}, {30, "15-45"}, {1, "0-1"}, {0, "0-0"}, {-3, "-1--4"}};
    for (const auto& [atak, text] : cases) {
        GameState s;
        s.p1.Atak = atak;
        s.p2.Atak = atak;
        SyncBattleTexts(s);
        EXPECT_EQ(s.p1Text.AtakText, text) << atak;
        EXPECT_EQ(s.p2Text.AtakText, text) << atak;
    }
}

TEST(SyncBattleTexts, RefreshesPrimariesHpAndMpButNotTheShopMirrors) {
    GameState s;
    s.p2.Sila = 7;
    s.p2.HP = 700;
    s.p2.MP = 90;
    s.p2.Bron = 12;
    // The old text differs from the value 12, so a refresh that wrote this mirror would show.
    s.p2Text.BronText = "old";
    SyncBattleTexts(s);
    EXPECT_EQ(s.p2Text.SilaText, "7");
    EXPECT_EQ(s.p2Text.HPText, "700");
    EXPECT_EQ(s.p2Text.MPText, "90");
    EXPECT_EQ(s.p2Text.BronText, "old");
}

// Both heroes write the one artCountText: it reads "4" after hero 1 and "1" after hero 2, though
// hero 1 still has 4.
TEST(SyncHeroTexts, SharedArtCountMirrorFollowsTheLastHeroRefreshed) {
    GameState s;
    s.p1.artCount = 4;
    s.p2.artCount = 1;
    s.p1.Toch = 54;
    s.p1Text.SilaText = "kept";
    SyncHero1Texts(s);
    EXPECT_EQ(s.artCountText, "4");
    EXPECT_EQ(s.p1Text.TochText, "54");
    EXPECT_EQ(s.p1Text.SilaText, "kept");
    SyncHero2Texts(s);
    EXPECT_EQ(s.artCountText, "1");
}

TEST(StateDump, ListsEveryFieldInOrderWithEscapes) {
    GameState s;
    s.p1.Name = "a\tb\\c\nd";
    s.p1.Art = {3, 0, 0, 0, 0, 0};
    s.zoneChance[4][0] = 19;
    s.zoneChanceText[0][1] = "5%";
    const std::string dump = dumpState(s);
    // Finding the text at position 0 makes this a test of the dump's beginning. The name's tab,
    // backslash and newline come out escaped, so the field keeps to one line.
    EXPECT_EQ(dump.rfind("p1.Name=a\\tb\\\\c\\nd\np1.dengi=0\np1.dengiText=\np1.Clas=0\n", 0), 0u);
    EXPECT_NE(dump.find("\np1.Art=3,0,0,0,0,0\np1.lastSpell=0\n"), std::string::npos);
    EXPECT_NE(dump.find("\np1.Bron=0\np1.BronText=\np2.Name=\n"), std::string::npos);
    EXPECT_NE(dump.find("\nochki1=20\nochki2=20\nochki1Text=\n"), std::string::npos);
    EXPECT_NE(dump.find("\nstranica=0\nzoneChance.1=0,0,0,0,19\nzoneChance.2=0,0,0,0,0\n"
                        "zoneChanceText.1=,,,,\nzoneChanceText.2=5%,,,,\n"),
              std::string::npos);
    // Last, the computer's settings in force: none at the first start, the level "Боец".
    EXPECT_TRUE(
        dump.ends_with("\nzoneDamageText.2=,,,,\ncomputer1=0\ncomputer2=0\ncomputerLevel=1\n"));
    // One newline per field makes 83 lines, so a field added to or dropped from the dump must
    // change this sum.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2 * 31 + 12 + 6 + 3);
}

}  // namespace
}  // namespace dolmir
