// build_table.h: the strongest builds of each class at each gold amount, against every class
// and against each one, as the arena's build search found them.
#pragma once

#include <vector>

#include "computer/builds.h"

namespace dolmir {

// The strongest build found for the class (1..7) at the gold (200, 300 or 500); none for other
// gold amounts or when none was searched.
const Build* strongestBuild(int clas, int gold);
// The builds worth trying for the class at the gold against the class `against` (1..7): those
// found against it, then the three strongest against every class.
std::vector<const Build*> candidateBuilds(int clas, int gold, int against);
// A build of a class.
struct ClassBuild {
    int clas = 0;
    Build build;
    bool operator==(const ClassBuild&) const = default;
};
// Every build of the table at the gold, each once, in the table's order.
std::vector<ClassBuild> tableBuilds(int gold);

// The builds found for the class at the gold against the strongest build of the class
// `against`, best first; none where none was searched.
std::vector<const Build*> answersTo(int clas, int gold, int against);

}  // namespace dolmir
