// computer_play_test.cpp: the computer playing its heroes through the session: every act legal,
// each at its moment, drawing rolls exactly as the same click by a player, and the same game
// again from the same state and from the game's record, each game of a launch on its own seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>

#include "computer/players.h"
#include "computer/turns.h"
#include "game/state_dump.h"
#include "moves/apply.h"
#include "script/memory_target.h"
#include "script/script_runner.h"
#include "shell/memory_window.h"
#include "shell/session.h"
#include "support/append_only_stream.h"
#include "support/seeded_rolls.h"

namespace dolmir {
namespace {

// One game's settings.
struct Settings {
    int level;                  // the level group's item
    std::array<bool, 2> boxes;  // the heroes the computer plays
    int gold;
    std::uint32_t seed;
};

// Every move of a game in order, the player's and the computer's, and how it ended.
struct Game {
    std::vector<Move> moves;
    std::vector<bool> byComputer;
    std::string state;  // the state dump without the computer's own lines
    std::string log;
    int rolls = 0;
};

std::string withoutComputerLines(const std::string& dump) {
    return dump.substr(0, dump.find("\ncomputer1=") + 1);
}

// Plays a game from the main menu into the battle: the computer plays the heroes whose boxes
// are checked, a person who plays at random the others.
class ComputerGame {
  public:
    explicit ComputerGame(const Settings& setup) : setup_(setup), rolls_(setup.seed) {
        session_.setMoveListener([this](const Move& m, bool byComputer) {
            if (byComputer) {
                computerActs(m);
            } else {
                game_.moves.push_back(m);
                game_.byComputer.push_back(false);
            }
        });
    }

    // The game draws the seeds of the computer's choices from `seeds`, in order, as the window
    // draws them from the system; more draws than seeds is a fault.
    void drawSeeds(std::vector<std::uint64_t> seeds) {
        seeds_ = std::move(seeds);
        session_.drawComputerSeeds([this] {
            if (drawn_ >= seeds_.size()) {
                fault("a seed drawn beyond those given");
                return std::uint64_t{0};
            }
            return seeds_[drawn_++];
        });
    }
    size_t seedsDrawn() const { return drawn_; }

    // Plays a game from the main menu; again after it for another game of the same launch.
    Game play(Recorder* recorder = nullptr) {
        session_.setRecorder(recorder);
        input(move(Act::NewGame));
        input(move(Act::Gold, setup_.gold));
        // The boxes keep their marks from the game before, if any.
        for (Hero h : kBothHeroes) {
            const size_t i = static_cast<size_t>(h.index());
            if (s().computerBox[i] != setup_.boxes[i])
                input(move(Act::ComputerBox, h));
        }
        input(move(Act::ComputerLevel, setup_.level));
        input(move(Act::SaveNames));
        // The person's classes come from the seed; the computer's it picks itself.
        std::mt19937 pick(setup_.seed);
        for (Hero h : kBothHeroes) input(move(Act::ChooseClass, h, static_cast<int>(pick() % 7)));
        input(move(Act::SaveClasses));
        // A person who plays at random, so that the games differ; a battle that does not end in
        // so many moves is left there, as is one the computers stopped in after so many acts.
        for (int step = 0; step < 1500 && s().stage != Screen::MainMenu && !s().winnerShown;
             ++step) {
            if (!personMoves())
                break;
        }
        EXPECT_EQ(fault_, "");
        game_.state = withoutComputerLines(dumpState(s()));
        game_.log = s().log;
        game_.rolls = rolls_.drawn;
        return game_;
    }

    const GameState& s() const { return session_.state(); }

  private:
    bool computerPlays(Hero h) const { return setup_.boxes[static_cast<size_t>(h.index())]; }

    void input(const Move& m) { session_.play(m); }

    // Keeps the game's first fault only: a fault in the computer's play tends to come again at
    // every act of a long game.
    void fault(const std::string& what) {
        if (fault_.empty())
            fault_ = what;
    }

    // What a person does next; false when the person has nothing to do, or the game went wrong.
    bool personMoves() {
        if (!fault_.empty())
            return false;
        switch (s().screen) {
            case Screen::Training:
                for (Hero h : kBothHeroes) {
                    if (s().ochkiOf(h) > 0 && !computerPlays(h)) {
                        // A computer waits for the other hero's points before its own.
                        if (computerPlays(h.other()) && s().ochkiOf(h.other()) != 20)
                            fault("the computer trained before the other hero");
                        input(*decide(s(), h, Player::Random));
                        return true;
                    }
                }
                for (Hero h : kBothHeroes) {
                    if (s().ochkiOf(h) > 0)
                        fault("the computer left points unspent");
                }
                input(move(Act::TrainingDone));
                return true;
            case Screen::Shop:
                if (computerPlays(s().shopper()))
                    fault("the computer left its shop open");
                input(*decide(s(), s().shopper(), Player::Random));
                return true;
            case Screen::Battle:
                if (computerPlays(s().turn())) {
                    if (!computerPlays(s().turn().other()))
                        fault("the computer stopped against a person");
                    return false;
                }
                input(*decide(s(), s().turn(), Player::Random));
                return true;
            default:
                return false;
        }
    }

