// play_signature_test.cpp: the computer's play and the rules' offers pinned to exact numbers: a
// small fixed-seed match for each level and the battle actions offered over fixed positions.
// A change of play changes them; the commit that changes play on purpose pins the new numbers,
// and any other commit must leave them as they are.
#include <gtest/gtest.h>

#include <random>

#include "arena.h"
#include "computer/duel_setup.h"
#include "computer/think_rolls.h"
#include "moves/apply.h"

namespace dolmir {
namespace {

TEST(PlaySignature, EachLevelsMatchEndsExactlyAsPinned) {
    struct Case {
        Player a;
        int gold;
        int aWins, draws, bWins;
        long acts;
    };
    const Case cases[] = {
        {Player::Novice, 300, 36, 10, 52, 18928},
        {Player::Fighter, 200, 72, 17, 9, 24185},
        {Player::Master, 500, 94, 0, 4, 5247},
        {Player::Expert, 300, 96, 0, 2, 2729},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(playerName(c.a)) + " against greedy, gold " +
                     std::to_string(c.gold));
        Match m;
        m.a = c.a;
        m.b = Player::Greedy;
        m.gold = c.gold;
        m.classes = allClassPairs();
        m.games = 98;  // every pair of classes, each side acting first once
        m.seed = 2026;
        const GameResult r = runMatch(m, 2, [](long) {}).overall.total;
        EXPECT_EQ(r.aWins, c.aWins);
        EXPECT_EQ(r.draws, c.draws);
        EXPECT_EQ(r.bWins, c.bWins);
        EXPECT_EQ(r.acts, c.acts);
    }
}

TEST(PlaySignature, TheBattleActionsOfferedOverFixedPositions) {
    // Battles of every pair of classes, heroes built at random, played by seeded random picks
    // among the actions offered; the sum of the offers and of the picks made, over every
    // position, tells any change in what the rules offer or carry out.
    long offered = 0;
    long picked = 0;
    std::mt19937 pick(2026);
    for (int gold : {200, 300, 500}) {
        for (int class1 = 1; class1 <= 7; ++class1) {
            for (int class2 = 1; class2 <= 7; ++class2) {
                RulesState s;
                ThinkRolls rolls(static_cast<std::uint64_t>(gold * 100 + class1 * 10 + class2));
                setUpGame(s, gold, class1, class2, Builder{Player::Random, {}},
                          Builder{Player::Random, {}}, static_cast<std::uint64_t>(class1), rolls);
                for (int act = 0; act < 200 && s.screen == Screen::Battle; ++act) {
                    const BattleActions offers = battleActions(s);
                    ASSERT_GT(offers.count, 0);
                    offered += offers.count;
                    const int i = static_cast<int>(pick() % static_cast<unsigned>(offers.count));
                    const Move m = offers[i];
                    picked += static_cast<long>(m.act) * 100 + m.n * 10 + m.hero.number() + i;
                    apply(s, m, rolls);
                }
            }
        }
    }
    EXPECT_EQ(offered, 100012);
    EXPECT_EQ(picked, 28067511);
}

}  // namespace
}  // namespace dolmir
