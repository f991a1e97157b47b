// build_search.h: the arena's search for the strongest build of a class at a gold amount.
#pragma once

#include <cstdint>
#include <vector>

#include "computer/builds.h"

namespace dolmir {

struct ScoredBuild {
    Build build;
    double score = 0;  // against the sensible builds of every class, wins and half the draws
};

struct SearchOptions {
    int gold = 300;
    int clas = 1;
    int opponent = 0;  // the class of the opponents to beat; 0 for every class
    // The opponents built as the expert builds them (the strongest build of their class)
    // rather than as the sensible player does.
    bool againstStrongest = false;
    int gamesPerOpponent = 10;  // for each class of opponent, both sides in turn
    int steps = 20;             // steps of the climb from each start
    int starts = 5;             // starts climbed from
    std::uint64_t seed = 1;
    int threads = 1;
};

// Whether the rules take the build: its points are 20, its purchases fit the gold, the slots and
// the tiers open to the class with that split.
bool buildFits(const Build& b, int clas, int gold);

// The build with its artifacts in one order for one multiset: the openers of further tiers first,
// the rest by number.
Build normalised(Build b);

// The builds one step from `b` that the rules take: points moved by 1, 3 or 7 between two
// characteristics, an artifact taken out, changed for another or added.
std::vector<Build> neighbours(const Build& b, int clas, int gold);

// The build's score: greedy play with it against greedy play with the sensible build (or the
// strongest) of each class, or of the one class of opponent.
double scoreBuild(const Build& b, const SearchOptions& o, int gamesPerOpponent);

// Climbs from knapsack builds by moving points and changing artifacts, each step to the best
// neighbour; the best builds found, best first, scored again on more games.
std::vector<ScoredBuild> searchBuilds(const SearchOptions& o);

}  // namespace dolmir