    void computerActs(const Move& m) {
        // Called before the act: the state is the one the computer chose on.
        const std::vector<Move> legal = legalMoves(s());
        if (std::find(legal.begin(), legal.end(), m) == legal.end())
            fault("not on offer: act " + std::to_string(static_cast<int>(m.act)) + " n " +
                  std::to_string(m.n));
        const Hero h = m.act == Act::Melee                           ? s().turn()
                       : m.act == Act::Buy || m.act == Act::ShopDone ? s().shopper()
                                                                     : m.hero;
        if (!computerPlays(h))
            fault("the computer acted for a person's hero: act " +
                  std::to_string(static_cast<int>(m.act)) + " hero " + std::to_string(h.number()) +
                  " screen " + std::to_string(static_cast<int>(s().screen)));
        if (m.act == Act::ChooseClass && s().screen != Screen::Classes)
            fault("a class chosen on screen " + std::to_string(static_cast<int>(s().screen)));
        game_.moves.push_back(m);
        game_.byComputer.push_back(true);
    }

    Settings setup_;
    SeededRolls rolls_;
    MemoryWindow w_;
    Session session_{w_, rolls_};
    Game game_;
    std::string fault_;
    std::vector<std::uint64_t> seeds_;
    size_t drawn_ = 0;
};

// The same moves clicked by people, with no computer at all: its boxes stay unchecked.
Game replayByPeople(const Game& g, std::uint32_t seed) {
    SeededRolls rolls(seed);
    MemoryWindow w;
    Session session(w, rolls);
    for (const Move& m : g.moves) {
        if (m.act != Act::ComputerBox)
            session.play(m);
    }
    EXPECT_FALSE(session.state().computer[0] || session.state().computer[1]);
    return {g.moves, g.byComputer, withoutComputerLines(dumpState(session.state())),
            session.state().log, rolls.drawn};
}

// Each level with each hero to the computer, and with both; the gold amounts by turns.
std::vector<Settings> allSettings() {
    std::vector<Settings> out;
    std::uint32_t seed = 5;
    const int gold[] = {200, 300, 500};
    for (int level = 0; level < kLevels; ++level) {
        for (std::array<bool, 2> boxes :
             {std::array{false, true}, std::array{true, false}, std::array{true, true}}) {
            out.push_back({level, boxes, gold[seed % 3], seed});
            ++seed;
        }
    }
    return out;
}

std::string describe(const Settings& s) {
    return "level " + std::to_string(s.level) + ", computer " + std::to_string(s.boxes[0]) +
           std::to_string(s.boxes[1]) + ", gold " + std::to_string(s.gold);
}

TEST(ComputerPlay, EveryLevelPlaysLegallyAndExactlyAsThePlayersClicksWould) {
    for (const Settings& setup : allSettings()) {
        SCOPED_TRACE(describe(setup));
        const Game g = ComputerGame(setup).play();
        const auto computerMoves = std::count(g.byComputer.begin(), g.byComputer.end(), true);
        EXPECT_GT(computerMoves, 20);  // 20 points at least, a class, "Готово" of its shop
        // Thinking drew nothing from the game's rolls: the same moves made by people draw the
        // same rolls and end in the same game.
        const Game people = replayByPeople(g, setup.seed);
        EXPECT_EQ(people.rolls, g.rolls);
        EXPECT_TRUE(people.log == g.log) << "the battle logs differ";
        EXPECT_EQ(people.state, g.state);
    }
}

TEST(ComputerPlay, TheSameStateGivesTheSameGame) {
    for (const Settings& setup : {allSettings()[0], allSettings()[4], allSettings()[8]}) {
        SCOPED_TRACE(describe(setup));
        const Game a = ComputerGame(setup).play();
        const Game b = ComputerGame(setup).play();
        EXPECT_EQ(a.moves, b.moves);
        EXPECT_TRUE(a.log == b.log) << "the battle logs differ";
    }
}

TEST(ComputerPlay, TheRecordPlaysTheSameGameBack) {
    for (const Settings& setup : {allSettings()[1], allSettings()[5], allSettings()[6]}) {
        SCOPED_TRACE(describe(setup));
        // Written as to a pipe: a record is only ever appended to.
        AppendOnlyStream written;
        Game g;
        {
            Recorder recorder(written.out);
            g = ComputerGame(setup).play(&recorder);
        }
        EXPECT_EQ(written.buf.seeks, 0);
        std::ostringstream record;
        record << written.buf.text();
        // The computer's battle actions are written where they took effect; its other acts
        // come again by themselves.
        std::string writtenActs;
        for (size_t i = 0; i < g.moves.size(); ++i) {
            if (g.byComputer[i] && isBattleAct(g.moves[i]))
                writtenActs += "computer " + scriptCommand(g.moves[i]) + "\n";
        }
        std::string recordedActs;
        std::istringstream lines(record.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("computer ", 0) == 0)
                recordedActs += line + "\n";
        }
        EXPECT_EQ(recordedActs, writtenActs);
        MemoryTarget target;
        std::istringstream script(record.str());
        std::ostringstream out, err;
        ASSERT_EQ(runScript(script, out, err, target), 0) << err.str();
        EXPECT_EQ(target.rolls.pending(), 0u);
        EXPECT_EQ(withoutComputerLines(dumpState(target.state())), g.state);
        EXPECT_TRUE(target.state().log == g.log) << "the battle logs differ";
        // The replay prints each of the computer's acts as it makes it.
        const std::string printed = out.str();
        std::string expected;
        for (size_t i = 0; i < g.moves.size(); ++i) {
            if (g.byComputer[i])
                expected += "computer\t" + scriptCommand(g.moves[i]) + "\n";
        }
        EXPECT_EQ(printed, expected);
    }
}

// The class the computer selected at the game's nth class choice, from 0.
int computerClass(const Game& g, size_t nth) {
    size_t seen = 0;
    for (size_t i = 0; i < g.moves.size(); ++i) {
        if (g.byComputer[i] && g.moves[i].act == Act::ChooseClass && seen++ == nth)
            return g.moves[i].n;
    }
    return -1;
}

// Games of one launch on the seeds given, the record written to `record` if there is one, as
// the window writes it from the seed in force at its start.
Game gamesOfALaunch(const Settings& setup, const std::vector<std::uint64_t>& seeds, int games,
                    std::ostream* record = nullptr) {
    std::optional<Recorder> recorder;
    ComputerGame launch(setup);
    if (!seeds.empty())
        launch.drawSeeds(seeds);
    if (record != nullptr)
        recorder.emplace(*record, launch.s().computerSeed);
    Game g;
    for (int i = 0; i < games; ++i) {
        EXPECT_EQ(launch.s().screen, Screen::MainMenu) << "game " << i << " cannot start";
        g = launch.play(recorder ? &*recorder : nullptr);
        g.state = dumpState(launch.s());
    }
    EXPECT_EQ(launch.seedsDrawn(), std::min<size_t>(seeds.size(), static_cast<size_t>(games)));
    return g;
}

TEST(ComputerPlay, EachGameOfALaunchIsRecordedWithItsSeedAndPlaysBack) {
    const Settings setup = allSettings()[0];  // "Новичок" plays hero 2
    SCOPED_TRACE(describe(setup));
    // Seeds whose games a replay that missed either seed line would not play again: the first
    // picks another class than a game without a seed, the second another than the first seed
    // kept for the second game.
    const int unseeded = computerClass(gamesOfALaunch(setup, {}, 1), 0);
    std::uint64_t first = 1;
    while (first < 64 && computerClass(gamesOfALaunch(setup, {first}, 1), 0) == unseeded) ++first;
    const int firstKept = computerClass(gamesOfALaunch(setup, {first, first}, 2), 1);
    std::uint64_t second = first + 1;
    while (second < first + 64 &&
           computerClass(gamesOfALaunch(setup, {first, second}, 2), 1) == firstKept)
        ++second;

    AppendOnlyStream written;
    const Game g = gamesOfALaunch(setup, {first, second}, 2, &written.out);
    ASSERT_NE(computerClass(g, 0), unseeded) << "no seed below 64 changes the first class";
    ASSERT_NE(computerClass(g, 1), firstKept) << "no later seed changes the second class";
    EXPECT_EQ(written.buf.seeks, 0);
    // The launch's seed leads the record; the second game's comes just before its new game.
    const std::string& record = written.buf.text();
    std::vector<std::string> seedLinesAndNewGames;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("computer seed ") || line == "click Newgame" || line == "pace script")
            seedLinesAndNewGames.push_back(line);
    }
    const std::vector<std::string> expected = {seedCommand(first), "pace script", "click Newgame",
                                               seedCommand(second), "click Newgame"};
    EXPECT_EQ(seedLinesAndNewGames, expected) << record;
    EXPECT_TRUE(record.starts_with(seedCommand(first) + "\npace script\nclick Newgame\n"));
    EXPECT_NE(record.find("\n" + seedCommand(second) + "\nclick Newgame\n"), std::string::npos);

    MemoryTarget target;
    std::istringstream script(record);
    std::ostringstream out, err;
    ASSERT_EQ(runScript(script, out, err, target), 0) << err.str();
    EXPECT_EQ(target.rolls.pending(), 0u);
    EXPECT_EQ(dumpState(target.state()), g.state);
    EXPECT_TRUE(target.state().log == g.log) << "the battle logs differ";
    EXPECT_EQ(target.state().computerSeed, second);
}

}  // namespace
}  // namespace dolmir
