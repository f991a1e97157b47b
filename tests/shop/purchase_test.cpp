// purchase_test.cpp: what a purchase takes, fills and adds, and when it is refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/artifacts.h"
#include "shop/shop.h"
#include "support/play.h"
#include "support/shop_view.h"

namespace dolmir::testing {
namespace {

// The fields compared after each purchase, so a bonus that lands in a field its case does not list
// is caught as well. Gold and the artifact count are checked apart from these.
constexpr Field kAllFields[] = {Field::Sila,  Field::Konc,  Field::Lovk, Field::HP,
                                Field::HPreg, Field::Atak,  Field::MP,   Field::Mpreg,
                                Field::Bron,  Field::Uclon, Field::Toch, Field::ispart};

using Values = std::vector<std::pair<Field, int>>;

// Artifact 2 is bought both from set values and from zeros, which shows that its bonuses are added
// rather than assigned: Bron goes from 6 to 9 and from 0 to 3. In the case of artifact 19, Uclon
// starts at 5 and is missing from the after list, so it must still be 5.
TEST(Purchase, BonusesChangeExactlyTheirFieldsForEitherHero) {
    const struct {
        int art;
        Values before;  // fields not listed start at 0
        Values after;   // fields not listed must keep their value
    } cases[] = {
        {2,
         {{Field::Bron, 6}, {Field::Konc, 15}, {Field::MP, 300}, {Field::Mpreg, 3}},
         {{Field::Bron, 9}, {Field::Konc, 25}, {Field::MP, 500}, {Field::Mpreg, 5}}},
        {2, {}, {{Field::Bron, 3}, {Field::Konc, 10}, {Field::MP, 200}, {Field::Mpreg, 2}}},
        {5,
         {{Field::HPreg, 2},
          {Field::Mpreg, 5},
          {Field::Bron, 1},
          {Field::HP, 100},
          {Field::MP, 100}},
         {{Field::Lovk, 2},
          {Field::Konc, 2},
          {Field::Sila, 2},
          {Field::HP, 150},
          {Field::HPreg, 2},
          {Field::Atak, 2},
          {Field::MP, 140},
          {Field::Mpreg, 5},
          {Field::Bron, 2},
          {Field::Uclon, 4},
          {Field::Toch, 6},
          {Field::ispart, 2}}},
        {19,
         {{Field::Atak, 10}, {Field::Uclon, 5}},
         {{Field::Sila, 20},
          {Field::Atak, 50},
          {Field::Toch, 40},
          {Field::HP, 500},
          {Field::HPreg, 4}}},
        {21,
         {},
         {{Field::Lovk, 20},
          {Field::Atak, 20},
          {Field::Toch, 100},
          {Field::Uclon, 40},
          {Field::ispart, 20}}},
        {16, {{Field::Atak, 10}}, {{Field::Atak, 100}}},
    };
    for (int hero : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("artifact " + std::to_string(c.art) + ", hero " + std::to_string(hero));
            Fixture f;
            f.openShop(hero);
            // A reference into the live state, so the purchase shows through it, while the
            // expected hero and the other hero's earlier state below are copies that stay put.
            chel& h = f.s.hero(Hero::of(hero));
            h.dengi = 1000;
            for (const auto& [field, v] : c.before) fieldOf(h, field) = v;
            // Copied only once the starting values are in, so that fields missing from the after
            // list are expected to keep them.
            chel want = h;
            for (const auto& [field, v] : c.after) fieldOf(want, field) = v;
            const chel otherBefore = f.s.hero(Hero::of(hero).other());

            f.rule(BuyArt, c.art);

            for (Field field : kAllFields) {
                EXPECT_EQ(fieldOf(h, field), fieldOf(want, field)) << static_cast<int>(field);
            }
            EXPECT_EQ(h.dengi, 1000 - artRow(c.art)->price);
            EXPECT_EQ(f.s.hero(Hero::of(hero).other()).dengi, otherBefore.dengi);
            EXPECT_EQ(f.s.hero(Hero::of(hero).other()).artCount, 0);
            expectShopLabelsShow(f, h);
        }
    }
}

// Each price is pinned from one side or both: artifact 2 is sold for exactly 30 and refused at 29.
// With 17 gold artifact 6 is sold but artifact 7 is not.
TEST(Purchase, GoldMustCoverThePrice) {
    const struct {
        int art;
        int gold;
        bool bought;
    } cases[] = {
        {2, 30, true},   {2, 29, false},   {7, 17, false},  {6, 17, true},
        {16, 130, true}, {16, 129, false}, {17, 130, true}, {17, 129, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("artifact " + std::to_string(c.art) + " with " + std::to_string(c.gold));
        Fixture f;
        f.openShop();
        f.s.p1.dengi = c.gold;
        // The snapshot holds both heroes, their text mirrors and the visibility, caption and hint
        // of every control, so a refusal may not alter even a label.
        const std::string before = snapshot(f);
        f.rule(BuyArt, c.art);
        if (!c.bought) {
            EXPECT_EQ(snapshot(f), before);
            continue;
        }
        // Every accepted row offers exactly the price, so nothing may be left.
        EXPECT_EQ(f.s.p1.dengi, 0);
        EXPECT_EQ(f.s.p1Text.dengiText, "0");
        EXPECT_EQ(f.w.caption(Ctl::dengi1), "Всего денег:0");
        EXPECT_EQ(f.s.p1.Art[0], c.art);
        EXPECT_EQ(f.s.p1.artCount, 1);
        EXPECT_EQ(f.w.caption(Ctl::OstalMesto), "артефактов уже куплено 1");
    }
}

TEST(Purchase, EachButtonBuysItsOwnArtifact) {
    for (int n = 1; n <= kArtifactCount; ++n) {
        Fixture f;
        f.s.p1.dengi = 1000;
        // Opens all three tiers. With fewer, the later buttons would be hidden, and click() fails
        // on a hidden control.
        f.openShop();
        // The offset from Art1 counts from zero, so artifact n is n - 1 buttons further on.
        f.click(nth(Ctl::Art1, n - 1));
        EXPECT_EQ(f.s.p1.Art[0], n);
    }
}

TEST(Purchase, SixOfTheSameFillEverySlotAndAddSixTimes) {
    Fixture f;
    playToShop(f, {}, {}, Ctl::gold500);
    // Read before buying because it depends on class and training; the six bonuses of 300 then
    // make 1800 on top of it.
    const int hp = f.s.p1.HP;
    for (int i = 0; i < 6; ++i) f.click(Ctl::Art6);
    // Duplicates are allowed, and each copy takes a slot of its own.
    EXPECT_EQ(f.s.p1.Art, (std::array<int, 6>{6, 6, 6, 6, 6, 6}));
    EXPECT_EQ(f.s.p1.HP, hp + 6 * 300);
    EXPECT_EQ(f.s.p1.dengi, 500 - 6 * 17);
    EXPECT_EQ(f.w.caption(Ctl::OstalMesto), "артефактов уже куплено 6");
    EXPECT_EQ(f.w.caption(Ctl::hpshop), "HP " + std::to_string(hp + 1800));
}

TEST(Purchase, TheSeventhIsRefusedWhateverTheGold) {
    for (int hero : {1, 2}) {
        Fixture f;
        f.openShop(hero);
        // Far more gold than the purchases need, so only the full slots can cause the refusals
        // below.
        f.s.hero(Hero::of(hero)).dengi = 100000;
        for (int n : {1, 3, 6, 9, 15, 21}) f.rule(BuyArt, n);
        // Stops here if one of the six did not go through, since a free slot would let the next
        // purchase succeed.
        ASSERT_EQ(f.s.hero(Hero::of(hero)).artCount, 6);
        const std::string before = snapshot(f);
        // Artifact 1 is already owned and the other two are not, so the refusal must not depend on
        // which artifact is asked for.
        for (int n : {1, 7, 16}) {
            f.rule(BuyArt, n);
            EXPECT_EQ(snapshot(f), before) << "hero " << hero << ", artifact " << n;
        }
    }
}

TEST(Purchase, ThreeArtifactBooksOpenTier2AtOnceAndThenTier3) {
    Fixture f;
    playToShop(f, {.points = {.sila = 0, .konc = 20}});  // ispart 18
    ASSERT_EQ(shownArts(f), arts(1, 7));
    const struct {
        int ispart;
        int lastArt;
    } steps[] = {{28, 14}, {38, 14}, {48, 21}};
    for (const auto& st : steps) {
        f.click(Ctl::Art1);
        EXPECT_EQ(f.s.p1.ispart, st.ispart);
        EXPECT_EQ(f.w.caption(Ctl::ispartshop),
                  "использование артефактов " + std::to_string(st.ispart));
        // Checked right after each click, with no return to the shop in between, so the purchase
        // itself must open the tier.
        EXPECT_EQ(shownArts(f), arts(1, st.lastArt)) << "ispart " << st.ispart;
    }
}

// The odd spelling belongs to the caption written by a purchase of Art11. The next purchase of
// another artifact brings the usual word back, and two Art11 in a row both show the odd one. The
// count itself rises by one each time. The texts are compared exactly, so correcting the spelling
// in the game fails this test.
TEST(Purchase, TheRingOfEternalMagicMisspellsTheCountOnce) {
    Fixture f;
    // This training puts Art11 on show from the start, and the 500 gold has to pay for all six
    // purchases.
    playToShop(f, {.clas = 2, .points = {.sila = 0, .lovk = 20}}, {}, Ctl::gold500);
    const struct {
        Ctl art;
        const char* text;
    } steps[] = {
        {Ctl::Art1, "артефактов уже куплено 1"},   {Ctl::Art6, "артефактов уже куплено 2"},
        {Ctl::Art11, "артефактаов уже куплено 3"}, {Ctl::Art7, "артефактов уже куплено 4"},
        {Ctl::Art11, "артефактаов уже куплено 5"}, {Ctl::Art11, "артефактаов уже куплено 6"},
    };
    for (const auto& st : steps) {
        f.click(st.art);
        EXPECT_EQ(f.w.caption(Ctl::OstalMesto), st.text) << "after " << controlName(st.art);
    }
}

TEST(Purchase, PrimaryMirrorsWaitForTheBattle) {
    Fixture f;
    playToShop(f);  // class 1 with 20 more Sila: 47
    f.click(Ctl::Art3);
    EXPECT_EQ(f.s.p1.Sila, 57);
    // The purchase raises Sila itself by 10 at once, but its text keeps the value from before the
    // shop.
    EXPECT_EQ(f.s.p1Text.SilaText, "47");
    // The attack text does not wait: 47 + 15 for this class, plus 10 from the artifact, makes 72
    // straight away.
    EXPECT_EQ(f.s.p1Text.AtakText, "72");
    EXPECT_EQ(f.s.artCountText, "1");
}

}  // namespace
}  // namespace dolmir::testing
