// game_records_test.cpp: a record per game that replays alone, none for a launch without a game,
// and a game left under way taken up again at the next launch exactly where it stood.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/state_dump.h"
#include "qt/in_folder.h"
#include "qt/record_files.h"
#include "qt_target.h"
#include "qtwindow/unfinished_game.h"
#include "qtwindow/window_record.h"
#include "script/script_runner.h"
#include "shell/layout.h"

namespace dolmir {
namespace {

// The script of two whole games, in lines; the first ends at its `state` line.
std::vector<std::string> twoGames() {
    // If the script cannot be opened, getline fails at once and the result is empty; the lineOf
    // calls that follow then report the failure.
    std::ifstream in(DOLMIR_TESTS_DIR "/replay_scripts/whole_game.script");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Plays lines [from, to) of a script on the target.
void play(QtTarget& t, const std::vector<std::string>& lines, size_t from, size_t to) {
    // The range is half-open and clamped to the script's length, so an end of lines.size() + 1,
    // which a failed lineOf plus one gives, is harmless. Each line gets back the newline that
    // getline took off.
    std::string text;
    for (size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + "\n";
    std::istringstream script(text);
    std::ostringstream out, err;
    // A fatal assertion in a helper leaves only the helper: the calling test runs on from wherever
    // the script stopped, so its later failures may be mere consequences of this one.
    ASSERT_EQ(runScript(script, out, err, t), 0) << err.str();
}

// Matches whole lines and counts from 1: nth = 9 gives the index of the ninth equal line. When
// there are too few it fails the test without stopping it and returns lines.size(), an index that
// must not be read.
size_t lineOf(const std::vector<std::string>& lines, const std::string& line, int nth = 1) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line && --nth == 0)
            return i;
    }
    ADD_FAILURE() << "no line " << line;
    return lines.size();
}

// What the window shows: every visible control and its text.
std::string shown(const QtTarget& t) {
    // Controls come in the layout table's order, so two windows that show the same thing give the
    // same string, and a control that appears or vanishes changes it as much as a changed text
    // does.
    std::string out;
    for (const ControlSpec& row : layoutTable()) {
        if (t.shown(row.id))
            out += std::string(controlName(row.id)) + "\t" + t.shownText(row.id) + "\n";
    }
    return out;
}

// One launch of the game: its window, and its records in `folder`, each game a second after the
// one before.
struct Launch {
    // The clock lambda reads `second` and then adds one, so with firstSecond = 0 the games are
    // stamped 13:45:01 and 13:45:02, and with 100 the first is stamped 13:46:41. It captures
    // `this`, so a Launch must stay where it was built.
    explicit Launch(const std::string& folder, int firstSecond = 0)
        : second(firstSecond),
          record(t.form(), errors, folder, [this] { return gameStart(second++); }) {}
    // The order of the members matters: `record` is built from the form, `errors` and `second`, so
    // it comes last, and it is destroyed before them.
    QtTarget t;
    RecordingDesktop errors;
    int second;
    WindowRecord record;
};

// Counts from 0 in the order of the names, which the time in them makes oldest first. at() throws
// when the folder holds too few records, which fails the test instead of reading past the end.
std::string recordPath(const std::string& folder, size_t n) {
    return folder + "/" + namesIn(folder).at(n);
}

TEST(QtGameRecords, EachGameHasARecordOfItsOwnThatReplaysAlone) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder folder;
    const std::vector<std::string> lines = twoGames();
    // One past the `state` line, so that the half-open range given to play() includes it.
    const size_t firstEnd = lineOf(lines, "state", 1) + 1;
    std::string afterGame[2];
    {
        Launch launch(folder.path());
        std::uint64_t seed = 41;
        // The seeds are fixed so that the record's text is known beforehand: the first draw gives
        // 42 and the second 43, the values looked for at the end of the test.
        launch.t.form().session().drawComputerSeeds([&seed] { return ++seed; });
        play(launch.t, lines, 0, lineOf(lines, "click Newgame"));
        EXPECT_TRUE(namesIn(folder.path()).empty()) << "no game yet, no record";
        play(launch.t, lines, lineOf(lines, "click Newgame"), firstEnd);
        // The dump is kept outside the block because the records are replayed only after this
        // window is gone.
        afterGame[0] = dumpState(launch.t.state());
        EXPECT_EQ(launch.record.file(), nullptr) << "the battle's end ends the record";
        play(launch.t, lines, firstEnd, lines.size());
        afterGame[1] = dumpState(launch.t.state());
        EXPECT_TRUE(launch.errors.events.empty());
    }
    // Fatal, since the loop below reads records 0 and 1. The seconds 01 and 02 come from the
    // launch's counter.
    ASSERT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{"game-20261216-134501-123_Варвар_Маг.txt",
                                        "game-20261216-134502-123_Варвар_Маг.txt"}));
    for (size_t game = 0; game < 2; ++game) {
        const std::string text = readFile(recordPath(folder.path(), game));
        // The prefix stops before the last digit of the seconds, the one place where the two
        // records' times differ.
        EXPECT_TRUE(text.starts_with("# dolmir 1.02, a game recorded on 2026-12-16T13:45:0"));
        const std::optional<GameState> replayed = playRecord(text);
        ASSERT_TRUE(replayed) << game;
        EXPECT_EQ(dumpState(*replayed), afterGame[game]) << "game " << game + 1;
    }
    // The second game's record holds the first, which it goes on from, and its own seed.
    const std::string second = readFile(recordPath(folder.path(), 1));
    const size_t begins = second.find("# the game of this record begins here\n");
    ASSERT_NE(begins, std::string::npos);
    // rfind with a position looks backwards from it, so this finds the first game's opening moves
    // only if they stand before the marker.
    EXPECT_NE(second.rfind("pace script\ncomputer seed 42\nclick Newgame\n", begins),
              std::string::npos)
        << second;
    // A find result of 0 means that the text starts with these lines: the new seed and moves
    // follow the marker with nothing between them.
    EXPECT_EQ(second.substr(begins).find("# the game of this record begins here\ncomputer seed "
                                         "43\nclick Newgame\nclick gold200\n"),
              0u);
}

