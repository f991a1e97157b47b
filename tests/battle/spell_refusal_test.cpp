// spell_refusal_test.cpp: the class-spell and slot clicks that are refused, and the ones just
// allowed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/battle_fixture.h"
#include "support/case_names.h"

namespace dolmir::testing {
namespace {

struct RefusalCase {
    const char* what;
    int clas1, clas2;  // the heroes' classes
    int art1, art2;    // slot 1 of hero 1 and of hero 2
    int hero;          // whose regenerations are 10 and who has this MP and HP at the click
    int mp, hp;
    Ctl button;
    bool hero2sTurn;  // hero 1 has attacked first
    bool allowed;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.what << ": " << controlName(c.button) << " in hero " << (c.hero2sTurn ? 2 : 1)
        << "'s turn, hero " << c.hero << " with MP " << c.mp << " and HP " << c.hp;
}

class SpellRefusal : public ::testing::TestWithParam<RefusalCase>, public BattleFixture {};

// A refused click changes nothing at all: no regeneration, no roll, no entry, the same turn.
TEST_P(SpellRefusal, RefusedClicksChangeNothing) {
    const RefusalCase& c = GetParam();
    s.p1.Clas = c.clas1;
    s.p2.Clas = c.clas2;
    s.p1.Art[0] = c.art1;
    s.p2.Art[0] = c.art2;
    chel& h = s.hero(Hero::of(c.hero));
    h.HPreg = h.Mpreg = 10;
    // Hero 1's miss regenerates both heroes once before hero 2's turn.
    const int regens = c.hero2sTurn ? 1 : 0;
    h.MP = c.mp - regens * h.Mpreg;
    h.HP = c.hp - regens * h.HPreg;
    start();
    if (c.hero2sTurn)
        handTurnToHero2();
    ASSERT_EQ(h.MP, c.mp);
    ASSERT_EQ(h.HP, c.hp);
    queueRolls({50});  // a spell that rolls would take it
    const std::string before = snapshot();
    click(c.button);
    if (!c.allowed) {
        EXPECT_EQ(snapshot(), before);
        return;
    }
    EXPECT_EQ(s.hod, c.hero2sTurn ? 1 : 2);
    EXPECT_EQ(h.MP, 10);  // exactly the cost: only the regeneration is left
}

using enum Ctl;
INSTANTIATE_TEST_SUITE_P(
    Table, SpellRefusal,
    ::testing::Values(
        // Slots; both heroes are fire mages.
        RefusalCase{"empty slot", 1, 1, 0, 6, 1, 1000, 1000, A1, false, false},
        RefusalCase{"hero 2's empty slot", 1, 1, 6, 0, 2, 1000, 1000, B1, true, false},
        RefusalCase{"artifact without a spell", 1, 1, 9, 6, 1, 1000, 1000, A1, false, false},
        RefusalCase{"slot out of turn", 1, 1, 6, 6, 1, 1000, 1000, A1, true, false},
        RefusalCase{"hero 2's slot in hero 1's turn", 1, 1, 6, 6, 1, 1000, 1000, B1, false, false},
        RefusalCase{"one MP short; regeneration would cover it", 1, 1, 6, 0, 1, 49, 1000, A1, false,
                    false},
        RefusalCase{"exactly the cost", 1, 1, 6, 0, 1, 50, 1000, A1, false, true},
        RefusalCase{"hero 2 one MP short", 1, 1, 6, 6, 2, 49, 1000, B1, true, false},
        RefusalCase{"hero 2 at exactly the cost", 1, 1, 6, 6, 2, 50, 1000, B1, true, true},
        RefusalCase{"mana burn one MP short", 1, 1, 16, 0, 1, 399, 1000, A1, false, false},
        RefusalCase{"strong blow at cost", 1, 1, 8, 0, 1, 150, 1000, A1, false, true},
        RefusalCase{"restoring mana one HP short", 1, 1, 11, 0, 1, 1000, 99, A1, false, false},
        RefusalCase{"hero 2 restoring mana one HP short", 1, 1, 11, 11, 2, 1000, 99, B1, true,
                    false},
        // Class spells; no slot holds anything.
        RefusalCase{"fire ball out of turn", 1, 1, 0, 0, 1, 1000, 1000, A7, true, false},
        RefusalCase{"hero 2's button in hero 1's turn", 1, 1, 0, 0, 1, 1000, 1000, B7, false,
                    false},
        RefusalCase{"fire ball one MP short; regeneration would cover it", 1, 1, 0, 0, 1, 159, 1000,
                    A7, false, false},
        RefusalCase{"fire ball exactly the cost", 1, 1, 0, 0, 1, 160, 1000, A7, false, true},
        RefusalCase{"hero 2's fire ball one MP short", 1, 1, 0, 0, 2, 159, 1000, B7, true, false},
        RefusalCase{"hero 2's fire ball at cost", 1, 1, 0, 0, 2, 160, 1000, B7, true, true},
        RefusalCase{"critical strike one MP short", 2, 1, 0, 0, 1, 119, 1000, A8, false, false},
        RefusalCase{"critical strike at cost", 2, 1, 0, 0, 1, 120, 1000, A8, false, true},
        RefusalCase{"passive: fire weapon", 1, 1, 0, 0, 1, 1000, 1000, A8, false, false},
        RefusalCase{"passive: magic armour", 3, 1, 0, 0, 1, 1000, 1000, A8, false, false},
        RefusalCase{"passive: totem", 4, 1, 0, 0, 1, 1000, 1000, A8, false, false},
        RefusalCase{"passive: wind's help", 5, 1, 0, 0, 1, 1000, 1000, A8, false, false},
        RefusalCase{"hero 2's passive while hero 1's is active", 2, 1, 0, 0, 2, 1000, 1000, B8,
                    true, false},
        RefusalCase{"no class at all", 0, 1, 0, 0, 1, 1000, 1000, A7, false, false}),
    [](const auto& info) { return camelName(info.param.what); });

}  // namespace
}  // namespace dolmir::testing
