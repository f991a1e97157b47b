// old_records_test.cpp: a new game removes old records: only its own, never one in use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <random>

#include "qt/record_files.h"
#include "qtwindow/record_names.h"
#include "qtwindow/records.h"

namespace dolmir {
namespace {

// The tests hand this to startRecord as the head of a new record; a later test reads the file back
// and expects it ahead of whatever the game streams.
const std::string kFirstLine = "# dolmir, a game recorded\n";

// A records folder with `count` records of earlier games, a second apart from second 0 on.
class RecordsFolder {
  public:
    explicit RecordsFolder(int count) {
        // These files lack kFirstLine, yet the tests below expect them to be removed like any
        // other record, so the opening line is not what marks a file as a record. Nothing locks
        // them either, unless a test does so itself.
        for (int i = 0; i < count; ++i) writeFile(path(i), "click Newgame\n");
    }
    const std::string& folder() const { return folder_; }
    // The second may be negative, which gives a name older than every record the constructor
    // wrote.
    std::string path(int second) const { return folder_ + "/" + recordName(gameStart(second)); }
    // The names of the records from `first` to `last` seconds, in order.
    static std::vector<std::string> names(int first, int last) {
        // Both ends are included, and a first above the last gives an empty list, which the case
        // with no old records left relies on.
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) out.push_back(recordName(gameStart(i)));
        return out;
    }

