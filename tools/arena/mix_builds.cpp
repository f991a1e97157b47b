// mix_builds.cpp: every build against every build, and the minimax over them.
#include "mix_builds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "computer/build_table.h"
#include "computer/duel.h"
#include "computer/duel_setup.h"
#include "computer/think_rolls.h"
#include "exploit.h"
#include "exploit_line.h"
#include "game/classes.h"
#include "minimax.h"

namespace dolmir {

namespace {

constexpr int kRounds = 200'000;
// Builds weighing less than this in a mixture are left out, and the rest weighed again.
constexpr double kLeast = 0.01;
// How far hero 1's score with each build leans towards its score against greedy's build of the
// class, and towards its wins against a random player of the class.
constexpr double kLean = 0.25;
constexpr double kLeanRandom = 0.15;

// The other hero's score over the games against the master's build: its wins and `drawn` of
// each draw. `other` none: a random player of class `otherClass`, building and fighting at random.
double otherScore(const MixSearch& m, int seat, const ClassBuild& master, const ClassBuild* other,
                  int otherClass, double drawn = 0.5) {
    double score = 0;
    for (long k = 0; k < m.games; ++k) {
        // The same rolls for every pair: the differences are the builds'.
        const std::uint64_t seed = SeedMixer()
                                       .add(m.seed)
                                       .add(static_cast<std::uint64_t>(seat))
                                       .add(static_cast<std::uint64_t>(k))
                                       .seed();
        RulesState s;
        ThinkRolls rolls(seed);
        const Player them = other != nullptr ? Player::Greedy : Player::Random;
        const Builder mine{Player::Master, master.build};
        const Builder theirs{them, other != nullptr ? std::optional(other->build) : std::nullopt};
        const bool first = seat == 1;
        setUpGame(s, m.gold, first ? master.clas : otherClass, first ? otherClass : master.clas,
                  first ? mine : theirs, first ? theirs : mine, seed, rolls);
        ThinkRolls picks(seed ^ 0x6a09e667f3bcc909ULL);
        const Outcome o =
            playBattle(s, first ? Player::Master : them, first ? them : Player::Master, rolls,
                       m.maxActs, nullptr, &picks);
        if (o == Outcome::Draw)
            score += drawn;
        else if ((o == Outcome::HeroTwoWins) == first)
            score += 1;
    }
    return score / static_cast<double>(m.games);
}

}  // namespace

void mixBuilds(const MixSearch& m, std::ostream& out) {
    // The table's builds and greedy's sensible ones: a player who builds plainly must find no
    // gap in a mixture either.
    std::vector<ClassBuild> pool = tableBuilds(m.gold);
    std::array<size_t, kClassCount> plainAt{};  // where greedy's build of each class is
    for (int clas = 1; clas <= kClassCount; ++clas) {
        const ClassBuild plain{clas, greedysBuild(clas, m.gold)};
        const auto at = std::find(pool.begin(), pool.end(), plain);
        plainAt[static_cast<size_t>(clas - 1)] = static_cast<size_t>(at - pool.begin());
        if (at == pool.end())
            pool.push_back(plain);
    }
    const size_t n = pool.size();
    for (int seat = 1; seat <= 2; ++seat) {
        // score[master][other]: the other hero's score.
        std::vector<std::vector<double>> score(n, std::vector<double>(n));
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < m.threads; ++t) {
            workers.emplace_back([&] {
                for (size_t cell = next++; cell < n * n; cell = next++) {
                    const ClassBuild& other = pool[cell % n];
                    score[cell / n][cell % n] =
                        otherScore(m, seat, pool[cell / n], &other, other.clas);
                }
            });
        }
        for (std::thread& w : workers) w.join();
        // Hero 1's games against a random player of each class, a draw counted as no win.
        std::vector<std::array<double, kClassCount>> random(n);
        if (seat == 1) {
            std::atomic<size_t> cell{0};
            std::vector<std::thread> more;
            for (int t = 0; t < m.threads; ++t) {
                more.emplace_back([&] {
                    for (size_t c = cell++; c < n * kClassCount; c = cell++) {
                        const int clas = static_cast<int>(c % kClassCount) + 1;
                        random[c / kClassCount][c % kClassCount] =
                            otherScore(m, seat, pool[c / kClassCount], nullptr, clas, 1.0);
                    }
                });
            }
            for (std::thread& w : more) w.join();
        }
        for (int against = 1; against <= kClassCount; ++against) {
            std::vector<size_t> theirs;
            for (size_t o = 0; o < n; ++o) {
                if (pool[o].clas == against)
                    theirs.push_back(o);
            }
            if (theirs.empty())
                continue;
            // The master's score for each of its builds against each of theirs.
            // Of builds that hold the best builds off alike, hero 1's mixture takes more of
            // the one that beats the plain build of the class: each score leans a little
            // towards the build's score against greedy's, so that a hero 1 blind to hero 2's
            // purchases does not give up the easy games. Hero 2 answers what it sees.
            const double lean = seat == 1 ? kLean : 0;
            const double leanRandom = seat == 1 ? kLeanRandom : 0;
            std::vector<std::vector<double>> payoff(n, std::vector<double>(theirs.size()));
            for (size_t b = 0; b < n; ++b) {
                for (size_t o = 0; o < theirs.size(); ++o)
                    payoff[b][o] = (1 - lean - leanRandom) * (1 - score[b][theirs[o]]) +
                                   lean * (1 - score[b][plainAt[against - 1]]) +
                                   leanRandom * (1 - random[b][static_cast<size_t>(against - 1)]);
            }
            std::vector<double> mix = minimaxMixture(payoff, kRounds);
            double total = 0;
            for (double& w : mix) total += w < kLeast ? (w = 0) : w;
            double worst = 0;
            for (size_t o = 0; o < theirs.size(); ++o) {
                double s = 0;
                for (size_t b = 0; b < n; ++b) s += mix[b] / total * score[b][theirs[o]];
                worst = std::max(worst, s);
            }
            char head[96];
            std::snprintf(head, sizeof head,
                          "        // gold %d, the master hero %d against class %d: at most %.3f\n",
                          m.gold, seat, against, worst);
            out << head;
            for (size_t b = 0; b < n; ++b) {
                if (mix[b] == 0)
                    continue;
                char w[96];
                std::snprintf(w, sizeof w, "        {%d, %d, %d, %.3f, ", m.gold, seat, against,
                              mix[b] / total);
                out << w << pool[b].clas << ", " << buildFields(pool[b].build) << "},\n";
            }
        }
    }
}

}  // namespace dolmir
