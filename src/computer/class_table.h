// class_table.h: how each class fares against each as hero 1 at each gold, and the computer's
// class choices drawn from it.
#pragma once

#include <array>

#include "computer/think_rolls.h"
#include "game/classes.h"

namespace dolmir {

using ClassWeights = std::array<double, kClassCount>;

// Hero 1's score (wins and half the draws) with class `clas1` (1..7) against hero 2's `clas2`,
// both with the strongest build of their class at the gold and fighting greedily; 0.5 for a
// gold that was not measured.
double classScore(int gold, int clas1, int clas2);

// The classes within a tenth of the best average score in the hero's seat (1 or 2).
ClassWeights strongClasses(int gold, int seat);

// A class (1..7) drawn by the weights, which need not add up to 1.
int drawClass(const ClassWeights& weights, ThinkRolls& rolls);

}  // namespace dolmir
