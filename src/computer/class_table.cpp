// class_table.cpp: the class-against-class table and the choices made from it.
#include "computer/class_table.h"

#include <algorithm>
#include <iterator>

namespace dolmir {

namespace {

// Hero 1's score by class (rows) against hero 2's (columns), 1,000 games a pair:
// dolmir-arena --a expert --b expert --sides a1 --games 49000 --seed 7 --gold GOLD
struct GoldTable {
    int gold;
    // Indexed by class number less one, the row for hero 1 and the column for hero 2. Equal
    // classes do not score 0.5, since the seat matters: class 7 against itself at 500 gold gives
    // hero 1 0.738.
    double score[kClassCount][kClassCount];
};
constexpr GoldTable kTables[] = {
    {200,
     {{0.636, 1.000, 0.926, 0.661, 0.491, 0.175, 0.631},
      {0.002, 0.528, 0.000, 0.256, 0.000, 0.000, 0.000},
      {0.157, 1.000, 0.560, 0.760, 1.000, 0.100, 0.134},
      {0.528, 0.836, 0.329, 0.581, 0.782, 0.279, 0.571},
      {0.715, 1.000, 0.000, 0.316, 0.812, 0.262, 0.256},
      {0.946, 1.000, 0.955, 0.849, 0.890, 0.592, 0.936},
      {0.537, 1.000, 0.917, 0.613, 0.851, 0.182, 0.580}}},
    {300,
     {{0.807, 1.000, 1.000, 0.887, 1.000, 1.000, 1.000},
      {0.000, 0.600, 0.324, 0.042, 0.612, 0.098, 0.725},
      {0.006, 0.830, 0.951, 0.008, 0.788, 0.441, 0.911},
      {0.382, 0.978, 0.996, 0.696, 0.972, 0.983, 1.000},
      {0.000, 0.737, 0.423, 0.029, 0.820, 0.192, 0.636},
      {0.000, 0.959, 0.746, 0.033, 0.903, 0.602, 0.990},
      {0.001, 0.499, 0.640, 0.001, 0.550, 0.045, 0.626}}},
    {500,
     {{0.751, 0.604, 0.976, 0.776, 0.978, 0.995, 0.429},
      {0.752, 0.630, 0.938, 0.780, 0.942, 0.995, 0.277},
      {0.156, 0.154, 0.626, 0.185, 0.833, 0.699, 0.002},
      {0.716, 0.531, 0.969, 0.703, 0.924, 0.988, 0.345},
      {0.018, 0.065, 0.307, 0.061, 0.511, 0.411, 0.026},
      {0.008, 0.014, 0.535, 0.018, 0.670, 0.565, 0.012},
      {0.952, 0.910, 1.000, 0.960, 0.974, 0.994, 0.738}}},
};

// Only an exact match counts: gold between two measured amounts gets null rather than the nearest
// table, and the caller must check for it.
const GoldTable* tableFor(int gold) {
    for (const GoldTable& t : kTables) {
        if (t.gold == gold)
            return &t;
    }
    return nullptr;
}

bool isClass(int clas) {
    return clas >= 1 && clas <= kClassCount;
}

}  // namespace

double classScore(int gold, int clas1, int clas2) {
    const GoldTable* t = tableFor(gold);
    // Both classes are checked before they index the table. The even score for unmeasured gold
    // makes all averages in strongClasses equal, so every class then gets weight 1.
    if (t == nullptr || !isClass(clas1) || !isClass(clas2))
        return 0.5;
    return t->score[clas1 - 1][clas2 - 1];
}

ClassWeights strongClasses(int gold, int seat) {
    ClassWeights average{};
    for (int c = 1; c <= kClassCount; ++c) {
        double sum = 0;
        for (int o = 1; o <= kClassCount; ++o)
            sum += seat == 1 ? classScore(gold, c, o) : 1 - classScore(gold, o, c);
        average[static_cast<size_t>(c - 1)] = sum / kClassCount;
    }
    const double best = *std::max_element(average.begin(), average.end());
    ClassWeights strong{};
    // Classes near the best weigh the same, not by score. At 300 gold in seat 1, class 1 averages
    // 0.956 and class 4 0.858; the bar is 0.856, so just these two get 1.
    for (size_t i = 0; i < strong.size(); ++i) strong[i] = average[i] >= best - 0.1 ? 1 : 0;
    return strong;
}

int drawClass(const ClassWeights& weights, ThinkRolls& rolls) {
    // The draw gives an index from 0, while classes count from 1.
    return static_cast<int>(drawWeighted(weights, rolls)) + 1;
}

}  // namespace dolmir
