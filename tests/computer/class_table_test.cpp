// class_table_test.cpp: the computer's class choices: each level choosing its own, by the table
// of classes or the master's mixtures.
#include "computer/class_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "computer/build_mixtures.h"
#include "computer/builds.h"
#include "moves/apply.h"
#include "support/seeded_rolls.h"

namespace dolmir {
namespace {

constexpr int kGolds[] = {200, 300, 500};

// A state at the class choice with both heroes' gold, hero 1's selection and the names.
RulesState atClassChoice(int gold, int selected1, const std::string& name) {
    RulesState s;
    SeededRolls rolls(1);
    apply(s, move(Act::NewGame), rolls);
    apply(s, move(Act::Gold, gold), rolls);
    apply(s, Move{Act::Name, Hero::one(), 0, name}, rolls);
    apply(s, move(Act::SaveNames), rolls);
    apply(s, move(Act::ChooseClass, Hero::one(), selected1 - 1), rolls);
    return s;
}

TEST(ClassTable, EachLevelChoosesItsOwnClass) {
    for (int gold : kGolds) {
        SCOPED_TRACE(gold);
        const ClassWeights strong1 = strongClasses(gold, 1), strong2 = strongClasses(gold, 2);
        std::set<int> novice, fighter;
        for (int game = 0; game < 60; ++game) {
            const RulesState s =
                atClassChoice(gold, game % kClassCount + 1, "Игрок" + std::to_string(game));
            // The master draws from its mixture against the class the other hero has selected,
            // whatever its own list says.
            for (Hero h : kBothHeroes) {
                const int other = s.classChoice[static_cast<size_t>(h.other().index())] + 1;
                const int m = chooseClass(s, h, Player::Master) + 1;
                const auto mix = masterMixture(gold, h.number(), other);
                EXPECT_TRUE(std::any_of(mix.begin(), mix.end(),
                                        [m](const MixedBuild* b) { return b->clas == m; }))
                    << "hero " << h.number() << " took class " << m << " against " << other;
            }
            const int f1 = chooseClass(s, Hero::one(), Player::Fighter) + 1;
            const int f2 = chooseClass(s, Hero::two(), Player::Fighter) + 1;
            EXPECT_EQ(strong1[static_cast<size_t>(f1 - 1)], 1) << f1;
            EXPECT_EQ(strong2[static_cast<size_t>(f2 - 1)], 1) << f2;
            fighter.insert(f1);
            novice.insert(chooseClass(s, Hero::one(), Player::Novice) + 1);
        }
        // The novice's class is any at all; the fighter's any of the strong ones.
        EXPECT_EQ(novice.size(), static_cast<size_t>(kClassCount));
        EXPECT_EQ(fighter.size(),
                  static_cast<size_t>(std::count(strong1.begin(), strong1.end(), 1.0)));
    }
}

}  // namespace
}  // namespace dolmir
