// build_table_test.cpp: every build the computer may follow fits its class and gold, and hero 2
// has an answer to every class's strongest build.
#include <gtest/gtest.h>

#include <algorithm>

#include "build_search.h"
#include "computer/build_table.h"

namespace dolmir {
namespace {

TEST(BuildTable, EveryBuildFitsItsClassAndGold) {
    for (int gold : {200, 300, 500}) {
        for (int clas = 1; clas <= 7; ++clas) {
            SCOPED_TRACE("class " + std::to_string(clas) + ", gold " + std::to_string(gold));
            const Build* strongest = strongestBuild(clas, gold);
            ASSERT_NE(strongest, nullptr);
            EXPECT_TRUE(buildFits(*strongest, clas, gold));
            for (int against = 1; against <= 7; ++against) {
                const std::vector<const Build*> candidates = candidateBuilds(clas, gold, against);
                const std::vector<const Build*> answers = answersTo(clas, gold, against);
                EXPECT_FALSE(answers.empty()) << "against class " << against;
                for (const Build* b : candidates) EXPECT_TRUE(buildFits(*b, clas, gold));
                for (const Build* b : answers) {
                    EXPECT_TRUE(buildFits(*b, clas, gold));
                    // The answers are found against one build only: never offered as the
                    // builds strong against every class.
                    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), b), 0);
                    EXPECT_NE(b, strongest);
                }
            }
        }
    }
}

}  // namespace
}  // namespace dolmir
