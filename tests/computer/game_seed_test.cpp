// game_seed_test.cpp: the seed of a game's computer choices, as records made without a seed of the
// computer's own still need it, and another one for each seed.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "computer/think_rolls.h"

namespace dolmir {
namespace {

RulesState named(const std::string& name1, const std::string& name2, int clas1, int clas2) {
    RulesState s;
    s.p1.Name = name1;
    s.p2.Name = name2;
    s.p1.Clas = clas1;
    s.p2.Clas = clas2;
    return s;
}

TEST(GameSeed, WithoutAComputerSeedItIsTheOneOldRecordsWerePlayedOn) {
    // Pinned before the computer had seeds of its own: a change here makes every record of a
    // game against the computer play another game.
    struct Case {
        const char* label;
        RulesState s;
        std::uint64_t hero1, hero2;
    };
    const Case cases[] = {
        {"a fresh state", RulesState{}, 3973239741003628229ULL, 3973238641491968120ULL},
        {"names and classes", named("Ёжик", "Player2", 6, 3), 13562305164360216459ULL,
         13562304064848582086ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(gameSeed(c.s, Hero::one()), c.hero1);
        EXPECT_EQ(gameSeed(c.s, Hero::two()), c.hero2);
    }
}

TEST(GameSeed, EachComputerSeedGivesEachHeroAnotherSeed) {
    // Zero is a seed like any other, and the largest one is not cut short.
    const std::optional<std::uint64_t> seeds[] = {std::nullopt, 0, 1, 2,
                                                  std::numeric_limits<std::uint64_t>::max()};
    std::set<std::uint64_t> seen;
    for (const auto& seed : seeds) {
        RulesState s = named("Player1", "Player2", 2, 5);
        s.computerSeed = seed;
        for (Hero h : kBothHeroes) seen.insert(gameSeed(s, h));
    }
    EXPECT_EQ(seen.size(), 2 * std::size(seeds));
}

}  // namespace
}  // namespace dolmir
