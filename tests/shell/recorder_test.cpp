// recorder_test.cpp: what a record holds: names that type back whatever characters they hold,
// the name typed last, a replay's seed where it took force, and a write that fails told once.
#include "shell/recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/printed_text.h"
#include "game/state_dump.h"
#include "script/memory_target.h"
#include "script/script_runner.h"
#include "support/append_only_stream.h"
#include "support/play_script.h"

namespace dolmir {
namespace {

// Plays the moves on a fresh game and gives its record.
std::string recordOf(const std::vector<Move>& moves) {
    AppendOnlyStream written;
    {
        MemoryTarget game;
        Recorder recorder(written.out);
        game.session.setRecorder(&recorder);
        for (const Move& m : moves) game.session.play(m);
        game.session.setRecorder(nullptr);
    }
    EXPECT_EQ(written.buf.seeks, 0);
    return written.buf.text();
}

// What the commands print once the record has played.
std::string replayed(const std::string& record, const std::string& commands = "state\n") {
    MemoryTarget game;
    std::istringstream in(record + commands);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(in, out, err, game), 0) << err.str();
    return out.str();
}

struct NameCase {
    const char* label;
    std::string name;
    bool plain;  // written as it is, with `type`
};

TEST(Recorder, ANameTypesBackWhateverItHoldsAndNeverStartsALineOfItsOwn) {
    const NameCase cases[] = {
        {"plain", "Ёжик в тумане", true},
        {"backslashes", "C:\\new\\x41", true},
        {"lines", "Evil\nclick Button1\nrolls 5", false},
        {"carriage return at the end", "Evil\r", false},
        {"carriage return inside", "a\rclick Button1", false},
        {"tab and other controls", "a\tb\x01\x7f", false},
        {"C1 controls", "a\xc2\x85\xc2\x9b\nb", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string record =
            recordOf({move(Act::NewGame), move(Act::Gold, 300),
                      Move{Act::Name, Hero::one(), 0, c.name}, move(Act::SaveNames)});
        EXPECT_EQ(record.find("\nclick Button1"), std::string::npos) << record;
        EXPECT_EQ(record.find("\nrolls"), std::string::npos) << record;
        EXPECT_EQ(record.find("\ntype EditName1 " + c.name + "\n") != std::string::npos, c.plain)
            << record;
        const std::string dump = replayed(record);
        EXPECT_NE(dump.find("p1.Name=" + escapeForPrint(c.name) + "\n"), std::string::npos) << dump;
    }
}

TEST(Recorder, TheNameTypedLastIsWrittenWhenTheGameEnds) {
    // Typing is written once something else happens; the end of the game is such a thing.
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed with the close box" : "the record ends");
        std::vector<Move> moves = {move(Act::NewGame), move(Act::Gold, 200),
                                   Move{Act::Name, Hero::two(), 0, "Второй"},
                                   Move{Act::Name, Hero::one(), 0, "Первый"}};
        if (closed)
            moves.push_back(move(Act::CloseBox));
        const std::string record = recordOf(moves);
        const std::string typed = "type EditName2 Второй\ntype EditName1 Первый\n";
        EXPECT_NE(record.find(closed ? typed + "close\n" : typed), std::string::npos) << record;
        if (closed)
            continue;
        EXPECT_EQ(replayed(record, "get EditName1\nget EditName2\n"),
                  "EditName1\tПервый\nEditName2\tВторой\n");
    }
}

TEST(Recorder, ASeedSetInAReplayIsWrittenWhereItTookForce) {
    // dolmir-replay --record: the script's seed comes after the name typed before it, and the
    // record plays on it as the script did.
    AppendOnlyStream written;
    MemoryTarget game;
    {
        Recorder recorder(written.out);
        game.session.setRecorder(&recorder);
        EXPECT_EQ(playScript(game,
                             "click Newgame\nclick gold300\ntype EditName1 Ёж\n"
                             "computer seed 5\nclick Savenames\ncomputer seed 6\n"),
                  "");
        game.session.setRecorder(nullptr);
    }
    EXPECT_EQ(written.buf.text(),
              "pace script\nclick Newgame\nclick gold300\ntype EditName1 Ёж\ncomputer seed 5\n"
              "click Savenames\ncomputer seed 6\n");
    MemoryTarget replay;
    EXPECT_EQ(playScript(replay, written.buf.text()), "");
    EXPECT_EQ(dumpState(replay.state()), dumpState(game.state()));
    EXPECT_EQ(replay.state().computerSeed, 6u);
}

TEST(Recorder, AWriteThatFailsIsToldOnceAndTheGameGoesOn) {
    AppendOnlyStream full(40);  // room for the first lines only
    MemoryTarget game;
    Recorder recorder(full.out);
    int told = 0;
    recorder.setWriteFailed([&told] { ++told; });
    game.session.setRecorder(&recorder);
    game.session.play(move(Act::NewGame));
    EXPECT_EQ(told, 0);
    for (int amount : {200, 300}) game.session.play(move(Act::Gold, amount));
    game.session.play(move(Act::SaveNames));
    game.session.play(move(Act::SaveClasses));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(recorder.failed());
    EXPECT_EQ(game.state().screen, Screen::Training);
    game.session.setRecorder(nullptr);
}

}  // namespace
}  // namespace dolmir
