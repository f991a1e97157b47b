// match_game_test.cpp: a referee's act played again from its log message, and messages refused.
#include "referee/match_game.h"

#include <gtest/gtest.h>

#include "game/state_dump.h"
#include "match/state_hash.h"
#include "moves/apply.h"
#include "referee/act_line.h"
#include "referee/system_rolls.h"
#include "two_players.h"

namespace dolmir {
namespace {

// The referee's game and a player's, the player's played from the referee's messages alone.
TEST(MatchGame, APlayerPlayingTheMessagesHoldsTheRefereesGame) {
    MatchGame referee, player;
    SystemRolls rolls;
    ASSERT_TRUE(player.play(kLogOpening));
    int rolled = 0;
    for (int i = 0; !referee.over() && i < 3000; ++i) {
        const std::string line = i < static_cast<int>(kUpToBattle.size())
                                     ? kUpToBattle[static_cast<size_t>(i)]
                                     : bestBlow(referee.state());
        const Move m = *parseAct(line);
        const Seat owner = ownerOf(referee.state(), m);
        ASSERT_FALSE(referee.refusal(owner, m)) << line;
        const std::string message = referee.carryOut(m, rolls);
        rolled += message.find("\nrolls ") != std::string::npos;
        ASSERT_TRUE(player.play(message)) << message;
        ASSERT_EQ(player.lastBy(), owner) << line;
    }
    EXPECT_TRUE(referee.over());
    EXPECT_GT(rolled, 0);
    EXPECT_EQ(dumpState(player.state()), dumpState(referee.state()));
}

TEST(MatchGame, RefusesMessagesThatAreNotOneAct) {
    const char* messages[] = {
        "",
        "rolls 5",                       // rolls without an act
        "click Newgame\nclick gold200",  // two acts
        "click Newgame\nrolls 5",        // rolls after the act
        "rolls 101\nclick Newgame",      // out of range
        "rolls -1\nclick Newgame",
        "rolls 5 x\nclick Newgame",
        "close",
        // The state line: after the act, once, sixteen small hex digits.
        "# state 0123456789abcdef\nclick Newgame",
        "click Newgame\n# state 0123456789abcdef\n# state 0123456789abcdef",
        "click Newgame\n# state 0123456789ABCDEF",
        "click Newgame\n# state 0123456789abcde",
        "click Newgame\n# state 0123456789abcdefa",
        "click Newgame\n# state 0123456789abcdeg",
        "click Newgame\n# state +123456789abcdef",
        "click Newgame\n# state 0123456789abcdef\nclick gold200",
    };
    for (const char* m : messages) {
        MatchGame g;
        EXPECT_FALSE(g.play(m)) << m;
        EXPECT_EQ(g.state().screen, Screen::MainMenu) << m;
    }
}

TEST(MatchGame, EveryActsMessageChecksTheStateItLeftAndAPlayerWhoseGameDiffersStops) {
    MatchGame referee, player;
    SystemRolls rolls;
    const std::string message = referee.carryOut(*parseAct("click Newgame"), rolls);
    const auto read = readLogMessage(message);
    ASSERT_TRUE(read && read->state) << message;
    EXPECT_EQ(*read->state, stateHash(referee.state()));
    EXPECT_TRUE(player.play(message));

    // The same act with another game's check: played, and told as a game gone apart.
    MatchGame other;
    const std::string forged = "click Newgame\n" + stateLine(stateHash(referee.state()) ^ 1);
    EXPECT_FALSE(other.play(forged));
    // A message of a log written before the checks still plays.
    MatchGame old;
    EXPECT_TRUE(old.play("click Newgame"));
}

TEST(SystemRolls, DrawsEveryRollFromNoughtToAHundredAndNothingElse) {
    SystemRolls rolls;
    int seen[101] = {};
    for (int i = 0; i < 50'000; ++i) {
        const int r = rolls.roll();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        ++seen[r];
    }
    // 495 expected each; far below that means an uneven draw.
    for (int r = 0; r <= 100; ++r) EXPECT_GT(seen[r], 300) << r;
}

}  // namespace
}  // namespace dolmir
