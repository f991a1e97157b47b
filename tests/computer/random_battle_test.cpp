// random_battle_test.cpp: the random player's battle actions from buttons listed once a battle:
// always one on offer, each on offer as likely, and carried out as apply carries out its move.
#include "computer/random_battle.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "computer/duel_setup.h"
#include "game/artifacts.h"
#include "game/state_dump.h"
#include "moves/apply.h"

namespace dolmir {
namespace {

// The state's numbers as `state` prints them, for a failure's message.
std::string numbersOf(const RulesState& s) {
    GameState g;
    static_cast<RulesState&>(g) = s;
    return dumpState(g);
}

using Key = std::tuple<Act, int, int>;  // the act, the hero's number, n

Key keyOf(const Move& m) {
    return {m.act, m.act == Act::Melee ? 0 : m.hero.number(), m.n};
}

std::vector<Key> offered(const RulesState& s) {
    std::vector<Key> out;
    const BattleActions acts = battleActions(s);
    for (int i = 0; i < acts.count; ++i) out.push_back(keyOf(acts[i]));
    return out;
}

// Battles of every class against another, with spells of every kind in the slots: the ring of
// eternal magic, which needs HP, twice, and spells that need MP, some of them twice.
std::vector<RulesState> battleStarts() {
    const Build spells{{7, 7, 6}, {4, 11, 11, 6, 7, 7}};
    const Build dear{{0, 20, 0}, {2, 2, 14, 8, 10}};
    std::vector<RulesState> out;
    for (int clas = 1; clas <= 7; ++clas) {
        RulesState s;
        ThinkRolls rolls(static_cast<std::uint64_t>(clas));
        setUpGame(s, 500, clas, 8 - clas, Builder{Player::Random, spells},
                  Builder{Player::Random, clas % 2 != 0 ? std::optional(dear) : std::nullopt},
                  static_cast<std::uint64_t>(clas), rolls);
        out.push_back(s);
    }
    return out;
}

TEST(RandomBattlePlayer, PicksOnlyWhatIsOnOfferAndActsAsApplyWould) {
    int states = 0, spellsCast = 0, ringsCast = 0;
    for (const RulesState& start : battleStarts()) {
        for (std::uint64_t seed = 0; seed < 3; ++seed) {
            ASSERT_EQ(start.screen, Screen::Battle);
            const RandomBattlePlayer player(start);
            RulesState s = start;
            ThinkRolls picks(seed), rolls(seed + 100);
            for (int act = 0; act < 600 && s.screen == Screen::Battle; ++act, ++states) {
                const std::vector<Key> legal = offered(s);
                ThinkRolls pickCopy = picks;
                const Move m = player.pick(s, pickCopy);
                ASSERT_NE(std::find(legal.begin(), legal.end(), keyOf(m)), legal.end())
                    << "act " << static_cast<int>(m.act) << " n " << m.n << "\n"
                    << numbersOf(s);
                // The same rolls and picks drawn, the same state left.
                RulesState byApply = s;
                ThinkRolls applyRolls = rolls;
                apply(byApply, m, applyRolls);
                player.act(s, picks, rolls);
                ASSERT_TRUE(s == byApply) << numbersOf(s) << "\n" << numbersOf(byApply);
                ASSERT_EQ(picks.next(), pickCopy.next());
                ASSERT_EQ(rolls.next(), applyRolls.next());
                spellsCast += m.act != Act::Melee;
                ringsCast +=
                    m.act == Act::ArtSlot && s.hero(m.hero).Art[static_cast<size_t>(m.n - 1)] == 11;
            }
        }
    }
    EXPECT_GT(states, 1500);
    EXPECT_GT(spellsCast, 100);
    EXPECT_GT(ringsCast, 10);
}

TEST(RandomBattlePlayer, EveryActionOnOfferIsAsLikely) {
    // States where many actions are on offer, a few are refused (too dear, or cast just now),
    // and it is either hero's turn.
    int checked = 0;
    for (RulesState s : battleStarts()) {
        const RandomBattlePlayer player(s);
        ThinkRolls rolls(5);
        for (int turn = 0; turn < 2; ++turn) {
            const std::vector<Key> legal = offered(s);
            std::map<Key, int> seen;
            ThinkRolls picks(static_cast<std::uint64_t>(turn));
            constexpr int kDraws = 40000;
            for (int i = 0; i < kDraws; ++i) ++seen[keyOf(player.pick(s, picks))];
            ASSERT_EQ(seen.size(), legal.size()) << numbersOf(s);
            const double expected = static_cast<double>(kDraws) / static_cast<double>(legal.size());
            for (const auto& [key, count] : seen)
                EXPECT_NEAR(count, expected, expected * 0.08)
                    << "act " << static_cast<int>(std::get<0>(key)) << " n " << std::get<2>(key);
            ++checked;
            // A spell cast: its button waits, and the other hero's turn comes.
            const BattleActions acts = battleActions(s);
            apply(s, acts[acts.count - 1], rolls);
            if (s.screen != Screen::Battle)
                break;
        }
    }
    EXPECT_GE(checked, 10);
}

}  // namespace
}  // namespace dolmir
