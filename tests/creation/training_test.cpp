// training_test.cpp: spending the training points and closing the training into hero 1's shop.
#include "creation/training.h"

#include <gtest/gtest.h>

#include <string>

#include "support/play.h"
#include "support/shop_view.h"

namespace dolmir::testing {
namespace {

// A fresh game on the training screen, both heroes of class 1 (27, 45, 18).
void openTraining(Fixture& f) {
    // Names and classes are left at their defaults, which the tests below count on for the
    // captions and for the starting 27, 45 and 18.
    startNewGame(f);
    f.click(Ctl::Savenames);
    f.click(Ctl::Saveclases);
}

// GoogleTest builds a new object of this type for each TEST_F and calls SetUp before its body, so
// points spent in one test never reach another.
struct OnTraining : ::testing::Test {
    Fixture f;
    void SetUp() override { openTraining(f); }
};

// A plain TEST, because each row needs a game of its own: the expected 19 points and the captions
// hold only for the first click after openTraining.
TEST(Training, EachButtonTrainsItsOwnHeroAndCharacteristic) {
    const struct {
        Ctl button;
        int hero;
        // A pointer to member lets one loop read whichever characteristic the row's button should
        // raise, for either hero.
        int chel::*stat;
        const char* line;  // that hero's characteristics line after the click
    } cases[] = {
        {Ctl::SilaProkachka1, 1, &chel::Sila, "Сила-28 Концентрация-45 Ловкость-18"},
        {Ctl::KoncProkachka1, 1, &chel::Konc, "Сила-27 Концентрация-46 Ловкость-18"},
        {Ctl::LovkProkachka1, 1, &chel::Lovk, "Сила-27 Концентрация-45 Ловкость-19"},
        {Ctl::SilaProkachka2, 2, &chel::Sila, "Сила-28 Концентрация-45 Ловкость-18"},
        {Ctl::KoncProkachka2, 2, &chel::Konc, "Сила-27 Концентрация-46 Ловкость-18"},
        {Ctl::LovkProkachka2, 2, &chel::Lovk, "Сила-27 Концентрация-45 Ловкость-19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(controlName(c.button)));
        Fixture g;
        openTraining(g);
        // A copy, not a reference: it has to keep the values from before the click, to be compared
        // below with the live hero.
        const chel other = g.s.hero(Hero::of(c.hero).other());
        const int before = g.s.hero(Hero::of(c.hero)).*c.stat;
        g.click(c.button);

        const bool one = c.hero == 1;
        EXPECT_EQ(g.s.hero(Hero::of(c.hero)).*c.stat, before + 1);
        // Each hero has a separate pool of points. A click on SilaProkachka1 must leave 19 and 20,
        // one on SilaProkachka2 20 and 19.
        EXPECT_EQ(g.s.ochki1, one ? 19 : 20);
        EXPECT_EQ(g.s.ochki2, one ? 20 : 19);
        EXPECT_EQ(g.w.caption(one ? Ctl::HarProkachka1 : Ctl::HarProkachka2), c.line);
        EXPECT_EQ(g.w.caption(one ? Ctl::Ostalos1 : Ctl::Ostalos2), "Осталось очков обучения:19");
        EXPECT_EQ(g.w.caption(one ? Ctl::HarProkachka2 : Ctl::HarProkachka1),
                  "Сила-27 Концентрация-45 Ловкость-18");
        EXPECT_EQ(g.w.caption(one ? Ctl::Ostalos2 : Ctl::Ostalos1), "Осталось очков обучения:20");
        const chel& o = g.s.hero(Hero::of(c.hero).other());
        EXPECT_EQ(o.Sila, other.Sila);
        EXPECT_EQ(o.Konc, other.Konc);
        EXPECT_EQ(o.Lovk, other.Lovk);
    }
}

TEST_F(OnTraining, ReadyShowsOnlyWhenBothHeroesHaveSpentEveryPoint) {
    // 10 + 5 + 5 uses up all twenty points of hero 1, yet the button must stay hidden because hero
    // 2 still has its own.
    spend(f, 1, {.sila = 10, .konc = 5, .lovk = 5});
    EXPECT_EQ(f.w.caption(Ctl::Ostalos1), "Осталось очков обучения:0");
    EXPECT_FALSE(f.w.visible(Ctl::KonecProkachka));

    // Stops one short of twenty, so that the single click below is what brings the button up.
    spend(f, 2, {.sila = 19});
    EXPECT_EQ(f.w.caption(Ctl::Ostalos2), "Осталось очков обучения:1");
    EXPECT_FALSE(f.w.visible(Ctl::KonecProkachka));

    f.click(Ctl::LovkProkachka2);
    EXPECT_TRUE(f.w.visible(Ctl::KonecProkachka));
    // The spent points land on the starting values: 27 + 10, 45 + 5 and 18 + 5.
    EXPECT_EQ(f.s.p1.Sila, 37);
    EXPECT_EQ(f.s.p1.Konc, 50);
    EXPECT_EQ(f.s.p1.Lovk, 23);
}

TEST_F(OnTraining, AClickWithNoPointsLeftChangesNothing) {
    spend(f, 1, {});
    for (Ctl b : {Ctl::SilaProkachka1, Ctl::KoncProkachka1, Ctl::LovkProkachka1}) {
        // Taken anew before each click, so a change is reported against the button that made it
        // and not against the ones after it.
        const std::string before = snapshot(f);
        f.click(b);
        EXPECT_EQ(snapshot(f), before) << controlName(b);
    }
    // Nor once both are spent and "Готово" is up.
    spend(f, 2, {.lovk = 20});
    // One button of each hero is enough here to show that both pools stay at zero and the ready
    // button stays as it was.
    for (Ctl b : {Ctl::SilaProkachka1, Ctl::LovkProkachka2}) {
        const std::string before = snapshot(f);
        f.click(b);
        EXPECT_EQ(snapshot(f), before) << controlName(b);
    }
}

TEST_F(OnTraining, ReadyOpensHero1sShopWhateverTheLastShopLeft) {
    spend(f, 1, {});
    spend(f, 2, {});
    f.s.shopHero = 2;  // as a finished game leaves it
    f.click(Ctl::KonecProkachka);

    EXPECT_EQ(f.s.shopHero, 1);
    // The class caption of the training screen, ClasProkachka1, stays on show in the shop, so it
    // belongs in this list.
    const std::array shopForHero1 = {ArtChoise, dengi1,     hpshop,     hpregshop,     atakshop,
                                     mpshop,    mpregshop,  bronshop,   ispartshop,    tochshop,
                                     uclonshop, OstalMesto, KonecShop1, ClasProkachka1};
    // All twenty points went into Sila, so Lovk and with it ispart stay at 18. That opens tier 1
    // alone, the first seven buttons.
    EXPECT_EQ(visibleControls(f), inLayoutOrder({shopForHero1, std::span(kArtButtons).first(7)}));
    EXPECT_EQ(f.w.caption(Ctl::ArtChoise), "Выбор артефактов Player1");
    EXPECT_EQ(f.w.caption(Ctl::dengi1), "Всего денег:300");
    EXPECT_EQ(f.w.caption(Ctl::OstalMesto), "уже куплено 0 артефактов");
    expectShopLabelsShow(f, f.s.p1);
    // Hero 2's numbers are ready, but its mirrors wait for its turn to shop.
    EXPECT_EQ(f.s.p2.HP, 47 * 25);
    EXPECT_EQ(f.s.p2Text.HPText, "");
    EXPECT_EQ(f.s.p2Text.dengiText, "");
}

// Latin and Cyrillic capitals such as P and Р look the same on screen, so only a check of the
// characters themselves can catch a mix-up.
TEST(Training, ShopLabelsSpellHPInLatinAndMPInCyrillic) {
    Fixture f;
    playToShop(f);
    for (const ShopLabel& l : kShopLabels) {
        const std::string caption = f.w.caption(l.label);
        const bool hp = l.label == Ctl::hpshop || l.label == Ctl::hpregshop;
        // Only the two HP labels may hold Latin letters, and just those two; any other label must
        // yield an empty string.
        EXPECT_EQ(latinLetters(caption), hp ? "HP" : "") << controlName(l.label);
        EXPECT_TRUE(onlyAsciiOrCyrillic(caption)) << controlName(l.label);
        // The number follows the prefix directly, so the prefix itself must end in the space that
        // keeps them apart.
        EXPECT_EQ(std::string(l.prefix).back(), ' ') << controlName(l.label);
    }
    // Cyrillic EM and ER, not Latin M and P.
    EXPECT_EQ(codePoints(f.w.caption(Ctl::mpshop)).substr(0, 3), U"\u041c\u0420 ");
    // Positions are counted in code points, since a Cyrillic letter takes two bytes in UTF-8. In
    // this caption the two letters come after twelve other characters.
    EXPECT_EQ(codePoints(f.w.caption(Ctl::mpregshop)).substr(12, 3), U"\u041c\u0420 ");
}

}  // namespace
}  // namespace dolmir::testing
