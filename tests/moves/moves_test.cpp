// moves_test.cpp: the rules as moves on a bare state: what each screen offers is carried out,
// what it refuses is not offered, and whole games play with no window at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/artifacts.h"
#include "game/classes.h"
#include "game/state_dump.h"
#include "moves/apply.h"
#include "support/seeded_rolls.h"

namespace dolmir {
namespace {

bool isBattleAction(Act a) {
    return a == Act::Melee || a == Act::ClassSpell || a == Act::ArtSlot;
}

// Plays random legal moves from the first start, checking after each that a battle action
// offered was carried out (it wrote to the log) and that every refused action was left out.
TEST(Moves, RandomLegalGamesAreCarriedOutWithoutAWindow) {
    int battles = 0, actions = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 pick(seed);
        SeededRolls rolls(seed);
        GameState s;
        for (int step = 0; step < 3000 && !s.closed; ++step) {
            std::vector<Move> legal = legalMoves(s);
            ASSERT_FALSE(legal.empty());
            // Keep the window open and the games going: leave out the ways to close it.
            std::erase_if(legal, [](const Move& m) {
                return m.act == Act::Exit || m.act == Act::Escape || m.act == Act::CloseBox;
            });
            const Move m = legal[pick() % legal.size()];
            if (s.screen == Screen::Battle && pick() % 8 == 0) {
                // Every battle button not offered must be refused: it changes nothing. The log
                // stays out of the copies, which would otherwise cost what the log does.
                std::string log = std::move(s.log);
                const std::string before = dumpState(s);
                for (Hero h : kBothHeroes) {
                    for (int n = 1; n <= 6; ++n) {
                        for (const Move& other :
                             {move(Act::ArtSlot, h, n), move(Act::ClassSpell, h, n % 2 + 1)}) {
                            if (std::find(legal.begin(), legal.end(), other) != legal.end())
                                continue;
                            GameState copy = s;
                            SeededRolls none(0);
                            apply(copy, other, none);
                            ASSERT_EQ(dumpState(copy), before) << "refused move offered";
                            ASSERT_TRUE(copy.log.empty());
                            ASSERT_EQ(none.drawn, 0);
                        }
                    }
                }
                s.log = std::move(log);
            }
            const size_t logBefore = s.log.size();
            const int hodBefore = s.hod;
            const Screen screenBefore = s.screen;
            if (m.act == Act::ShopDone && s.shopHero == 2)
                ++battles;
            apply(s, m, rolls);
            if (isBattleAction(m.act)) {
                ++actions;
                ASSERT_GT(s.log.size(), logBefore) << "an offered action was refused";
                ASSERT_TRUE(s.hod != hodBefore || s.screen != screenBefore);
            }
        }
    }
    EXPECT_GT(battles, 10);
    EXPECT_GT(actions, 1000);
}

TEST(Moves, EachScreenOffersItsOwnMovesOnly) {
    GameState s;
    SeededRolls rolls(7);
    const auto acts = [&s] {
        std::vector<Act> out;
        for (const Move& m : legalMoves(s)) out.push_back(m.act);
        return out;
    };
    EXPECT_EQ(acts(), (std::vector<Act>{Act::NewGame, Act::Authors, Act::Tutorial, Act::Versions,
                                        Act::Exit, Act::Escape, Act::CloseBox}));
    apply(s, move(Act::SaveNames), rolls);  // not on this screen: nothing happens
    EXPECT_EQ(s.screen, Screen::MainMenu);
    EXPECT_EQ(s.p1.Name, "");
    apply(s, move(Act::NewGame), rolls);
    EXPECT_EQ(acts(), (std::vector<Act>{Act::Gold, Act::Gold, Act::Gold, Act::CloseBox}));
    apply(s, move(Act::Gold, 250), rolls);  // no such button
    EXPECT_EQ(s.screen, Screen::Gold);
    apply(s, move(Act::Gold, 500), rolls);
    apply(s, Move{Act::Name, Hero::two(), 0, "Второй"}, rolls);
    apply(s, move(Act::SaveNames), rolls);
    EXPECT_EQ(s.p1.Name, "Player1");
    EXPECT_EQ(s.p2.Name, "Второй");
    apply(s, move(Act::ChooseClass, Hero::one(), 6), rolls);
    apply(s, move(Act::SaveClasses), rolls);
    EXPECT_EQ(s.p1.Clas, 7);
    // Training: "Готово" is offered only once both heroes have spent every point.
    for (int i = 0; i < 20; ++i) apply(s, move(Act::Train, Hero::one(), 0), rolls);
    const std::vector<Move> spent = legalMoves(s);
    EXPECT_EQ(std::count(spent.begin(), spent.end(), move(Act::Train, Hero::one(), 0)), 0);
    apply(s, move(Act::TrainingDone), rolls);
    EXPECT_EQ(s.screen, Screen::Training);
    for (int i = 0; i < 20; ++i) apply(s, move(Act::Train, Hero::two(), 2), rolls);
    EXPECT_EQ(acts().front(), Act::TrainingDone);
    apply(s, move(Act::TrainingDone), rolls);
    EXPECT_EQ(s.screen, Screen::Shop);
    // A tier not open to the shopping hero is not for sale.
    EXPECT_EQ(s.tiersOpen, 2);  // ispart 30
    apply(s, move(Act::Buy, 15), rolls);
    EXPECT_EQ(s.p1.artCount, 0);
    EXPECT_EQ(rolls.drawn, 0);
}

}  // namespace
}  // namespace dolmir

