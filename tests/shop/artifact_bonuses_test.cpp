// artifact_bonuses_test.cpp: what buying each of the 21 artifacts adds to each of the buyer's
// twelve characteristics, and what it costs.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include "support/play.h"
#include "support/shop_view.h"

namespace dolmir::testing {
namespace {

// The twelve numbers a purchase may change.
struct Fields {
    int sila = 0, konc = 0, lovk = 0, hp = 0, hpReg = 0, atak = 0, mp = 0, mpReg = 0, bron = 0,
        uclon = 0, toch = 0, ispart = 0;
};

struct FieldOfHero {
    const char* name;
    int Fields::*mine;
    int chel::*hero;
};

constexpr FieldOfHero kFields[] = {
    {"Sila", &Fields::sila, &chel::Sila},    {"Konc", &Fields::konc, &chel::Konc},
    {"Lovk", &Fields::lovk, &chel::Lovk},    {"HP", &Fields::hp, &chel::HP},
    {"HPreg", &Fields::hpReg, &chel::HPreg}, {"Atak", &Fields::atak, &chel::Atak},
    {"MP", &Fields::mp, &chel::MP},          {"Mpreg", &Fields::mpReg, &chel::Mpreg},
    {"Bron", &Fields::bron, &chel::Bron},    {"Uclon", &Fields::uclon, &chel::Uclon},
    {"Toch", &Fields::toch, &chel::Toch},    {"ispart", &Fields::ispart, &chel::ispart},
};

void setFields(chel& h, const Fields& v) {
    for (const FieldOfHero& f : kFields) h.*f.hero = v.*f.mine;
}

// Every field apart from the others, so that a bonus landing on the wrong one shows.
constexpr Fields kBefore{.sila = 31,
                         .konc = 42,
                         .lovk = 53,
                         .hp = 1004,
                         .hpReg = 5,
                         .atak = 66,
                         .mp = 707,
                         .mpReg = 8,
                         .bron = 9,
                         .uclon = 110,
                         .toch = 121,
                         .ispart = 57};

struct BonusCase {
    const char* name;
    int number, price;
    Fields add;  // what the purchase adds to each field of kBefore
};

void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}

// The catalogue's bonuses summed by field. "Bron to int(Bron + 3.333)" adds 3 and "to int(x +
// 0.4)" adds nothing for the values that occur; the runes 19 and 21 name Atak and Toch twice.
const BonusCase kBonuses[] = {
    {"Art1BookOfArtifacts", 1, 10, {.ispart = 10}},
    {"Art2MageRune", 2, 30, {.konc = 10, .mp = 200, .mpReg = 2, .bron = 3}},
    {"Art3WarriorRing", 3, 30, {.sila = 10, .hp = 250, .hpReg = 2, .atak = 10}},
    {"Art4AgilityTalisman", 4, 30, {.lovk = 10, .uclon = 20, .toch = 30, .ispart = 10}},
    {"Art5BookOfKnowledge",
     5,
     15,
     {.sila = 2,
      .konc = 2,
      .lovk = 2,
      .hp = 50,
      .atak = 2,
      .mp = 40,
      .bron = 1,
      .uclon = 4,
      .toch = 6,
      .ispart = 2}},
    {"Art6HelmOfHealth", 6, 17, {.hp = 300}},
    {"Art7ManaGloves", 7, 18, {.mp = 250}},
    {"Art8SwordOfTruth", 8, 65, {.atak = 40}},
    {"Art9ShieldOfInvulnerability", 9, 50, {.bron = 10}},
    {"Art10AmuletOfEternity", 10, 52, {.hpReg = 6}},
    {"Art11RingOfEternalMagic", 11, 49, {.mpReg = 6}},
    {"Art12CloakOfInvisibility", 12, 40, {.uclon = 60}},
    {"Art13MailOfAccuracy", 13, 40, {.toch = 90}},
    {"Art14HealersBoots", 14, 70, {.hp = 500, .mp = 400}},
    {"Art15BattleMageMail",
     15,
     200,
     {.sila = 20,
      .konc = 20,
      .lovk = 20,
      .hp = 500,
      .hpReg = 4,
      .atak = 20,
      .mp = 400,
      .mpReg = 4,
      .bron = 7,
      .uclon = 40,
      .toch = 60,
      .ispart = 20}},
    {"Art16AntimageSabre", 16, 130, {.atak = 90}},  // not the 80 and 170 of its hint
    {"Art17VampireMask", 17, 130, {.atak = 40, .bron = 10, .uclon = 30}},
    {"Art18NezelruvArmour", 18, 220, {.atak = 30, .bron = 30}},
    // The runes add no Uclon of their own, whatever their hints say.
    {"Art19StrengthRune",
     19,
     165,
     {.sila = 20, .hp = 500, .hpReg = 4, .atak = 20 + 20, .toch = 40}},
    {"Art20ConcentrationRune",
     20,
     165,
     {.konc = 20, .atak = 20, .mp = 400, .mpReg = 4, .bron = 7, .toch = 40}},
    {"Art21AgilityRune",
     21,
     165,
     {.lovk = 20, .atak = 20, .uclon = 40, .toch = 40 + 60, .ispart = 20}},
};

// Blade dancers with every point in Lovk: ispart 57 shows all three tiers to either hero.
const HeroSetup kAllTiersHero{.clas = 2, .points = {.sila = 0, .lovk = 20}};

class ArtifactBonuses : public ::testing::TestWithParam<std::tuple<BonusCase, int>>,
                        public Fixture {};

TEST_P(ArtifactBonuses, EveryFieldAfterThePurchase) {
    const auto& [c, hero] = GetParam();
    playToShop(*this, kAllTiersHero, kAllTiersHero);
    if (hero == 2)
        click(Ctl::KonecShop1);
    ASSERT_EQ(shownArts(*this), arts(1, 21));
    chel& h = s.hero(Hero::of(hero));
    setFields(h, kBefore);
    std::ostringstream other;
    dumpHero(other, s.hero(Hero::of(hero).other()), s.heroText(Hero::of(hero).other()));

    click(nth(Ctl::Art1, c.number - 1));

    for (const FieldOfHero& f : kFields) {
        EXPECT_EQ(h.*f.hero, kBefore.*f.mine + c.add.*f.mine) << f.name;
    }
    EXPECT_EQ(h.dengi, 300 - c.price);
    EXPECT_EQ(w.caption(Ctl::dengi1), "Всего денег:" + std::to_string(300 - c.price));
    EXPECT_EQ(h.Art[0], c.number);
    EXPECT_EQ(h.artCount, 1);
    expectShopLabelsShow(*this, h);
    std::ostringstream otherAfter;
    dumpHero(otherAfter, s.hero(Hero::of(hero).other()), s.heroText(Hero::of(hero).other()));
    EXPECT_EQ(otherAfter.str(), other.str());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ArtifactBonuses,
                         ::testing::Combine(::testing::ValuesIn(kBonuses), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_Hero" +
                                    std::to_string(std::get<1>(info.param));
                         });

// "Field to int(field + x)" keeps the integer part, truncated toward zero. Play never makes
// these fields negative, but below zero truncation, flooring and a plain addition part ways.
TEST(ArtifactBonusFractions, IntegerPartTruncatedTowardZero) {
    const struct {
        int number;
        int chel::*field;
        int before, after;
    } cases[] = {
        {2, &chel::Bron, 0, 3},    {2, &chel::Bron, 96, 99},  {2, &chel::Bron, -3, 0},
        {2, &chel::Bron, -5, -1},  {5, &chel::HPreg, 7, 7},   {5, &chel::HPreg, -1, 0},
        {5, &chel::Mpreg, 11, 11}, {5, &chel::Mpreg, -3, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("artifact " + std::to_string(c.number) + " from " + std::to_string(c.before));
        Fixture f;
        playToShop(f, kAllTiersHero, kAllTiersHero);
        f.s.p1.*c.field = c.before;
        f.click(nth(Ctl::Art1, c.number - 1));
        EXPECT_EQ(f.s.p1.*c.field, c.after);
    }
}

}  // namespace
}  // namespace dolmir::testing
