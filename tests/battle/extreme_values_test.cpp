// extreme_values_test.cpp: numbers at the ends of their range neither wrap nor overflow.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <tuple>

#include "support/battle_fixture.h"

namespace dolmir::testing {
namespace {

// Gives both heroes characteristics at or next to the limits of int, carries out one action and
// checks that HP and MP stay at 0 or above and that the HP labels match the state. The suite
// crosses three sets of values with thirteen buttons, which makes 39 cases. Since start() resets
// the turn, a button of hero 2 needs the turn changed after it.
struct Extreme {
    const char* name;
    int big;    // every characteristic
    int bron;   // both heroes' defence
    int uclon;  // both heroes' evasion
};

void PrintTo(const Extreme& e, std::ostream* os) {
    *os << e.name;
}

class ExtremeValues : public ::testing::TestWithParam<std::tuple<Extreme, Ctl>>,
                      public BattleFixture {};

// The sanitizer build turns any overflow into a failure; the values shown stay those held.
TEST_P(ExtremeValues, ActionStaysInRange) {
    const auto& [e, button] = GetParam();
    for (chel* h : {&s.p1, &s.p2}) {
        h->Clas = 6;
        // The slots pair with the buttons in the table: A1 casts 8, B2 casts 16, A3 casts 19, B4
        // casts 6, A5 casts 17 and B6 casts 11.
        h->Art = {8, 16, 19, 6, 17, 11};
        h->HP = h->MP = h->HPreg = h->Mpreg = h->Atak = e.big;
        h->Sila = h->Konc = h->Lovk = h->Toch = e.big;
        h->Bron = e.bron;
        h->Uclon = e.uclon;
    }
    start();
    // Relies on B1 to B8 being consecutive in Ctl. Zone buttons serve whichever hero has the turn,
    // so they stay with hero 1.
    if (index(button) >= index(Ctl::B1) && index(button) <= index(Ctl::B8))
        s.hod = 2;
    const std::string log = w.caption(Ctl::Memo1);
    // A zone attack that hits takes 0 as its hit roll and 100, the strongest, as its damage roll.
    // Spells may leave rolls unused, so the queue is not checked.
    queueRolls({0, 100});
    click(button);
    // Without this a refused click would pass the checks below with nothing calculated.
    EXPECT_NE(w.caption(Ctl::Memo1), log) << "the action was not carried out";
    for (int n = 1; n <= 2; ++n) {
        EXPECT_GE(s.hero(Hero::of(n)).HP, 0);
        EXPECT_GE(s.hero(Hero::of(n)).MP, 0);
    }
    EXPECT_EQ(w.caption(Ctl::HarHP1), std::to_string(s.p1.HP));
    EXPECT_EQ(w.caption(Ctl::HarHP2), std::to_string(s.p2.HP));
}

// INT_MIN is the harshest defence to subtract: 100 minus it is 2147483748, which is 101 more than
// an int holds.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeValues,
    ::testing::Combine(::testing::Values(Extreme{"LeastDefence", INT_MAX, INT_MIN, INT_MIN},
                                         Extreme{"MostDefence", INT_MAX, INT_MAX, INT_MAX},
                                         Extreme{"NoDefence", INT_MAX - 1, 0, 0}),
                       ::testing::Values(Ctl::Golova, Ctl::Grud, Ctl::Zivot, Ctl::Ruki, Ctl::Nogi,
                                         Ctl::A1, Ctl::B2, Ctl::A3, Ctl::B4, Ctl::A5, Ctl::B6,
                                         Ctl::A7, Ctl::B8)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               std::string(controlName(std::get<1>(info.param)));
    });

}  // namespace
}  // namespace dolmir::testing
