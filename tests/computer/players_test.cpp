// players_test.cpp: every player on a bare state: legal moves on every screen, thinking copies
// that keep every number, greedy's choice, and the best purchases against a full search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "battle/battle_end.h"
#include "computer/battle_play.h"
#include "computer/builds.h"
#include "computer/duel.h"
#include "game/artifacts.h"
#include "game/state_dump.h"
#include "moves/apply.h"
#include "shop/shop.h"
#include "support/seeded_rolls.h"

namespace dolmir {
namespace {

// A new game up to the class choice, with the classes selected in the lists.
GameState atClassChoice(int gold, int class1, int class2, RollSource& rolls) {
    GameState s;
    for (const Move& m : {move(Act::NewGame), move(Act::Gold, gold), move(Act::SaveNames),
                          move(Act::ChooseClass, Hero::one(), class1 - 1),
                          move(Act::ChooseClass, Hero::two(), class2 - 1)}) {
        apply(s, m, rolls);
    }
    return s;
}

// Plays set-up and battle with each hero's moves from its player, checking each move on offer;
// a battle still going after so many moves is left there.
void playWhole(GameState& s, Player p1, Player p2, RollSource& rolls) {
    apply(s, move(Act::SaveClasses), rolls);
    auto player = [&](Hero h) { return h == Hero::one() ? p1 : p2; };
    for (int step = 0; step < 3000 && s.screen != Screen::MainMenu; ++step) {
        std::optional<Move> m;
        switch (s.screen) {
            case Screen::Training:
                for (Hero h : kBothHeroes) {
                    if (!m && s.ochkiOf(h) > 0)
                        m = decide(s, h, player(h));
                }
                if (!m)
                    m = move(Act::TrainingDone);
                break;
            case Screen::Shop:
                m = decide(s, s.shopper(), player(s.shopper()));
                break;
            case Screen::Battle:
                m = decide(s, s.turn(), player(s.turn()));
                break;
            default:
                return;
        }
        ASSERT_TRUE(m.has_value());
        const std::vector<Move> legal = legalMoves(s);
        ASSERT_NE(std::find(legal.begin(), legal.end(), *m), legal.end())
            << playerName(player(s.screen == Screen::Shop ? s.shopper() : s.turn())) << " act "
            << static_cast<int>(m->act) << " n " << m->n;
        if (s.screen == Screen::Battle && step % 7 == 0) {
            // The same state gives the same choice, asked twice or on a copy.
            const GameState copy = s;
            ASSERT_EQ(decide(copy, copy.turn(), player(copy.turn())), m);
        }
        apply(s, *m, rolls);
    }
}

TEST(Players, EveryPlayerMakesOnlyMovesOnOfferFromClassesIntoTheBattle) {
    int games = 0, ended = 0;
    for (Player p : kAllPlayers) {
        for (int gold : {200, 300, 500}) {
            // Two class pairs per gold, every class in turn over the players and golds.
            for (int pair = 0; pair < 2; ++pair) {
                const int c = 1 + (games + 3 * pair) % 7;
                SCOPED_TRACE(std::string(playerName(p)) + " gold " + std::to_string(gold) +
                             " class " + std::to_string(c));
                SeededRolls rolls(static_cast<std::uint32_t>(gold + c));
                GameState s = atClassChoice(gold, c, 8 - c, rolls);
                // The player chooses classes on the class choice, too.
                for (Hero h : kBothHeroes) {
                    const Move choice = *decide(s, h, p);
                    ASSERT_EQ(choice.act, Act::ChooseClass);
                    ASSERT_GE(choice.n, 0);
                    ASSERT_LT(choice.n, 7);
                }
                // Against greedy on the other side, by turns as hero 1 and hero 2.
                const bool first = pair == 0;
                playWhole(s, first ? p : Player::Greedy, first ? Player::Greedy : p, rolls);
                EXPECT_EQ(s.stage, Screen::Battle);
                ended += s.winnerShown;
                ++games;
            }
        }
    }
    EXPECT_EQ(games, 6 * 3 * 2);
    EXPECT_GT(ended, games / 2);
}

TEST(ThinkingCopy, PlaysTheSameBattleAsTheWatchedGame) {
    SeededRolls setupRolls(3);
    GameState s = atClassChoice(500, 2, 6, setupRolls);
    playWhole(s, Player::Expert, Player::Random, setupRolls);  // leaves texts everywhere
    apply(s, move(Act::NewGame), setupRolls);
    apply(s, move(Act::Gold, 500), setupRolls);
    apply(s, move(Act::SaveNames), setupRolls);
    apply(s, move(Act::SaveClasses), setupRolls);
    for (int i = 0; i < 20; ++i) {
        for (Hero h : kBothHeroes) apply(s, move(Act::Train, h, i % 3), setupRolls);
    }
    apply(s, move(Act::TrainingDone), setupRolls);
    for (int n : {4, 8, 6}) apply(s, move(Act::Buy, n), setupRolls);
    apply(s, move(Act::ShopDone), setupRolls);
    apply(s, move(Act::Buy, 7), setupRolls);
    apply(s, move(Act::ShopDone), setupRolls);
    ASSERT_EQ(s.screen, Screen::Battle);

    // The same battle, move for move, told and untold: the rules' state agrees at every step.
    GameState loud = s;
    RulesState still = s;
    SeededRolls a(9), b(9);
    for (int act = 0; act < 5000 && loud.screen == Screen::Battle; ++act) {
        const Move m = greedyBattleAct(loud);
        ASSERT_EQ(greedyBattleAct(still), m);
        apply(loud, m, a);
        apply(still, m, b);
        ASSERT_TRUE(static_cast<const RulesState&>(loud) == still) << "act " << act;
    }
    EXPECT_NE(loud.screen, Screen::Battle);
    EXPECT_EQ(BattleWinner(still), BattleWinner(loud));
    EXPECT_GT(loud.log.size(), s.log.size());
}

// Hero 1 to act in a battle against a plain hero 2.
GameState battleFor(int clas, int mp, int lastSpell) {
    GameState s;
    s.screen = s.stage = Screen::Battle;
    s.hod = 1;
    s.p1.Clas = clas;
    s.p1.Sila = 50;
    s.p1.Konc = 20;
    s.p1.Lovk = 20;
    s.p1.Atak = 100;
    s.p1.MP = mp;
    s.p1.HP = 1000;
    s.p1.lastSpell = lastSpell;
    s.p2.HP = 1000;
    const int chances[kZones] = {50, 50, 60, 60, 94};
    for (int z = 0; z < kZones; ++z) s.zoneChance[z][0] = chances[z];
    return s;
}

TEST(Greedy, TakesTheMostDamageExpectedNow) {
    struct Case {
        const char* what;
        int clas, mp, lastSpell;
        Move expected;
    };
    // Melee at Atak 100 deals 135, 150, 110, 100 and 60 on average; hit 51, 51, 61, 61 and 95
    // times in 101: the chest's 75.7 is the most.
    const Case cases[] = {
        {"no mana: the chest", 6, 0, 0, move(Act::Melee, 1)},
        {"death blow 300 over strength attack 200", 6, 500, 0,
         move(Act::ClassSpell, Hero::one(), 2)},
        {"death blow just cast: strength attack", 6, 500, 8, move(Act::ClassSpell, Hero::one(), 1)},
        {"mana for strength attack only", 6, 200, 0, move(Act::ClassSpell, Hero::one(), 1)},
        {"healing deals nothing: the chest", 3, 500, 0, move(Act::Melee, 1)},
        {"bear attack 90 over the chest", 7, 120, 0, move(Act::ClassSpell, Hero::one(), 2)},
    };
    for (const Case& c : cases) {
        const GameState s = battleFor(c.clas, c.mp, c.lastSpell);
        EXPECT_EQ(greedyBattleAct(s), c.expected) << c.what;
    }
}

// Every multiset of at most `slots` artifacts the gold pays for, bought tier openers first and
// then by tier, kept when the rules take every purchase; the best worth among them.
double bestByFullSearch(const GameState& start, const Worth& w) {
    double best = 0;
    std::vector<int> chosen;
    const std::function<void(int, int, int)> grow = [&](int from, int gold, int slots) {
        // Buy what is chosen on a copy, openers first, as the plan would.
        std::vector<int> order = chosen;
        std::stable_sort(order.begin(), order.end(), [](int a, int b) {
            const bool oa = artRow(a)->tier == 1 && raisesIspart(*artRow(a));
            const bool ob = artRow(b)->tier == 1 && raisesIspart(*artRow(b));
            return oa == ob ? false : oa;
        });
        GameState s = start;
        SeededRolls none(0);
        bool all = true;
        for (int n : order) {
            const int before = s.hero(s.shopper()).artCount;
            apply(s, move(Act::Buy, n), none);
            all = all && s.hero(s.shopper()).artCount == before + 1;
        }
        if (all) {
            double v = 0;
            for (int n : chosen) {
                for (const Bonus& b : artRow(n)->bonuses)
                    v += w.perPoint[static_cast<size_t>(b.field)] *
                         (b.toIntOf != 0.0 ? b.toIntOf : b.add);
            }
            best = std::max(best, v);
        }
        if (slots == 0)
            return;
        for (int n = from; n <= kArtifactCount; ++n) {
            if (artRow(n)->price > gold)
                continue;
            chosen.push_back(n);
            grow(n, gold - artRow(n)->price, slots - 1);
            chosen.pop_back();
        }
    };
    const chel& h = start.hero(start.shopper());
    grow(1, h.dengi, kSlots - h.artCount);
    return best;
}

TEST(BestPurchases, FindTheMostWorthAFullSearchFindsAndTheRulesTakeThemAll) {
    Worth onlyAccuracy;
    onlyAccuracy.perPoint[static_cast<size_t>(Field::Toch)] = 1;
    struct Case {
        const char* what;
        int clas, lovkPoints, gold, bought;
        const Worth* worth;
    };
    const Case cases[] = {
        {"paladin: one tier until a book opens the second", 3, 6, 110, 0, &sensibleWorth()},
        {"paladin, accuracy only: books first, then the mail of accuracy", 3, 0, 150, 0,
         &onlyAccuracy},
        {"wind mage: every tier, two slots left", 5, 20, 420, 4, &sensibleWorth()},
        {"blade dancer, three slots", 2, 3, 200, 3, &sensibleWorth()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeededRolls rolls(1);
        GameState s = atClassChoice(500, c.clas, 1, rolls);
        apply(s, move(Act::SaveClasses), rolls);
        for (int i = 0; i < 20; ++i) {
            apply(s, move(Act::Train, Hero::one(), i < c.lovkPoints ? 2 : 0), rolls);
            apply(s, move(Act::Train, Hero::two(), 0), rolls);
        }
        apply(s, move(Act::TrainingDone), rolls);
        for (int i = 0; i < c.bought; ++i) apply(s, move(Act::Buy, 5), rolls);
        s.p1.dengi = c.gold;
        s.tiersOpen = std::max(s.tiersOpen, tiersOpenTo(s.p1.ispart));
        const std::vector<int> plan = bestPurchases(s.p1, s.tiersOpen, *c.worth);
        double worth = 0;
        GameState bought = s;
        for (int n : plan) {
            const int before = bought.p1.artCount;
            apply(bought, move(Act::Buy, n), rolls);
            ASSERT_EQ(bought.p1.artCount, before + 1) << "the rules refused " << n;
            for (const Bonus& b : artRow(n)->bonuses)
                worth += c.worth->perPoint[static_cast<size_t>(b.field)] *
                         (b.toIntOf != 0.0 ? b.toIntOf : b.add);
        }
        EXPECT_NEAR(worth, bestByFullSearch(s, *c.worth), 1e-6);
    }
}

TEST(Builds, TheRandomPlayerSplitsEvenlyAndBuysWhatItCanAtRandom) {
    std::set<std::vector<int>> seen;
    for (int n = 0; n < 200; ++n) {
        SeededRolls rolls(1);
        GameState s = atClassChoice(300, 1 + n % 7, 1, rolls);
        s.p1.Name = "game " + std::to_string(n);  // the random build's own seed
        apply(s, move(Act::SaveClasses), rolls);
        while (s.ochki1 > 0) apply(s, *decide(s, Hero::one(), Player::Random), rolls);
        ASSERT_EQ(trainedSoFar(s.p1), kEvenSplit) << "game " << n;
        while (s.ochki2 > 0) apply(s, move(Act::Train, Hero::two(), 0), rolls);
        apply(s, move(Act::TrainingDone), rolls);
        for (int i = 0; i < kMostShopActs && s.shopHero == 1; ++i)
            apply(s, *decide(s, Hero::one(), Player::Random), rolls);
        // It stops only when nothing more is on offer for its gold and slots.
        ASSERT_EQ(s.shopHero, 2) << "game " << n;
        const chel& h = s.p1;
        for (int a = 1; a <= kArtifactCount; ++a) {
            const bool couldBuy = artRow(a)->price <= h.dengi && artRow(a)->tier <= 3 &&
                                  tiersOpenTo(h.ispart) >= artRow(a)->tier && h.artCount < 6;
            ASSERT_FALSE(couldBuy && artRow(a)->tier == 1)
                << "game " << n << " left gold for artifact " << a;
        }
        seen.insert(std::vector<int>(h.Art.begin(), h.Art.begin() + h.artCount));
    }
    EXPECT_GT(seen.size(), 150u);
}

}  // namespace
}  // namespace dolmir
