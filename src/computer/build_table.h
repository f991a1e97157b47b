// build_table.h: the strongest build of each class at each gold amount, as the arena's build
// search found them.
#pragma once

#include <vector>

#include "computer/builds.h"

namespace dolmir {

struct Build {
    Split split;
    std::vector<int> arts;  // in the order bought
};

// The strongest build found for the class (1..7) at the gold (200, 300 or 500); none for other
// gold amounts or when none was searched.
const Build* strongestBuild(int clas, int gold);

}  // namespace dolmir
