// record_commands_test.cpp: the commands records are written with: `pace script`, after which
// the computer's battle actions wait for `computer` lines naming them, `computer seed` and
// `type-escaped`.
#include <gtest/gtest.h>

#include <sstream>

#include "script/memory_target.h"
#include "script/script_runner.h"
#include "shell/recorder.h"
#include "support/endless_battle.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

// Runs scripts against a game in memory and checks what the record commands print, change and
// refuse. The tests feed text through playScript(), or through faultOf() when a fault is expected,
// and then look at the target's state. Those about the computer's acts first set `pace script` and
// then call endlessBattle(), which puts a battle straight into the session without playing up to
// it.
void endlessBattle(MemoryTarget& t) {
    setEndlessBattle(t.session.state());
    t.session.present();
}

// The act the computer would play next, as a script command.
std::string dueAct(MemoryTarget& t) {
    // An act must be waiting, since the result is dereferenced unchecked by this helper; callers
    // set up the paced battle first.
    return scriptCommand(*t.session.computerActWaiting());
}

TEST(RecordCommands, AfterPaceScriptTheComputerActsOnlyWhereItsLinesSay) {
    MemoryTarget t;
    playScript(t, "pace script\n");
    endlessBattle(t);
    // Nothing of the computer's before its line, however many commands come.
    const int turn = t.state().hod;
    // Three commands give the computer three chances to act. The roll queued here is left for the
    // act below, which must use it up.
    const std::string waited = playScript(t, "get hodit\nrolls 50\nget hodit\n");
    EXPECT_EQ(waited.find("computer"), std::string::npos) << waited;
    EXPECT_EQ(t.state().hod, turn);
    const std::string first = dueAct(t);
    // The line has to name exactly the act that is due, and the runner prints that act back after
    // a tab.
    EXPECT_EQ(playScript(t, "computer " + first + "\n"), "computer\t" + first + "\n");
    EXPECT_NE(t.state().hod, turn);
    EXPECT_EQ(t.rolls.pending(), 0u) << "the act took the scripted roll";
    // A player's battle click while the computer's hero is to act waits too, as in the window.
    const std::string log = t.state().log;
    playScript(t, "click Golova\n");
    EXPECT_EQ(t.state().log, log);
}

TEST(RecordCommands, EscHandsABattleOfTwoComputersBackToThePlayers) {
    MemoryTarget t;
    playScript(t, "pace script\n");
    endlessBattle(t);
    // `state` prints both computer flags, so one search shows that Esc cleared the two together.
    const std::string printed = playScript(t, "key Esc\nstate\n");
    EXPECT_NE(printed.find("computer1=0\ncomputer2=0\n"), std::string::npos) << printed;
    const int turn = t.state().hod;
    playScript(t, "click Golova\n");
    EXPECT_NE(t.state().hod, turn) << "the player's click is an act now";
}

// The script's fault, as the runner reports it.
std::string faultOf(MemoryTarget& t, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(runScript(in, out, err, t), kScriptError);
    return err.str();
}

TEST(RecordCommands, FaultsOfTheRecordsCommands) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"pace slow\n", "line 1: unknown pace 'slow'\n"},
        {"type-escaped EditName1 a\\qb\n", "line 1: a bad escape in the text for 'EditName1'\n"},
        {"type-escaped EditName1 a\\x4\n", "line 1: a bad escape in the text for 'EditName1'\n"},
        {"type-escaped EditName1 \\ud800\n", "line 1: a bad escape in the text for 'EditName1'\n"},
        {"type-escaped Golova x\n", "line 1: 'Golova' is not an edit box\n"},
        {"computer seed\n", "line 1: 'computer seed' needs a number\n"},
        {"computer seed \n", "line 1: 'computer seed' needs a number\n"},
        {"computer seed -1\n",
         "line 1: a seed must be a whole number 0..18446744073709551615, not '-1'\n"},
        {"computer seed 18446744073709551616\n",
         "line 1: a seed must be a whole number 0..18446744073709551615, not "
         "'18446744073709551616'\n"},
        {"computer seed +5\n",
         "line 1: a seed must be a whole number 0..18446744073709551615, not '+5'\n"},
        {"computer seed 0x10\n",
         "line 1: a seed must be a whole number 0..18446744073709551615, not '0x10'\n"},
        {"computer seed 5 6\n", "line 1: 'computer seed' takes one number, not '5 6'\n"},
        {"computer seed 5 \n", "line 1: 'computer seed' takes one number, not '5 '\n"},
        {"computer seeds 5\n", "line 1: no act of the computer waits\n"},
        {"forfeit 3\n", "line 1: a forfeit names hero 1 or 2, not '3'\n"},
        {"forfeit\n", "line 1: a forfeit names hero 1 or 2, not ''\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        MemoryTarget t;
        EXPECT_EQ(faultOf(t, c.script), c.error);
    }
    // Another act than the computer's own: the record is not of this game.
    MemoryTarget t;
    playScript(t, "pace script\n");
    endlessBattle(t);
    const std::string due = dueAct(t);
    // Picks a click that differs from the due act, whichever act that is.
    const std::string wrong = due == "click Golova" ? "click Grud" : "click Golova";
    EXPECT_EQ(faultOf(t, "computer " + wrong + "\n"),
              "line 1: the computer's act is '" + due + "', not '" + wrong + "'\n");
    // No computer at all: nothing waits.
    MemoryTarget hotSeat;
    EXPECT_EQ(faultOf(hotSeat, "pace script\ncomputer click Golova\n"),
              "line 2: no act of the computer waits\n");
}

