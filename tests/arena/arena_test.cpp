// arena_test.cpp: the arena's games: the same seed gives the same figures on any number of
// threads, each pair plays from both sides, long battles are draws, a stopped match, and the
// intervals.
#include "arena.h"

#include <gtest/gtest.h>

#include <atomic>

namespace dolmir {
namespace {

std::vector<long> figures(const MatchResult& r) {
    std::vector<long> out;
    for (const PairResult& p : r.pairs) {
        out.insert(out.end(),
                   {p.classA, p.classB, p.total.aWins, p.total.draws, p.total.bWins, p.total.acts});
    }
    return out;
}

Match smallMatch(Player a, Player b, std::uint64_t seed) {
    Match m;
    m.a = a;
    m.b = b;
    m.gold = 300;
    m.classes = allClassPairs();
    m.games = 196;  // four games a pair: two from each side
    m.seed = seed;
    return m;
}

TEST(Arena, TheSameSeedGivesTheSameFiguresOnAnyNumberOfThreads) {
    const Match m = smallMatch(Player::Random, Player::Greedy, 17);
    const MatchResult one = runMatch(m, 1, [](long) {});
    const MatchResult two = runMatch(m, 3, [](long) {});
    EXPECT_EQ(figures(one), figures(two));
    EXPECT_EQ(one.overall.games(), 196);
    ASSERT_EQ(one.pairs.size(), 49u);
    for (const PairResult& p : one.pairs) EXPECT_EQ(p.games(), 4);
    const MatchResult other =
        runMatch(smallMatch(Player::Random, Player::Greedy, 18), 2, [](long) {});
    EXPECT_NE(figures(one), figures(other));
}

TEST(Arena, GamesTakeTurnsAsHeroOneAndABattleTooLongIsADraw) {
    Match m = smallMatch(Player::Random, Player::Random, 5);
    m.classes = {{2, 6}};
    m.games = 2;
    // The first game gives A hero 1, the second hero 2: with one action allowed, each is a draw.
    m.maxActs = 1;
    const MatchResult r = runMatch(m, 1, [](long) {});
    EXPECT_EQ(r.overall.total.draws, 2);
    EXPECT_EQ(r.overall.total.acts, 2);
}

TEST(Arena, GreedyScoresAboveRandom) {
    // Random heals now and then, greedy never does: many of their battles are draws.
    const MatchResult r = runMatch(smallMatch(Player::Greedy, Player::Random, 3), 2, [](long) {});
    const GameResult& g = r.overall.total;
    EXPECT_GT(g.aWins + g.draws / 2.0, r.overall.games() * 0.55);
    EXPECT_GT(g.aWins, 2 * g.bWins);
}

TEST(ArenaStopped, TheFiguresAreThoseOfTheGamesFinished) {
    // On one thread the games finished are the first ones, which a match of that many plays.
    Match m = smallMatch(Player::Random, Player::Greedy, 11);
    m.games = 1'000'000'000;
    std::atomic<bool> stop{false};
    const MatchResult stopped = runMatch(
        m, 1, [&stop](long done) { stop = stop || done > 0; }, &stop);
    const long played = stopped.overall.games();
    ASSERT_GT(played, 0);
    ASSERT_LT(played, m.games);
    m.games = played;
    EXPECT_EQ(figures(stopped), figures(runMatch(m, 1, [](long) {})));
}

TEST(ArenaStopped, NoGameStartsOnceStoppedOnAnyNumberOfThreads) {
    Match m = smallMatch(Player::Random, Player::Greedy, 11);
    m.games = 1'000'000'000;
    const std::atomic<bool> stop{true};
    long told = -1;
    const MatchResult r = runMatch(
        m, 3, [&told](long done) { told = done; }, &stop);
    EXPECT_EQ(r.overall.games(), 0);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(r.pairs.size(), 49u);
}

TEST(Arena, WilsonIntervals) {
    struct Case {
        double wins, n, low, high;
    };
    const Case cases[] = {
        {0, 10, 0.0, 0.2775},          {5, 10, 0.2366, 0.7634},       {10, 10, 0.7225, 1.0},
        {9700, 10000, 0.9665, 0.9732}, {6300, 10000, 0.6205, 0.6394},
    };
    for (const Case& c : cases) {
        const Interval i = wilson(c.wins, c.n);
        EXPECT_NEAR(i.low, c.low, 5e-5) << c.wins << "/" << c.n;
        EXPECT_NEAR(i.high, c.high, 5e-5) << c.wins << "/" << c.n;
    }
}

}  // namespace
}  // namespace dolmir
