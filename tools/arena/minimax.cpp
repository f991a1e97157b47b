// minimax.cpp: fictitious play over a table of scores.
#include "minimax.h"

#include <algorithm>

namespace dolmir {

// Plays both sides at once for `rounds` rounds, each answering the scores it has summed so far,
// and returns how often each row was played, as shares adding up to 1. An empty table or no rounds
// gives an empty vector.
std::vector<double> minimaxMixture(const std::vector<std::vector<double>>& payoff, int rounds) {
    const size_t rows = payoff.size();
    if (rows == 0 || rounds <= 0)
        return {};
    const size_t columns = payoff.front().size();
    std::vector<double> counts(rows), forRow(rows), forColumn(columns);
    size_t row = 0, column = 0;
    for (int round = 0; round < rounds; ++round) {
        counts[row] += 1;
        for (size_t c = 0; c < columns; ++c) forColumn[c] += 1 - payoff[row][c];
        for (size_t r = 0; r < rows; ++r) forRow[r] += payoff[r][column];
        // Both sums above used the old pair, so neither side sees the other's new move.
        row = static_cast<size_t>(std::max_element(forRow.begin(), forRow.end()) - forRow.begin());
        column = static_cast<size_t>(std::max_element(forColumn.begin(), forColumn.end()) -
                                     forColumn.begin());
    }
    for (double& w : counts) w /= rounds;
    return counts;
}

}  // namespace dolmir