TEST(QtGameRecords, ALaunchWithoutAGameWritesNone) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder folder;
    {
        Launch launch(folder.path());
        for (Ctl c : {Ctl::Button3, Ctl::Dalse, Ctl::Nazad, Ctl::Button2, Ctl::Button5})
            launch.t.click(c);
        launch.t.pressCloseBox();
    }
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(QtGameRecords, AGameLeftUnderWayIsTakenUpAgainWhereItStood) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder folder;
    const std::vector<std::string> lines = twoGames();
    // Where the second game's battle is half fought.
    const size_t cut = lineOf(lines, "click Grud", 9) + 1;
    std::string finished;
    {
        // The reference: the same script played without a break, with no record kept. The
        // interrupted game must end in the same state.
        QtTarget whole;
        play(whole, lines, 0, lines.size());
        finished = dumpState(whole.state());
    }
    std::string before, shownBefore;
    {
        Launch first(folder.path());
        play(first.t, lines, 0, cut);
        before = dumpState(first.t.state());
        shownBefore = shown(first.t);
        // Closing ends the window but not the game, so its record still counts as under way at the
        // next launch.
        first.t.pressCloseBox();
    }
    ASSERT_EQ(namesIn(folder.path()).size(), 2u);
    const std::string leftRecord = recordPath(folder.path(), 1);
    {
        Launch second(folder.path(), 100);
        EXPECT_FALSE(second.t.shown(Ctl::Resume)) << "only the game's own window offers it";
        second.record.offerUnfinishedGame();
        ASSERT_TRUE(second.t.shown(Ctl::Resume));
        EXPECT_EQ(second.t.shownText(Ctl::Resume), "Продолжить игру");
        second.t.click(Ctl::Resume);
        EXPECT_FALSE(second.t.shown(Ctl::Resume));
        // Both are compared because the dump covers the game's state and shown() what the player
        // sees; either could be restored without the other.
        EXPECT_EQ(dumpState(second.t.state()), before);
        EXPECT_EQ(shown(second.t), shownBefore);
        // The record goes on in a new one that holds it all, and the old one goes.
        const std::vector<std::string> names = namesIn(folder.path());
        // Still two files: the finished first game's record, and the new one in place of the one
        // taken up. Its stamp, 13:46:41, is 100 seconds after 13:45:01.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[1], "game-20261216-134641-123_Варвар_Маг.txt");
        // Starts at the very index where the first launch stopped, so no move is played twice or
        // left out.
        play(second.t, lines, cut, lines.size());
        EXPECT_EQ(dumpState(second.t.state()), finished);
        EXPECT_TRUE(second.errors.events.empty());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(leftRecord)));
    const std::optional<GameState> replayed = playRecord(readFile(recordPath(folder.path(), 1)));
    ASSERT_TRUE(replayed);
    EXPECT_EQ(dumpState(*replayed), finished);
    // Finished now: nothing is offered.
    Launch third(folder.path(), 200);
    third.record.offerUnfinishedGame();
    EXPECT_FALSE(third.t.shown(Ctl::Resume));
}