  private:
    // Must stay declared before folder_, whose initializer reads its path: members are built in
    // the order of declaration.
    TestFolder dir_;
    std::string folder_ = dir_.path();
};

TEST(QtRecordNames, OnlyTheNamesTheGameMakesAreRecords) {
    EXPECT_EQ(recordName(gameStart()), "game-20261216-134501-123.txt");
    EXPECT_EQ(recordName(gameStart(), 2), "game-20261216-134501-123-2.txt");
    // The number after the milliseconds runs from 2 to 99 without a leading zero, since the first
    // game of a millisecond carries none. The hero part is two non-empty names, each after an
    // underscore, so a lone name, a third one, or a dot or blank inside one makes the file
    // foreign.
    const std::pair<const char*, bool> names[] = {
        {"game-20261216-134501-123.txt", true},
        {"game-20261216-134501-123-2.txt", true},
        {"game-20261216-134501-123-99.txt", true},
        {"GAME-20261216-134501-123.txt", false},
        {"game-20261216-134501-123.TXT", false},
        {"GAME-NOTES.TXT", false},
        {"game-0-my-best-game.txt", false},
        {"game-zzz.txt", false},
        {"game-20261216-134501-12.txt", false},
        {"game-20261216-134501-1234.txt", false},
        {"game-2026121x-134501-123.txt", false},
        {"game-20261216_134501-123.txt", false},
        {"game-20261216-134501-123.txt~", false},
        {"game-20261216-134501-123-.txt", false},
        {"game-20261216-134501-123-1.txt", false},
        {"game-20261216-134501-123-02.txt", false},
        {"game-20261216-134501-123-100.txt", false},
        {"game-20261216-134501-123-2x.txt", false},
        {"game-20261216-134501-123_Варвар_Маг.txt", true},
        {"game-20261216-134501-123-2_a-b_c.txt", true},
        {"game-20261216-134501-123_a.b_c.txt", false},
        {"game-20261216-134501-123_a_b_c.txt", false},
        {"game-20261216-134501-123_a b_c.txt", false},
        {"game-20261216-134501-123_ab.txt", false},
        {"game-20261216-134501-123__b.txt", false},
    };
    for (const auto& [name, isRecord] : names)
        EXPECT_EQ(recordOrder(name).has_value(), isRecord) << name;
    // Games begun in the same millisecond come after the first of them, in the order begun.
    const std::string byTime[] = {recordName(gameStart(0)), recordName(gameStart(0), 2),
                                  recordName(gameStart(0), 10), recordName(gameStart(1))};
    // The order has to come from the parsed parts, not from the text: as text "-10" sorts before
    // "-2", and "-2.txt" even before ".txt", because a dash precedes a dot.
    for (size_t i = 1; i < std::size(byTime); ++i)
        EXPECT_LT(*recordOrder(byTime[i - 1]), *recordOrder(byTime[i])) << byTime[i];
}

TEST(QtRecordNames, ANicknameInARecordsNameIsItsLettersAndDigits) {
    // A run of other characters becomes one dash, dropped at either end, and a nickname with
    // nothing left becomes a single dash, so the hero part is never empty. The limit is 24
    // characters, not bytes: 41 letters are cut to 24, while "Ратибор-Смелый", 14 characters in 27
    // bytes, stays whole.
    const std::pair<std::string, std::string> names[] = {
        {"Ратибор Смелый", "Ратибор-Смелый"},
        {"../../etc/passwd", "etc-passwd"},
        {"", "-"},
        {" \t ", "-"},
        {"a\nb\x7f", "a-b"},
        {"x" + std::string(40, 'y'), "x" + std::string(23, 'y')},
        {"\xF0\x9F\x98\x80 Ли", "Ли"},
        {"\xF0\x9D\x90\x80", "\xF0\x9D\x90\x80"},  // a letter outside the first plane
    };
    for (const auto& [nickname, inName] : names)
        EXPECT_EQ(nicknameForName(nickname), inName) << nickname;
    // The slash would otherwise split the name into a folder and a file. The last check ties the
    // two functions together: a name made with heroes must still be recognised as a record, or
    // such files would never be counted for removal.
    const std::array<std::string, 2> heroes = {"Варвар", "Маг/2"};
    EXPECT_EQ(recordName(gameStart(), 2, &heroes), "game-20261216-134501-123-2_Варвар_Маг-2.txt");
    EXPECT_TRUE(recordOrder(recordName(gameStart(), 2, &heroes)));
}

TEST(QtOldRecords, TheFolderKeepsTheLastRecordsWithTheNewOne) {
    struct Case {
        int old;
        std::optional<int> keep;  // none: as many as the game keeps
        int oldLeft;
    };
    // The limit includes the new record: 5 old ones with keep 3 leave 2 old and the new one, and
    // keep 1 leaves the new one alone. The rows around kRecordsKept test the boundary, where one
    // record fewer means nothing is removed.
    const Case cases[] = {
        {0, std::nullopt, 0},
        {kRecordsKept - 1, std::nullopt, kRecordsKept - 1},
        {kRecordsKept, std::nullopt, kRecordsKept - 1},
        {kRecordsKept + 5, std::nullopt, kRecordsKept - 1},
        {5, 3, 2},
        {5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.old << " old records, keep "
                                        << (c.keep ? std::to_string(*c.keep) : "as the game does"));
        RecordsFolder records(c.old);
        const QDateTime now = gameStart(1000);
        {
            // The started record goes out of scope with this block, so the folder is listed after
            // the game has let go of its file.
            const StartedRecord started =
                c.keep ? startRecord(records.folder(), now, kFirstLine, *c.keep)
                       : startRecord(records.folder(), now, kFirstLine);
            ASSERT_TRUE(started.file) << started.error;
        }
        // The survivors must be the newest: 5 old with 2 left gives seconds 3 and 4. With none
        // left the range runs from old to old - 1 and is empty.
        std::vector<std::string> left = RecordsFolder::names(c.old - c.oldLeft, c.old - 1);
        left.push_back(recordName(now));
        EXPECT_EQ(namesIn(records.folder()), left);
    }
}

TEST(QtOldRecords, OnlyTheGamesOwnRecordsAreCountedOrRemoved) {
    RecordsFolder records(kRecordsKept + 5);
    const TestFolder elsewhere;
    // The file lies outside the records folder and is reached only through the link made below, so
    // reading it at the end shows whether removal followed the link.
    const std::string target = elsewhere.path() + "/best.txt";
    writeFile(target, "my best game");
    std::vector<std::string> foreign = {"GAME-NOTES.TXT", "game-0-my-best-game.txt", "game-zzz.txt",
                                        "notes.txt", "game-20261216-134501-123.txt.bak"};
    for (const std::string& name : foreign) writeFile(records.folder() + "/" + name, "mine");
    // Named as the oldest records are, but no files the game wrote.
    ASSERT_EQ(::symlink(target.c_str(), records.path(-100).c_str()), 0);
    // A folder with a record's name. It and the link are dated before second 0, so they would be
    // the first to go if the name alone decided, and if they were counted they would take places
    // from real records.
    ASSERT_EQ(::mkdir(records.path(-99).c_str(), 0700), 0);
    foreign.push_back(recordName(gameStart(-100)));
    foreign.push_back(recordName(gameStart(-99)));

    ASSERT_TRUE(startRecord(records.folder(), gameStart(1000), kFirstLine).file);

    // Of seconds 0 to kRecordsKept + 4, the six oldest go; the kRecordsKept - 1 left and the new
    // record fill the limit exactly.
    std::vector<std::string> expected = RecordsFolder::names(6, kRecordsKept + 4);
    expected.push_back(recordName(gameStart(1000)));
    expected.insert(expected.end(), foreign.begin(), foreign.end());
    // The foreign names fall before, among and after the records, so the joined list needs sorting
    // to match the listing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(records.folder()), expected);
    EXPECT_EQ(readFile(target), "my best game");
}

TEST(QtOldRecords, ARecordInUseStaysHoweverOld) {
    RecordsFolder records(kRecordsKept + 5);
    // Both locks have to live until the folder is checked; they stand for games still running on
    // those records.
    const HeldLock first(records.path(0)), fourth(records.path(3));
    // Without the locks really taken, the records would be ordinary old ones and the test would
    // say nothing about use.
    ASSERT_TRUE(first.held() && fourth.held());

    ASSERT_TRUE(startRecord(records.folder(), gameStart(1000), kFirstLine).file);

    // Seconds 0 to 5 are past the limit, but only 1, 2, 4 and 5 go. No newer record is removed in
    // place of the two locked ones, so the folder ends with kRecordsKept + 2 records.
    std::vector<std::string> expected = {recordName(gameStart(0)), recordName(gameStart(3))};
    for (const std::string& name : RecordsFolder::names(6, kRecordsKept + 4))
        expected.push_back(name);
    expected.push_back(recordName(gameStart(1000)));
    EXPECT_EQ(namesIn(records.folder()), expected);
}

TEST(QtOldRecords, AGameLeftOpenWhileLaterGamesComeAndGoKeepsItsRecord) {
    RecordsFolder records(0);
    // Here the game's own open record protects itself, with no lock taken by the test. It must
    // stay in scope through the loop, while each later game's record is released at the end of its
    // own statement.
    const StartedRecord open = startRecord(records.folder(), gameStart(0), kFirstLine);
    ASSERT_TRUE(open.file) << open.error;
    for (int later = 1; later <= kRecordsKept + 5; ++later)
        ASSERT_TRUE(startRecord(records.folder(), gameStart(later), kFirstLine).file) << later;

    // Reading back by path matters: on Unix a removed file still accepts writes through an open
    // stream, so a successful write alone would not show that the record is still in the folder.
    // The flush makes the line visible to that read.
    open.file->stream() << "click Newgame\n" << std::flush;
    EXPECT_EQ(readFile(open.file->path()), kFirstLine + "click Newgame\n");
    // The last game, at second kRecordsKept + 5, leaves itself and the kRecordsKept - 1 before it,
    // so seconds 6 onward remain. The open record comes on top of the limit.
    std::vector<std::string> expected = RecordsFolder::names(6, kRecordsKept + 5);
    expected.insert(expected.begin(), recordName(gameStart(0)));
    EXPECT_EQ(namesIn(records.folder()), expected);
}

}  // namespace
}  // namespace dolmir