namespace dolmir {
namespace {

TEST(Moves, EscHandsOnlyABattleOfTwoComputersBackToThePlayers) {
    struct Case {
        Screen screen;
        std::array<bool, 2> computer;
        std::array<bool, 2> after;
    };
    const Case cases[] = {
        {Screen::Battle, {true, true}, {false, false}},
        {Screen::Battle, {true, false}, {true, false}},  // a player is there to fight on
        {Screen::Battle, {false, true}, {false, true}},
        {Screen::Shop, {true, true}, {true, true}},
        {Screen::Training, {true, true}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(c.screen)
                                          << ", computer " << c.computer[0] << c.computer[1]);
        GameState s;
        s.screen = s.stage = c.screen;
        s.computer = c.computer;
        const std::string before = dumpState(s);
        SeededRolls rolls(1);
        apply(s, move(Act::Escape), rolls);
        EXPECT_EQ(s.computer, c.after);
        EXPECT_FALSE(s.closed);
        // Nothing else changes.
        s.computer = c.computer;
        EXPECT_EQ(dumpState(s), before);
    }
}

}  // namespace
}  // namespace dolmir

namespace dolmir {
namespace {

// A state on the screen a move is carried out on: the training, the shop or the battle's
// first turn, from the first start by the players' own moves.
GameState onScreen(Screen screen) {
    GameState s;
    SeededRolls rolls(3);
    for (Move m :
         {move(Act::NewGame), move(Act::Gold, 500), move(Act::SaveNames), move(Act::SaveClasses)})
        apply(s, m, rolls);
    if (screen == Screen::Training)
        return s;
    for (int i = 0; i < 20; ++i) {
        apply(s, move(Act::Train, Hero::one(), i % 3), rolls);
        apply(s, move(Act::Train, Hero::two(), i % 3), rolls);
    }
    apply(s, move(Act::TrainingDone), rolls);
    if (screen == Screen::Shop)
        return s;
    for (Move m : {move(Act::Buy, 1), move(Act::ShopDone), move(Act::Buy, 3), move(Act::ShopDone)})
        apply(s, m, rolls);
    return s;
}

TEST(Moves, AMovePastItsBoundsChangesNothing) {
    struct Case {
        Screen screen;
        Move m;
    };
    const Hero one = Hero::one();
    const Case cases[] = {
        {Screen::Battle, move(Act::Melee, -1)},
        {Screen::Battle, move(Act::Melee, kZones)},
        {Screen::Battle, move(Act::ClassSpell, one, 0)},
        {Screen::Battle, move(Act::ClassSpell, one, 3)},
        {Screen::Battle, move(Act::ArtSlot, one, 0)},
        {Screen::Battle, move(Act::ArtSlot, one, 7)},
        {Screen::Battle, move(Act::ArtSlot, one, -1)},
        {Screen::Shop, move(Act::Buy, 0)},
        {Screen::Shop, move(Act::Buy, kArtifactCount + 1)},
        {Screen::Shop, move(Act::Buy, -1)},
        {Screen::Training, move(Act::Train, one, -1)},
        {Screen::Training, move(Act::Train, one, 3)},
        {Screen::Training, move(Act::ChooseClass, one, -1)},
        {Screen::Training, move(Act::ChooseClass, one, kClassCount)},
        {Screen::Training, move(Act::ComputerLevel, -1)},
        {Screen::Training, move(Act::ComputerLevel, kLevels)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "act " << static_cast<int>(c.m.act) << ", n " << c.m.n);
        GameState s = onScreen(c.screen);
        ASSERT_EQ(s.screen, c.screen);
        const std::string before = dumpState(s);
        SeededRolls rolls(4);
        apply(s, c.m, rolls);
        EXPECT_EQ(dumpState(s), before);
        EXPECT_EQ(s.classChoice, onScreen(c.screen).classChoice);
        EXPECT_EQ(s.levelChoice, onScreen(c.screen).levelChoice);
    }
}

}  // namespace
}  // namespace dolmir