TEST(RecordCommands, ComputerSeedSetsTheSeedFromThenOnAndPrintsNothing) {
    MemoryTarget seeded;
    EXPECT_EQ(playScript(seeded, "computer seed 18446744073709551615\n"), "");
    EXPECT_EQ(seeded.state().computerSeed, 18446744073709551615ULL);
    // 0 is a valid seed too, and it replaces the largest one set above.
    EXPECT_EQ(playScript(seeded, "computer seed 0\nclick Newgame\n"), "");
    EXPECT_EQ(seeded.state().computerSeed, 0u) << "the last one is in force";
    // The seed is the computer's own: `state` prints the game as it would without it.
    MemoryTarget plain;
    playScript(plain, "click Newgame\n");
    // Both targets have had the same click, and only one of them was given seeds.
    EXPECT_EQ(playScript(seeded, "state\n"), playScript(plain, "state\n"));
}

TEST(RecordCommands, TypeEscapedTypesTheTextTheEscapesStandFor) {
    MemoryTarget t;
    // With the C++ escaping taken off, the script holds `\\n`, which stands for a backslash and
    // the letter n and not for a line break.
    const std::string printed = playScript(
        t,
        "click Newgame\nclick gold200\ntype-escaped EditName1 a\\tb\\r\\\\n\\u0085\\x01\\u2028"
        "\nget EditName1\n");
    EXPECT_EQ(t.state().editName[0], "a\tb\r\\n\u0085\x01\u2028");
    // `get` prints the text escaped again, so a value with control characters stays on one output
    // line.
    EXPECT_NE(printed.find("EditName1\ta\\tb\\r\\\\n"), std::string::npos) << printed;
}

// Into the battle: the heroes trained and the shop passed.
std::string toBattle() {
    // No names are typed and nothing is bought: the script only passes each screen in turn, the
    // shop once for each hero.
    std::string script = "click Newgame\nclick gold200\nclick Savenames\nclick Saveclases\n";
    for (int i = 0; i < 20; ++i) script += "click SilaProkachka1\nclick LovkProkachka2\n";
    return script + "click KonecProkachka\nclick KonecShop1\nclick KonecShop1\n";
}

TEST(RecordCommands, AForfeitEndsTheGameWithTheOtherHeroTheWinnerAndItsRecordReplaysAlone) {
    // Three moments for the forfeit: before any game, early in one, and in battle. The null
    // pointer marks the last, whose script is built by toBattle() at run time.
    for (const char* when :
         std::initializer_list<const char*>{"", "click Newgame\nclick gold300\n", nullptr}) {
        const std::string before = when ? when : toBattle() + "rolls 0 100\nclick Grud\n";
        SCOPED_TRACE(before);
        std::ostringstream record;
        MemoryTarget t;
        {
            // The session holds a plain pointer to the recorder, so it is taken off again before
            // this block ends and the recorder is destroyed.
            Recorder recorder(record);
            t.session.setRecorder(&recorder);
            playScript(t, before + "forfeit 2\n");
            t.session.setRecorder(nullptr);
        }
        if (before.empty()) {
            // No game under way: nothing to forfeit.
            EXPECT_FALSE(t.state().winnerShown);
            continue;
        }
        EXPECT_EQ(t.state().screen, Screen::MainMenu);
        // Hero 2 forfeits, so the line names the first player.
        EXPECT_EQ(t.state().winnerLine, "Player1 выиграл! Поздравляем его со славной победой!");
        EXPECT_NE(record.str().find("\nforfeit 2\n"), std::string::npos) << record.str();
        MemoryTarget alone;
        // The record alone must rebuild the game, so it is played into a target that has seen
        // nothing else.
        playScript(alone, record.str());
        // The casts compare the rules' part of the state; the winner's line and the log are
        // compared separately below.
        EXPECT_TRUE(static_cast<const RulesState&>(alone.state()) ==
                    static_cast<const RulesState&>(t.state()));
        EXPECT_EQ(alone.state().winnerLine, t.state().winnerLine);
        EXPECT_EQ(alone.state().log, t.state().log);
    }
}

}  // namespace
}  // namespace dolmir
