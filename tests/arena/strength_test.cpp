// strength_test.cpp: the computer's levels against the arena's plain players on a small sample,
// with margins wide enough that a sound level cannot miss them (the full figures come from
// dolmir-arena on tens of thousands of games).
#include <gtest/gtest.h>

#include "arena.h"

namespace dolmir {
namespace {

struct Case {
    Player a, b;
    int gold;
    double lowest, highest;  // A's win rate
    Sides sides = Sides::Alternate;
};

TEST(Strength, EachLevelWinsAsOftenAsItShould) {
    // The levels choose their own classes and train after the other hero, as in the window;
    // greedy and the expert sit where a person would.
    const Case cases[] = {
        {Player::Master, Player::Greedy, 200, 0.92, 1.00},
        {Player::Master, Player::Greedy, 300, 0.92, 1.00},
        {Player::Master, Player::Greedy, 500, 0.92, 1.00},
        {Player::Master, Player::Random, 200, 0.95, 1.00},
        {Player::Master, Player::Random, 300, 0.95, 1.00},
        {Player::Master, Player::Random, 500, 0.95, 1.00},
        // Hero 2 draws its build against hero 1's class from its mixture.
        {Player::Master, Player::Expert, 200, 0.62, 1.00, Sides::AHeroTwo},
        {Player::Master, Player::Expert, 300, 0.62, 1.00, Sides::AHeroTwo},
        {Player::Master, Player::Expert, 500, 0.62, 1.00, Sides::AHeroTwo},
        {Player::Fighter, Player::Greedy, 200, 0.50, 0.90},
        {Player::Fighter, Player::Greedy, 300, 0.50, 0.90},
        {Player::Fighter, Player::Greedy, 500, 0.50, 0.90},
        {Player::Novice, Player::Greedy, 200, 0.10, 0.50},
        {Player::Novice, Player::Greedy, 300, 0.10, 0.50},
        {Player::Novice, Player::Greedy, 500, 0.10, 0.50},
        {Player::Expert, Player::Greedy, 300, 0.85, 1.00},
    };
    for (const Case& c : cases) {
        Match m;
        m.a = c.a;
        m.b = c.b;
        m.gold = c.gold;
        m.classes = allClassPairs();
        m.games = 98;  // every pair of classes from both sides
        m.seed = 11;
        m.sides = c.sides;
        const MatchResult r = runMatch(m, 2, [](long) {});
        const double rate = r.overall.total.aWins / static_cast<double>(r.overall.games());
        EXPECT_GE(rate, c.lowest) << playerName(c.a) << " against " << playerName(c.b) << ", gold "
                                  << c.gold;
        EXPECT_LE(rate, c.highest)
            << playerName(c.a) << " against " << playerName(c.b) << ", gold " << c.gold;
    }
}

}  // namespace
}  // namespace dolmir
