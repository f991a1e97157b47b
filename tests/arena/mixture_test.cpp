// mixture_test.cpp: the master's mixtures of builds leave no build the tables know a way to beat
// it most of the time, from either seat; the minimax behind them finds known answers.
#include <gtest/gtest.h>

#include "build_search.h"
#include "computer/build_mixtures.h"
#include "computer/build_table.h"
#include "exploit.h"
#include "exploit_games.h"
#include "minimax.h"

namespace dolmir {
namespace {

TEST(Minimax, MixesRockPaperScissorsEvenlyAndTakesADominantRowAlone) {
    // Rock, paper, scissors: only the even mixture holds the other side to a half.
    const std::vector<std::vector<double>> rps = {{0.5, 0, 1}, {1, 0.5, 0}, {0, 1, 0.5}};
    for (double w : minimaxMixture(rps, 30'000)) EXPECT_NEAR(w, 1.0 / 3, 0.01);
    // A row that does best against every column is played alone.
    const std::vector<std::vector<double>> dominant = {{0.2, 0.3}, {0.9, 0.6}, {0.5, 0.5}};
    const std::vector<double> w = minimaxMixture(dominant, 1'000);
    EXPECT_NEAR(w[1], 1, 0.01);
    EXPECT_TRUE(minimaxMixture({}, 10).empty());
}

TEST(MasterMixtures, EachIsADistributionOverBuildsThatFitTheGold) {
    for (int gold : {200, 300, 500}) {
        for (int seat : {1, 2}) {
            for (int against = 1; against <= kClassCount; ++against) {
                SCOPED_TRACE(std::to_string(gold) + " " + std::to_string(seat) + " " +
                             std::to_string(against));
                const auto mix = masterMixture(gold, seat, against);
                ASSERT_FALSE(mix.empty());
                double total = 0;
                for (const MixedBuild* b : mix) {
                    EXPECT_GT(b->weight, 0);
                    total += b->weight;
                    EXPECT_TRUE(buildFits(b->build, b->clas, gold));
                }
                EXPECT_NEAR(total, 1, 0.01);
            }
        }
    }
}

TEST(MasterMixtures, NoBuildOfTheTablesBeatsTheMasterMostOfTheTime) {
    // Every sixth build the tables hold at each gold, the best responses found to the master
    // among them, and greedy's own, from either seat: a mixture with a gap loses most of its
    // games to the build that finds it.
    constexpr long kGames = 14;  // two against each class the other hero's list holds
    for (int gold : {200, 300, 500}) {
        std::vector<Challenger> challengers;
        const std::vector<ClassBuild> table = tableBuilds(gold);
        for (size_t i = 0; i < table.size(); i += 6) challengers.push_back(table[i]);
        for (int clas = 1; clas <= kClassCount; ++clas)
            challengers.push_back({clas, greedysBuild(clas, gold)});
        for (int seat : {1, 2}) {
            ExploitGames g;
            g.level = Player::Master;
            g.gold = gold;
            g.seat = seat;
            g.seed = 5;
            g.games = kGames;
            const std::vector<Tally> tallies = weigh(challengers, g, 2, [](long) {});
            double sum = 0;
            for (size_t i = 0; i < challengers.size(); ++i) {
                const GameResult r = tallies[i].total();
                const double score = (r.aWins + 0.5 * r.draws) / static_cast<double>(kGames);
                sum += score;
                EXPECT_LE(score, 0.86)
                    << "gold " << gold << ", seat " << seat << ", class " << challengers[i].clas
                    << ", build " << challengers[i].build.split.Sila << "/"
                    << challengers[i].build.split.Konc << "/" << challengers[i].build.split.Lovk;
            }
            EXPECT_LE(sum / static_cast<double>(challengers.size()), 0.35)
                << "gold " << gold << ", seat " << seat;
        }
    }
}

}  // namespace
}  // namespace dolmir
