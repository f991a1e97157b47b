// pass_shop_test.cpp: the shop's first "Готово", which hands the shop over to hero 2.
#include <gtest/gtest.h>

#include <string>

#include "support/play.h"
#include "support/shop_view.h"

namespace dolmir::testing {
namespace {

// Hero 1 of class 2 with every point in Lovk sees all three tiers and buys one book.
const HeroSetup kAllTiersHero{.clas = 2, .points = {.sila = 0, .lovk = 20}, .name = "Ann"};

// The three cases with a shorter list fail if hero 1's open tiers carry over. The fourth, trained
// just like hero 1, shows that the list is not simply cut for whoever shops second.
TEST(PassShop, Hero2ShopsWithItsOwnTiersNumbersAndClassLine) {
    const struct {
        HeroSetup hero2;
        const char* className;
        int Atak;
        int lastArt;
    } cases[] = {
        // A fire mage's fiery weapon is already in its attack.
        {{.clas = 1, .name = "Bob"}, "Маг огня", 47 + 15, 7},
        {{.clas = 3, .points = {.sila = 12, .lovk = 8}, .name = "Bob"}, "Палладин", 72, 7},
        {{.clas = 5, .points = {.sila = 0, .konc = 20}, .name = "Bob"}, "Маг Ветра", 22, 14},
        {{.clas = 2, .points = {.sila = 0, .lovk = 20}, .name = "Bob"},
         "Танцующий с клинками",
         38,
         21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        Fixture f;
        playToShop(f, kAllTiersHero, c.hero2);
        ASSERT_EQ(shownArts(f), arts(1, 21));
        // This purchase sets the count to 1, so the zeros expected below prove a reset. Without it
        // a count left over from hero 1 would read 0 too.
        f.click(Ctl::Art1);
        f.click(Ctl::KonecShop1);

        EXPECT_EQ(f.s.shopHero, 2);
        EXPECT_EQ(f.s.p2.Atak, c.Atak);
        EXPECT_EQ(shownArts(f), arts(1, c.lastArt));
        // Each hero has a class line control of its own, so the handover must hide one as well as
        // show the other.
        EXPECT_FALSE(f.w.visible(Ctl::ClasProkachka1));
        EXPECT_TRUE(f.w.visible(Ctl::ClasProkachka2));
        EXPECT_EQ(f.w.caption(Ctl::ClasProkachka2), std::string("Класс-") + c.className);
        EXPECT_EQ(f.w.caption(Ctl::ArtChoise), "Выбор артефактов Bob");
        EXPECT_EQ(f.w.caption(Ctl::dengi1), "Всего денег:300");
        EXPECT_EQ(f.w.caption(Ctl::OstalMesto), "артефактов уже куплено 0");
        EXPECT_EQ(f.s.artCountText, "0");
        expectShopLabelsShow(f, f.s.p2);
    }
}

TEST(PassShop, Hero2sPurchasesAreItsOwn) {
    Fixture f;
    playToShop(f, kAllTiersHero, {.clas = 4, .name = "Bob"}, Ctl::gold200);
    f.click(Ctl::Art1);
    // A copy taken after hero 1's purchase. A reference would follow the live state, and the
    // comparisons at the end would then hold whatever hero 2's purchases changed.
    const chel hero1 = f.s.p1;
    f.click(Ctl::KonecShop1);
    const std::array shopForHero2 = {ArtChoise, dengi1,     hpshop,     hpregshop,     atakshop,
                                     mpshop,    mpregshop,  bronshop,   ispartshop,    tochshop,
                                     uclonshop, OstalMesto, KonecShop1, ClasProkachka2};
    // Compares the whole set of visible controls, so a leftover from an earlier screen fails as
    // surely as a missing label. Both sides are in ascending control order.
    EXPECT_EQ(visibleControls(f), inLayoutOrder({shopForHero2, std::span(kArtButtons).first(7)}));

    f.click(Ctl::Art4);  // Lovk 23 + 10: ispart 33 opens tier 2 for hero 2
    f.click(Ctl::Art6);
    EXPECT_EQ(f.s.p2.Art[0], 4);
    EXPECT_EQ(f.s.p2.Art[1], 6);
    // Hero 2 starts from the full 200, whatever hero 1 spent: 200 - 30 - 17 leaves the 153 shown
    // in the money label.
    EXPECT_EQ(f.s.p2.dengi, 200 - 30 - 17);
    EXPECT_EQ(f.w.caption(Ctl::dengi1), "Всего денег:153");
    EXPECT_EQ(f.w.caption(Ctl::OstalMesto), "артефактов уже куплено 2");
    EXPECT_EQ(shownArts(f), arts(1, 14));
    expectShopLabelsShow(f, f.s.p2);
    EXPECT_EQ(f.s.p1.dengi, hero1.dengi);
    EXPECT_EQ(f.s.p1.Art, hero1.Art);
    EXPECT_EQ(f.s.p1.HP, hero1.HP);
}

TEST(PassShop, TheSecondReadyLeavesTheShopForTheBattle) {
    Fixture f;
    playToShop(f);
    f.click(Ctl::KonecShop1);
    f.click(Ctl::Art6);
    f.click(Ctl::KonecShop1);
    // The second click does not pass the shop back: shopHero stays 2 while the shop's controls go.
    EXPECT_EQ(f.s.shopHero, 2);
    EXPECT_EQ(f.s.p2.Art[0], 6);
    for (const ScreenSet& sc : screens()) {
        if (sc.name != "shop")
            continue;
        for (Ctl c : sc.controls) EXPECT_FALSE(f.w.visible(c)) << controlName(c);
    }
}

}  // namespace
}  // namespace dolmir::testing
