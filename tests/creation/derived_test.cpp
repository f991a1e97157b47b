// derived_test.cpp: the derived characteristics, the class bonuses and the shop's tiers.
#include "creation/derived.h"

#include <gtest/gtest.h>

#include <string>

#include "game/artifacts.h"
#include "support/play.h"
#include "support/shop_view.h"

namespace dolmir::testing {
namespace {

// Checks the numbers computed from a hero's primaries Sila, Konc and Lovk, and the shop buttons
// those numbers open. Some tests call ComputeDerived and AddClassBonus directly on a bare chel.
// Others drive a Fixture through a game or set its state by hand, then look at which artifact
// buttons show. ispart links the two halves: it is derived like the other values, and tiersOpenTo
// turns it into the open tiers.
struct Derived {
    int HP, HPreg, Atak, MP, Mpreg, Bron, Uclon, Toch, ispart;
};

void expectDerived(const chel& h, const Derived& d) {
    EXPECT_EQ(h.HP, d.HP);
    EXPECT_EQ(h.HPreg, d.HPreg);
    EXPECT_EQ(h.Atak, d.Atak);
    EXPECT_EQ(h.MP, d.MP);
    EXPECT_EQ(h.Mpreg, d.Mpreg);
    EXPECT_EQ(h.Bron, d.Bron);
    EXPECT_EQ(h.Uclon, d.Uclon);
    EXPECT_EQ(h.Toch, d.Toch);
    EXPECT_EQ(h.ispart, d.ispart);
}

TEST(Derived, WorkedExamplesForBothHeroesWithHero1sShopOpen) {
    // Class 1 with 20 points in Konc has 27, 65 and 18: HP 27 * 25 = 675, MP 65 * 20 = 1300, Bron
    // 65 / 3 = 21, and Atak 27 plus the class's 15 = 42. Its ispart of 18 opens tier 1 alone,
    // artifacts 1 to 7, while class 2's 57 opens all three.
    const struct {
        int clas;
        Points points;
        Derived want;
        int lastTierArt;  // hero 1's shop shows Art1 up to this one
    } cases[] = {
        {1, {.sila = 0, .konc = 20}, {675, 5, 42, 1300, 13, 21, 36, 54, 18}, 7},
        {3, {.sila = 20}, {2000, 16, 80, 360, 3, 11, 24, 36, 12}, 7},
        {2, {.sila = 0, .lovk = 20}, {950, 7, 38, 300, 3, 5, 114, 171, 57}, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.clas));
        Fixture f;
        const HeroSetup hero{.clas = c.clas, .points = c.points};
        playToShop(f, hero, hero);
        expectDerived(f.s.p1, c.want);
        expectDerived(f.s.p2, c.want);
        expectShopLabelsShow(f, f.s.p1);
        EXPECT_EQ(shownArts(f), arts(1, c.lastTierArt));
    }
}

TEST(Derived, FractionsAreDropped) {
    const struct {
        int Sila, Konc;
        int HPreg, Mpreg, Bron;
    } cases[] = {
        {24, 17, 4, 3, 5},
        {25, 18, 5, 3, 6},
        {29, 24, 5, 4, 8},
        {30, 25, 6, 5, 8},
    };
    // Only ComputeDerived runs, so no class bonus blurs the division. Sila 24 and 25 straddle a
    // multiple of 5, giving HPreg 4 and 5. Konc 17 and 18 straddle a multiple of 3, giving Bron 5
    // and 6.
    for (const auto& c : cases) {
        chel h;
        h.Clas = 2;
        h.Sila = c.Sila;
        h.Konc = c.Konc;
        ComputeDerived(h);
        EXPECT_EQ(h.HPreg, c.HPreg) << "Sila " << c.Sila;
        EXPECT_EQ(h.Mpreg, c.Mpreg) << "Konc " << c.Konc;
        EXPECT_EQ(h.Bron, c.Bron) << "Konc " << c.Konc;
    }
}

TEST(Derived, EachClassAddsItsOwnPassiveBonus) {
    // From Sila, Konc and Lovk of 30 each: Atak 30, Bron 10, Toch 90, Uclon 60.
    const struct {
        int clas;
        int Atak, Bron, Toch, Uclon;
    } cases[] = {
        {1, 45, 10, 90, 60}, {2, 30, 10, 90, 60}, {3, 30, 15, 90, 60}, {4, 30, 10, 100, 70},
        {5, 30, 10, 90, 85}, {6, 30, 10, 90, 60}, {7, 30, 10, 90, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.clas));
        chel h;
        h.Clas = c.clas;
        h.Sila = h.Konc = h.Lovk = 30;
        ComputeDerived(h);
        // The bonus is added on top of finished values, so ComputeDerived has to run first.
        AddClassBonus(h);
        EXPECT_EQ(h.Atak, c.Atak);
        EXPECT_EQ(h.Bron, c.Bron);
        EXPECT_EQ(h.Toch, c.Toch);
        EXPECT_EQ(h.Uclon, c.Uclon);
        EXPECT_EQ(h.HP, 750);
        EXPECT_EQ(h.MP, 600);
        EXPECT_EQ(h.ispart, 30);
    }
}

TEST(ShopTiers, EachTierOpensAtItsIspart) {
    const struct {
        int ispart;
        int lastArt;  // 0: no button
    } cases[] = {{9, 0}, {10, 7}, {24, 7}, {25, 14}, {39, 14}, {40, 21}, {400, 21}};
    for (int hero : {1, 2}) {
        for (const auto& c : cases) {
            Fixture f;
            f.s.hero(Hero::of(hero)).ispart = c.ispart;
            f.s.hero(Hero::of(hero).other()).ispart = 100;  // the other hero's ispart must not count
            f.openShop(hero);
            // The state is edited by hand here, so the tiers must be set from the new ispart
            // before present() redraws the buttons.
            f.s.tiersOpen = tiersOpenTo(f.s.hero(Hero::of(hero)).ispart);
            f.session.present();
            EXPECT_EQ(shownArts(f), arts(1, c.lastArt))
                << "hero " << hero << " ispart " << c.ispart;
        }
    }
}

// The buttons follow the stored tiersOpen, which a purchase leaves alone; recomputing it from the
// new ispart of 10 would cut the 21 buttons to 7.
TEST(ShopTiers, APurchaseNeverHidesAButton) {
    Fixture f;
    f.openShop();
    f.s.p1.dengi = 100;
    f.click(Ctl::Art1);  // raises ispart, from 0 to 10: tier 1 alone by itself
    EXPECT_EQ(f.s.p1.ispart, 10);
    EXPECT_EQ(shownArts(f), arts(1, 21));
}

}  // namespace
}  // namespace dolmir::testing