namespace dolmir {
namespace {

TEST(Moves, AMoveAtItsBoundsIsCarriedOut) {
    struct Case {
        Screen screen;
        Move m;
    };
    const Hero one = Hero::one();
    const Case cases[] = {
        {Screen::Battle, move(Act::Melee, 0)},
        {Screen::Battle, move(Act::Melee, kZones - 1)},
        {Screen::Shop, move(Act::Buy, 1)},
        {Screen::Training, move(Act::Train, one, 0)},
        {Screen::Training, move(Act::Train, one, kPrimaries - 1)},
        {Screen::Training, move(Act::ChooseClass, one, kClassCount - 1)},
        {Screen::Training, move(Act::ComputerLevel, 0)},
        {Screen::Training, move(Act::ComputerLevel, kLevels - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "act " << static_cast<int>(c.m.act) << ", n " << c.m.n);
        GameState s = onScreen(c.screen);
        EXPECT_TRUE(offered(s, c.m));
        const RulesState before = s;
        SeededRolls rolls(4);
        apply(s, c.m, rolls);
        EXPECT_FALSE(static_cast<const RulesState&>(s) == before);
    }
}

// The same button or key: a move's hero and number count only for the acts that read them.
bool sameButton(const Move& a, const Move& b) {
    const Act act = a.act;
    const bool readsHero = act == Act::ComputerBox || act == Act::ChooseClass ||
                           act == Act::Train || act == Act::ClassSpell || act == Act::ArtSlot;
    const bool readsN = act == Act::OpenLink || act == Act::Gold || act == Act::ComputerLevel ||
                        act == Act::ChooseClass || act == Act::Train || act == Act::Buy ||
                        act == Act::Melee || act == Act::ClassSpell || act == Act::ArtSlot;
    return act == b.act && (!readsHero || a.hero == b.hero) && (!readsN || a.n == b.n);
}

// Every move of every kind, at, inside and past its bounds, on every screen: what is not offered
// changes nothing and draws no roll, and the list of legal moves is exactly what is offered.
TEST(Moves, OfferedIsTheOneJudgeOfEveryMove) {
    std::vector<GameState> states;
    GameState fresh;
    states.push_back(fresh);
    SeededRolls rolls(5);
    for (Act a : {Act::Tutorial, Act::Versions, Act::Authors, Act::NewGame}) {
        GameState s = fresh;
        apply(s, move(a), rolls);
        states.push_back(s);
    }
    GameState names = fresh;
    apply(names, move(Act::NewGame), rolls);
    apply(names, move(Act::Gold, 300), rolls);
    states.push_back(names);
    apply(names, move(Act::ComputerBox, Hero::two()), rolls);
    states.push_back(names);
    apply(names, move(Act::SaveNames), rolls);
    states.push_back(names);  // the class choice
    for (Screen sc : {Screen::Training, Screen::Shop, Screen::Battle})
        states.push_back(onScreen(sc));
    GameState computers = onScreen(Screen::Battle);
    computers.computer = {true, true};
    states.push_back(computers);
    GameState spent = onScreen(Screen::Training);
    for (int i = 0; i < 20; ++i) apply(spent, move(Act::Train, Hero::one(), 1), rolls);
    states.push_back(spent);  // hero 1 has no point left, hero 2 all of them
    GameState closed = fresh;
    apply(closed, move(Act::CloseBox), rolls);
    states.push_back(closed);

    int judged = 0, carriedOut = 0;
    for (const GameState& s : states) {
        const std::vector<Move> legal = legalMoves(s);
        for (const Move& m : legal) ASSERT_TRUE(offered(s, m)) << static_cast<int>(m.act);
        for (int a = static_cast<int>(Act::NewGame); a <= static_cast<int>(Act::CloseBox); ++a) {
            const Act act = static_cast<Act>(a);
            if (act == Act::Name)
                continue;
            for (Hero h : kBothHeroes) {
                for (int n : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22, 200, 300, 500}) {
                    const Move m = move(act, h, n);
                    ++judged;
                    SCOPED_TRACE(::testing::Message()
                                 << "screen " << static_cast<int>(s.screen) << " act " << a
                                 << " hero " << h.number() << " n " << n);
                    if (offered(s, m)) {
                        ++carriedOut;
                        const bool listed =
                            std::find_if(legal.begin(), legal.end(), [&](const Move& l) {
                                return sameButton(l, m);
                            }) != legal.end();
                        // The class lists and the level group keep a selection made while they
                        // are hidden, which no button on show offers.
                        ASSERT_TRUE(listed || act == Act::ChooseClass || act == Act::ComputerLevel)
                            << "offered but not listed";
                        continue;
                    }
                    GameState copy = s;
                    SeededRolls none(0);
                    apply(copy, m, none);
                    ASSERT_TRUE(static_cast<const RulesState&>(copy) == s) << "refused but done";
                    ASSERT_EQ(dumpState(copy), dumpState(s));
                    ASSERT_EQ(none.drawn, 0);
                }
            }
        }
    }
    EXPECT_GT(judged, 5000);
    EXPECT_GT(carriedOut, 100);
}

}  // namespace
}  // namespace dolmir
