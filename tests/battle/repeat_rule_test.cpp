// repeat_rule_test.cpp: no spell button serves two of a hero's actions in a row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/battle_fixture.h"
#include "support/case_names.h"

namespace dolmir::testing {
namespace {

// Plays short sequences of clicks and checks after each one whether it was carried out, which
// passes the turn, or refused, which leaves the snapshot unchanged. A hero's spell is refused when
// the same button served that hero's previous action; any other action of its own lifts the block,
// while the opponent's actions do not. State carries over from step to step, so the order within a
// sequence is what is tested.
struct Step {
    Ctl button;
    bool carriedOut;
};

// The phrase in what serves as failure text and, through camelName, as test name, so it has to
// stay unique in the table.
struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

std::string caseName(const Sequence& c) {
    return camelName(c.what);
}
void PrintTo(const Sequence& c, std::ostream* os) {
    *os << c.what;
}

class RepeatRule : public ::testing::TestWithParam<Sequence>, public BattleFixture {};

// Both heroes are blade dancers with two copies of the water jet in slots 1 and 2; every zone
// click misses and every critical strike gets a roll.
TEST_P(RepeatRule, SameButtonTwiceInARowIsRefused) {
    for (chel* h : {&s.p1, &s.p2}) {
        h->Clas = 2;
        h->Art = {6, 6, 0, 0, 0, 0};
        // Ample for every sequence, so a refusal comes from the repeat rule and not from a lack of
        // MP.
        h->MP = 5000;
    }
    start();
    int i = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(::testing::Message()
                     << GetParam().what << ", step " << i++ << " " << controlName(step.button));
        // Queued for every step, though not every action draws it; the leftovers are emptied after
        // each step so that they cannot reach a later one.
        queueRolls({100});
        const std::string before = snapshot();
        const int hod = s.hod;
        click(step.button);
        if (step.carriedOut) {
            // Swaps 1 and 2: the turn belongs to the other hero after a completed action.
            EXPECT_EQ(s.hod, 3 - hod);
        } else {
            EXPECT_EQ(snapshot(), before);
        }
        while (rolls.pending() > 0) rolls.roll();
    }
}

using enum Ctl;
// In the sequence with the refused click, A7 fails but hero 1 keeps the turn and casts A8. B7 then
// fails because hero 2 used it last, B8 works, and A7 is free again since A8 came between. A1 and
// A2 hold the same artifact and may still alternate, as the rule compares buttons and not
// artifacts.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatRule,
    ::testing::Values(
        Sequence{"class spell twice", {{A7, true}, {Nogi, true}, {A7, false}}},
        Sequence{"critical strike twice", {{A8, true}, {Nogi, true}, {A8, false}}},
        Sequence{"spell 1, spell 2, spell 1",
                 {{A7, true}, {Nogi, true}, {A8, true}, {Nogi, true}, {A7, true}}},
        Sequence{"spell, melee, spell",
                 {{A7, true}, {Nogi, true}, {Nogi, true}, {Nogi, true}, {A7, true}}},
        Sequence{"the opponent's same spell lifts nothing", {{A7, true}, {B7, true}, {A7, false}}},
        Sequence{
            "refused, then another action",
            {{A7, true}, {B7, true}, {A7, false}, {A8, true}, {B7, false}, {B8, true}, {A7, true}}},
        Sequence{"slot twice", {{A1, true}, {Nogi, true}, {A1, false}}},
        Sequence{"two copies alternate",
                 {{A1, true}, {Nogi, true}, {A2, true}, {Nogi, true}, {A1, true}}},
        Sequence{"slot, melee, slot",
                 {{A1, true}, {Nogi, true}, {Nogi, true}, {Nogi, true}, {A1, true}}},
        Sequence{"slot, class spell, slot",
                 {{A1, true}, {Nogi, true}, {A7, true}, {Nogi, true}, {A1, true}}},
        Sequence{"class spell, slot, class spell",
                 {{A7, true}, {Nogi, true}, {A1, true}, {Nogi, true}, {A7, true}}},
        Sequence{"the opponent's same slot lifts nothing", {{A1, true}, {B1, true}, {A1, false}}},
        Sequence{"hero 2 alike",
                 {{Nogi, true}, {B2, true}, {Nogi, true}, {B2, false}, {B8, true}}}),
    [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace dolmir::testing
