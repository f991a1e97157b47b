// random_purchase_test.cpp: the random player's purchases: only what the shop would sell the
// shopper, each artifact as likely, and "Готово" once nothing is left that it can buy.
#include <gtest/gtest.h>

#include <map>

#include "computer/builds.h"
#include "computer/duel_setup.h"
#include "game/artifacts.h"
#include "moves/apply.h"
#include "shop/shop.h"

namespace dolmir {
namespace {

// Hero 1 of the class at the shop's opening with the gold, its tiers opened by agility.
RulesState atShop(int clas, int gold, int lovkPoints) {
    RulesState s;
    ThinkRolls rolls(1);
    apply(s, move(Act::NewGame), rolls);
    apply(s, move(Act::Gold, 500), rolls);
    apply(s, move(Act::SaveNames), rolls);
    apply(s, move(Act::ChooseClass, Hero::one(), clas - 1), rolls);
    apply(s, move(Act::SaveClasses), rolls);
    trainBySplit(s, Hero::one(), {20 - lovkPoints, 0, lovkPoints});
    trainBySplit(s, Hero::two(), kEvenSplit);
    apply(s, move(Act::TrainingDone), rolls);
    s.p1.dengi = gold;
    return s;
}

TEST(RandomPurchase, EachArtifactTheShopSellsIsAsLikely) {
    struct Case {
        int clas, gold, lovkPoints, tiers;
    };
    // Tier 1 alone, tiers 1 and 2, all three; gold for a few artifacts, for all, for none.
    for (const Case c :
         {Case{1, 29, 0, 1}, Case{1, 500, 0, 1}, Case{1, 60, 20, 2}, Case{1, 1000, 20, 2},
          Case{2, 170, 20, 3}, Case{2, 1000, 20, 3}, Case{1, 9, 0, 1}}) {
        const RulesState s = atShop(c.clas, c.gold, c.lovkPoints);
        ASSERT_EQ(s.screen, Screen::Shop);
        ASSERT_EQ(s.tiersOpen, c.tiers);
        int sold = 0;
        for (int n = 1; n <= kArtifactCount; ++n)
            sold += artRow(n)->tier <= s.tiersOpen && CanBuy(s, n);
        std::map<int, int> bought;
        ThinkRolls picks(static_cast<std::uint64_t>(c.gold));
        constexpr int kDraws = 30000;
        for (int i = 0; i < kDraws; ++i) {
            const Move m = randomPurchase(s, picks);
            if (sold == 0) {
                ASSERT_EQ(m.act, Act::ShopDone);
                continue;
            }
            ASSERT_EQ(m.act, Act::Buy);
            ASSERT_TRUE(artRow(m.n)->tier <= s.tiersOpen && CanBuy(s, m.n))
                << "gold " << c.gold << " tiers " << s.tiersOpen << " artifact " << m.n;
            ++bought[m.n];
        }
        ASSERT_EQ(static_cast<int>(bought.size()), sold) << "gold " << c.gold;
        for (const auto& [n, count] : bought)
            EXPECT_NEAR(count, kDraws / sold, kDraws / sold * 0.1) << "artifact " << n;
    }
}

TEST(RandomPurchase, DoneOnceTheSlotsAreFull) {
    RulesState s = atShop(1, 1000, 0);
    ThinkRolls picks(3);
    for (int i = 0; i < kSlots; ++i) apply(s, randomPurchase(s, picks), picks);
    EXPECT_EQ(s.p1.artCount, kSlots);
    EXPECT_EQ(randomPurchase(s, picks).act, Act::ShopDone);
}

}  // namespace
}  // namespace dolmir
