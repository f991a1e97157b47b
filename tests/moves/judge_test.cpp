// judge_test.cpp: the judge admits a move for its own seat alone, keeps the machine's own moves
// local, and refuses any move carrying a field its act does not read.
#include "moves/judge.h"

#include <gtest/gtest.h>

#include <random>

#include "moves/apply.h"
#include "support/random_games.h"

namespace dolmir {
namespace {

struct StrayCase {
    const char* name;
    Move move;
};

// Each act with a field it does not read, as a stranger may send it.
const StrayCase kStray[] = {
    {"melee with a hero", Move{Act::Melee, Hero::two(), 2, {}}},
    {"melee with a text", Move{Act::Melee, Hero::one(), 2, "x"}},
    {"a button with a number", Move{Act::SaveNames, Hero::one(), 1, {}}},
    {"a button with a hero", Move{Act::ShopDone, Hero::two(), 0, {}}},
    {"new game with a text", Move{Act::NewGame, Hero::one(), 0, "Player1"}},
    {"gold with a hero", Move{Act::Gold, Hero::two(), 300, {}}},
    {"a purchase with a hero", Move{Act::Buy, Hero::two(), 0, {}}},
    {"a nickname with a number", Move{Act::Name, Hero::one(), 7, "Ann"}},
    {"a class with a text", Move{Act::ChooseClass, Hero::two(), 1, "mag"}},
    {"training with a text", Move{Act::Train, Hero::one(), 0, "+"}},
    {"a class spell with a text", Move{Act::ClassSpell, Hero::one(), 1, "x"}},
    {"a computer box with a number", Move{Act::ComputerBox, Hero::one(), 1, {}}},
};

TEST(Judge, AFieldTheActDoesNotReadIsRefusedOnEveryScreenAndNormalisedAway) {
    for (Screen screen : {Screen::MainMenu, Screen::Gold, Screen::Nicknames, Screen::Classes,
                          Screen::Training, Screen::Shop, Screen::Battle}) {
        RulesState s;
        s.screen = s.stage = screen;
        for (const StrayCase& c : kStray) {
            SCOPED_TRACE(c.name);
            for (Seat seat : {Seat::Host, Seat::Guest})
                EXPECT_EQ(judge(s, seat, c.move), Verdict::Malformed);
            const Move clean = canonical(c.move);
            EXPECT_NE(clean, c.move);
            EXPECT_EQ(canonical(clean), clean);
            EXPECT_NE(judge(s, Seat::Host, clean), Verdict::Malformed);
        }
    }
}

// Plays random legal games: every move the rules offer is canonical, a move that travels is
// admitted for its owner's seat alone, and the same move with a stray field never is.
TEST(Judge, EveryOfferedMoveIsAdmittedForItsOwnSeatAlone) {
    int travelled = 0, guests = 0;
    playRandomGames(12, 2000,
                    [&](const GameState& s, const std::vector<Move>& legal, std::mt19937&) {
                        for (const Move& m : legal) {
                            ASSERT_EQ(canonical(m), m);
                            if (!travels(s, m)) {
                                EXPECT_EQ(judge(s, Seat::Host, m), Verdict::Local);
                                continue;
                            }
                            const Seat owner = ownerOf(s, m);
                            ++travelled;
                            guests += owner == Seat::Guest;
                            EXPECT_EQ(judge(s, owner, m), Verdict::Admitted);
                            EXPECT_EQ(judge(s, otherSeat(owner), m), Verdict::NotYours);
                            Move stray = m;
                            stray.text = "x";
                            if (m.act != Act::Name) {
                                EXPECT_EQ(judge(s, owner, stray), Verdict::Malformed);
                            }
                        }
                    });
    // The games reach the screens where both seats decide.
    EXPECT_GT(travelled, 1000);
    EXPECT_GT(guests, 100);
}

TEST(Judge, AMoveNotOnOfferIsRefusedAndWhoseDecisionItIsComesFirst) {
    RulesState s;
    s.screen = s.stage = Screen::Gold;
    EXPECT_EQ(judge(s, Seat::Host, move(Act::Gold, 250)), Verdict::NotOffered);
    // The gold is the host's, whether the amount is one the screen offers or not.
    EXPECT_EQ(judge(s, Seat::Guest, move(Act::Gold, 250)), Verdict::NotYours);
    for (Seat seat : {Seat::Host, Seat::Guest})
        EXPECT_EQ(judge(s, seat, move(Act::ShopDone)), Verdict::Local);
    EXPECT_EQ(judge(s, Seat::Host, move(Act::Gold, 300)), Verdict::Admitted);
    EXPECT_EQ(judge(s, Seat::Guest, move(Act::Gold, 300)), Verdict::NotYours);
    s.closed = true;
    EXPECT_EQ(judge(s, Seat::Host, move(Act::Gold, 300)), Verdict::Local);
}

}  // namespace
}  // namespace dolmir