TEST(QtGameRecords, AGameAgainstTheComputerLeftWhileItThinksGoesOnWithItsAct) {
    InFolder here({"mag.bmp", "Var.bmp"});
    TestFolder folder;
    std::string before;
    {
        Launch first(folder.path());
        std::uint64_t seed = 7;
        first.t.form().session().drawComputerSeeds([&seed] { return ++seed; });
        play(first.t,
             {"pace script", "click Newgame", "click gold300", "click Computer2", "click Savenames",
              "click Saveclases"},
             0, 6);
        for (int i = 0; i < 20; ++i) first.t.click(Ctl::SilaProkachka1);
        // One click on KonecShop1 is enough to reach the battle, because hero 2 is the computer's
        // and only hero 1 shops by hand.
        for (Ctl c : {Ctl::KonecProkachka, Ctl::KonecShop1}) first.t.click(c);
        ASSERT_EQ(first.t.state().screen, Screen::Battle);
        first.t.queueRoll(100);  // a miss
        first.t.click(Ctl::Golova);
        ASSERT_TRUE(first.t.form().session().computerWaiting()) << "its act waits";
        before = dumpState(first.t.state());
        first.t.pressCloseBox();
    }
    Launch second(folder.path(), 100);
    second.record.offerUnfinishedGame();
    // Must come before the click on Resume, so that the act is still waiting when the state is
    // compared.
    second.t.holdComputer();  // its acts wait to be called for, as the game's timer does
    second.t.click(Ctl::Resume);
    EXPECT_EQ(dumpState(second.t.state()), before);
    ASSERT_TRUE(second.t.form().session().computerWaiting());
    const std::optional<Move> due = second.t.form().session().computerActWaiting();
    ASSERT_TRUE(due);
    // The waiting act is read first and its command then compared with the one played, so the
    // resumed computer must do exactly what was due.
    EXPECT_EQ(second.t.playComputerAct(scriptCommand(*due)), scriptCommand(*due));
    EXPECT_EQ(second.t.state().hod, 1) << "the computer acted, and it is hero 1's turn again";
    // Its act is in the record that goes on, which replays to the same game.
    const std::optional<GameState> replayed = playRecord(readFile(recordPath(folder.path(), 0)));
    ASSERT_TRUE(replayed);
    EXPECT_EQ(dumpState(*replayed), dumpState(second.t.state()));
}

TEST(QtGameRecords, OnlyTheNewestRecordOfAGameUnderWayIsOffered) {
    InFolder here({"mag.bmp", "Var.bmp"});
    // Ends on the nicknames screen: a game has begun and nothing has closed or finished it.
    const std::string underWay = "pace script\nclick Newgame\nclick gold300\n";
    struct Case {
        const char* name;
        std::vector<std::string> records;  // oldest first
        bool lockedNewest;
        bool offered;
    };
    const Case cases[] = {
        {"under way", {underWay}, false, true},
        {"closed under way", {underWay + "close\n# a note\n\n"}, false, true},
        {"at the menu", {"pace script\nclick Button3\n"}, false, false},
        {"abandoned for a newer game", {underWay, "pace script\n"}, false, false},
        {"still being written", {underWay}, true, false},
        {"faulty", {underWay + "click Golova\n"}, false, false},
        {"none", {}, false, false},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        for (size_t i = 0; i < c.records.size(); ++i) {
            // The index becomes the last digit of the seconds, so later records get later names:
            // 134500, then 134501. This holds for up to ten records a case.
            writeFile(folder.path() + "/game-20261216-13450" + std::to_string(i) + "-000.txt",
                      "# dolmir 1.02, a game recorded\n" + c.records[i]);
        }
        // Declared outside the `if` so that the lock is still held during the search below and let
        // go at the end of each round.
        std::optional<HeldLock> lock;
        if (c.lockedNewest)
            lock.emplace(recordPath(folder.path(), c.records.size() - 1));
        const std::optional<UnfinishedGame> found = findUnfinishedGame(folder.path());
        EXPECT_EQ(found.has_value(), c.offered) << c.name;
        if (found) {
            EXPECT_EQ(found->state.screen, Screen::Nicknames) << c.name;
            // The header, the close, the note and the blank line must all be gone, so "closed
            // under way" gives the same script as "under way".
            EXPECT_EQ(found->script, underWay) << c.name << ": the moves without the close";
        }
    }
}

}  // namespace
}  // namespace dolmir
