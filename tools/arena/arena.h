// arena.h: games between two players, on every core, from a seed: the same seed gives the same
// figures whatever the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "computer/duel.h"
#include "computer/players.h"

namespace dolmir {

// Which hero player A plays.
enum class Sides { Alternate, AHeroOne, AHeroTwo };

struct Match {
    Player a = Player::Greedy, b = Player::Greedy;
    int gold = 300;
    std::vector<std::pair<int, int>> classes;  // A's class, B's class; games go round them
    long games = 1000;
    std::uint64_t seed = 1;
    Sides sides = Sides::Alternate;
    int maxActs = 1000;  // a battle longer than this is a draw
    // Both heroes built by the greedy player's sensible build, whoever plays the battle: the
    // battle alone is measured.
    bool sensibleBuilds = false;
};

// One game's end as player A sees it.
struct GameResult {
    int aWins = 0, draws = 0, bWins = 0;
    long acts = 0;  // battle actions
};

// Every class pair of the match, with its games added up.
struct PairResult {
    int classA = 0, classB = 0;
    GameResult total;
    long games() const { return total.aWins + total.draws + total.bWins; }
};

struct MatchResult {
    std::vector<PairResult> pairs;  // in the match's order of class pairs
    PairResult overall;
    double seconds = 0;     // wall clock
    double cpuSeconds = 0;  // all threads
};

// All 49 pairs of classes, A's class first.
std::vector<std::pair<int, int>> allClassPairs();

// Plays one game of the match, number `index`: its classes, sides and rolls follow from the
// match's seed and the index alone. `played`, if given, is told the classes A and B fought
// with: a computer hero chooses its own, whatever class the match gave it.
GameResult playArenaGame(const Match& m, long index, std::pair<int, int>* played = nullptr);

// Plays the match on `threads` threads; `progress` is told the games done now and then. Once
// `stop` is set no game starts: the games begun are finished and the result is theirs alone.
MatchResult runMatch(const Match& m, int threads, const std::function<void(long)>& progress,
                     const std::atomic<bool>* stop = nullptr);

// The golds a game may start with, as the gold screen offers them: with any other, a set-up
// would never leave that screen.
std::vector<int> startingGolds();

// The CPU time one game's set-up takes (from a new game up to the battle's first turn, as
// playArenaGame sets it up): the least of a few timings over the match's first games, on this
// thread alone. What the battles alone take is the rest of a match's time.
double setUpSeconds(const Match& m);

// A 95% confidence interval of a proportion, by Wilson's score.
struct Interval {
    double low, high;
};
Interval wilson(double successes, double n);

}  // namespace dolmir
