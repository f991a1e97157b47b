// mix_builds.h: the master's mixtures of builds, worked out from a table of games between builds.
#pragma once

#include <cstdint>
#include <ostream>

namespace dolmir {

struct MixSearch {
    int gold = 300;
    long games = 40;  // for each pair of builds in each seat
    int threads = 1;
    std::uint64_t seed = 1;
    int maxActs = 1000;
};

// Plays every build of the table at the gold and greedy's sensible build of each class, fighting
// as the master does, against every one fighting greedily, in both seats; then for each seat and
// each class of the other hero prints the mixture of the master's builds that leaves the other
// hero's best build of that class the lowest score, as rows of the master's table, each group
// headed by that score. Hero 1's scores lean towards beating greedy's build and a random player
// of the class, which it cannot tell from strong ones before it buys.
void mixBuilds(const MixSearch& m, std::ostream& out);

}  // namespace dolmir
