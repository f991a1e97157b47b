// minimax.h: the mixed strategy of a zero-sum game that leaves the other side's best reply least.
#pragma once

#include <vector>

namespace dolmir {

// The row player's mixture over the rows of `payoff` (its score, 0..1, for each row against each
// column) that keeps the column player's best reply lowest, by fictitious play over `rounds`:
// each side in turn plays its best reply to the other's choices so far, and the row player's
// counts converge to a minimax mixture. Ties go to the first row or column.
std::vector<double> minimaxMixture(const std::vector<std::vector<double>>& payoff, int rounds);

}  // namespace dolmir
