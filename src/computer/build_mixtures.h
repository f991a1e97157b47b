// build_mixtures.h: the master's builds mixed against each class of the other hero, so that no
// one build of the other's does well against it.
#pragma once

#include <vector>

#include "computer/builds.h"

namespace dolmir {

// One build of a mixture, with its weight.
struct MixedBuild {
    int gold, seat, against;  // the starting gold, the master's hero, the other hero's class
    double weight;
    int clas;
    Build build;
};

// The master's mixture for its hero (1 or 2) against the other hero's class at the gold; empty
// where none was worked out.
std::vector<const MixedBuild*> masterMixture(int gold, int seat, int against);

}  // namespace dolmir