namespace dolmir {
namespace {

// Seeded rounds of games starting among a folder's foreign files, links and locked records in a
// random mix: the foreign things are never touched, a locked record never goes, and of the
// game's own unlocked records only the newest are kept.
TEST(QtOldRecords, RandomFoldersOfForeignFilesAndRecordsInUse) {
    // Near misses of a record's name: a capital letter, an added ending, the number 1, a time of
    // four digits. The last is not valid UTF-8, so its bytes must come through the listing
    // unchanged to be found again.
    const std::vector<std::string> foreign = {"GAME-NOTES.TXT",
                                              "game-0-my-best-game.txt",
                                              "game-zzz.txt",
                                              "Game-20261216-134501-123.txt",
                                              "game-20261216-134501-123.txt.bak",
                                              "game-20261216-134501-123-1.txt",
                                              "notes.txt",
                                              "game-20261216-1345-123.txt",
                                              "game-\xff\xfe.txt"};
    // The fixed seed gives the same folders on each run, so the round number in a failure is
    // enough to repeat it. Adding or moving a draw changes every round after it.
    std::mt19937 rng(20261216);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TestFolder dir;
        const std::string& folder = dir.path();
        std::vector<std::string> kept;  // what must be there after every game
        for (const std::string& name : foreign) {
            if (rng() % 2 == 0) {
                writeFile(folder + "/" + name, "mine\n");
                kept.push_back(name);
            }
        }
        // A link named as a record, to a file outside that must stay too.
        TestFolder outside;
        writeFile(outside.path() + "/target", "keep me\n");
        // Seconds -1000 to -1029 are older than any record made below, so the link would be first
        // in line for removal if it counted as one.
        const std::string link = recordName(gameStart(-1000 - round));
        ASSERT_EQ(::symlink((outside.path() + "/target").c_str(), (folder + "/" + link).c_str()),
                  0);
        kept.push_back(link);
        // Old records, some of them still being written by games left open.
        std::vector<std::unique_ptr<HeldLock>> open;
        const int old = static_cast<int>(rng() % 30);
        // Up to 29 records from second -500 on, all older than the games started below. About one
        // in six is locked and must therefore survive whatever the limit is.
        for (int i = 0; i < old; ++i) {
            const std::string name = recordName(gameStart(-500 + i));
            writeFile(folder + "/" + name, "click Newgame\n");
            if (rng() % 6 == 0) {
                open.push_back(std::make_unique<HeldLock>(folder + "/" + name));
                kept.push_back(name);
            }
        }
        // From 1 to 25, so the limit is sometimes smaller than the five games started next; those
        // must all stay even then, because they are open.
        const int keep = 1 + static_cast<int>(rng() % 25);
        std::vector<std::unique_ptr<RecordFile>> games;
        for (int g = 0; g < 5; ++g) {
            StartedRecord started = startRecord(folder, gameStart(g), kFirstLine, keep);
            ASSERT_NE(started.file, nullptr) << started.error;
            // Moving the file out keeps the record open after started is gone, until the round
            // ends.
            games.push_back(std::move(started.file));  // each game stays open
            kept.push_back(recordName(gameStart(g)));
        }
        const std::vector<std::string> now = namesIn(folder);
        // Only presence is checked, since unlocked old records may remain as well; the loop
        // further down bounds those.
        for (const std::string& name : kept)
            ASSERT_TRUE(std::count(now.begin(), now.end(), name)) << name;
        EXPECT_EQ(readFile(outside.path() + "/target"), "keep me\n");
        // Each of the game's own records left that no game holds is among the newest `keep`.
        std::vector<std::pair<std::pair<std::string, int>, std::string>> own;
        for (const std::string& name : now) {
            // The link's name parses as a record's, so it has to be left out by name, or it would
            // be judged as an old record that should have gone.
            if (const auto order = recordOrder(name); order && name != link)
                own.push_back({*order, name});
        }
        std::sort(own.begin(), own.end());
        for (size_t i = 0; i < own.size(); ++i) {
            const std::string& name = own[i].second;
            if (!std::count(kept.begin(), kept.end(), name)) {
                // The left side is the number of records newer than this one, held ones included.
                // With 10 records and keep 7, index 3 has 6 newer and may stay, while index 2 has
                // 7 and should have been removed.
                ASSERT_LT(own.size() - 1 - i, static_cast<size_t>(keep)) << name;
            }
        }
    }
}

}  // namespace
}  // namespace dolmir
