// record_file_test.cpp: each game's record is a new file it holds locked, or an error saying why.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <functional>

#include "qt/record_files.h"
#include "qtwindow/fd_stream.h"
#include "qtwindow/record_names.h"
#include "qtwindow/records.h"

namespace dolmir {
namespace {

const std::string kFirstLine = "# dolmir, a game recorded\n";

TEST(QtRecordFile, TheFirstLineIsOnTheDiskBeforeAnyMove) {
    const TestFolder dir;
    const std::string& folder = dir.path();
    const StartedRecord record = startRecord(folder, gameStart(), kFirstLine);
    ASSERT_TRUE(record.file) << record.error;
    EXPECT_EQ(record.file->path(), folder + "/game-20261216-134501-123.txt");
    EXPECT_EQ(readFile(record.file->path()), kFirstLine);
}

TEST(QtRecordFile, GamesBegunInTheSameMillisecondWriteFilesOfTheirOwn) {
    const TestFolder dir;
    const std::string& folder = dir.path();
    std::vector<StartedRecord> games;
    for (int g = 1; g <= 3; ++g) {
        games.push_back(startRecord(folder, gameStart(), "# game " + std::to_string(g) + "\n"));
        ASSERT_TRUE(games.back().file) << games.back().error;
        EXPECT_EQ(games.back().file->path(), folder + "/" + recordName(gameStart(), g));
    }
    for (int move = 0; move < 2; ++move) {
        for (size_t g = 0; g < games.size(); ++g)
            games[g].file->stream() << "click Button" << g + 1 << "\n" << std::flush;
    }
    for (size_t g = 0; g < games.size(); ++g) {
        const std::string n = std::to_string(g + 1);
        EXPECT_EQ(readFile(games[g].file->path()),
                  "# game " + n + "\nclick Button" + n + "\nclick Button" + n + "\n");
    }
    games.clear();
    // The later copies are records like any other, counted and removed as they grow old.
    ASSERT_TRUE(startRecord(folder, gameStart(1), kFirstLine, 2).file);
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{recordName(gameStart(), 3), recordName(gameStart(1))}));
}

TEST(QtRecordFile, ALinkUnderTheNewRecordsNameIsNotFollowed) {
    const TestFolder dir, elsewhere;
    const std::string& folder = dir.path();
    const std::string victim = elsewhere.path() + "/notes.txt";
    const std::string unmade = elsewhere.path() + "/unmade.txt";
    writeFile(victim, "mine");
    ASSERT_EQ(::symlink(victim.c_str(), (folder + "/" + recordName(gameStart())).c_str()), 0);
    ASSERT_EQ(::symlink(unmade.c_str(), (folder + "/" + recordName(gameStart(), 2)).c_str()), 0);

    const StartedRecord record = startRecord(folder, gameStart(), kFirstLine);
    ASSERT_TRUE(record.file) << record.error;
    EXPECT_EQ(record.file->path(), folder + "/" + recordName(gameStart(), 3));
    EXPECT_EQ(readFile(victim), "mine");
    EXPECT_NE(::access(unmade.c_str(), F_OK), 0);
}

TEST(QtRecordFile, TheGameWritesThroughTheLockItHoldsUntilItEnds) {
    const TestFolder dir;
    StartedRecord record = startRecord(dir.path(), gameStart(), kFirstLine);
    ASSERT_TRUE(record.file) << record.error;
    const std::string path = record.file->path();
    EXPECT_FALSE(HeldLock(path).held());

    // Each flush is on the disk at once, after what came before: a record is only appended to,
    // and a writer that tries to go back is refused.
    std::ostream& out = record.file->stream();
    out << "click Button1\n" << std::flush;
    EXPECT_EQ(readFile(path), kFirstLine + "click Button1\n");
    out << "rolls 4 17\ncomputer click B7\n" << std::flush;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(readFile(path), kFirstLine + "click Button1\nrolls 4 17\ncomputer click B7\n");
    out.seekp(0);
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(readFile(path), kFirstLine + "click Button1\nrolls 4 17\ncomputer click B7\n");
    EXPECT_FALSE(HeldLock(path).held());

    record.file.reset();
    EXPECT_TRUE(HeldLock(path).held());
}

TEST(QtRecordFile, AWriteThatFailsMakesTheStreamBad) {
    const std::pair<const char*, std::string> writes[] = {
        {"a line, flushed", "click Button1\n"},
        {"more than the buffer holds", std::string(10'000, 'x')},
    };
    for (const auto& [what, text] : writes) {
        FdStreamBuf full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
        std::ostream out(&full);
        out << text << std::flush;
        EXPECT_TRUE(out.bad()) << what;
        EXPECT_EQ(full.error(), ENOSPC) << what;
    }
}

// Starts a record in a child process, after `limit` has narrowed what the child may do, and
// gives back what it said: its error, or "started".
std::string startedInChild(const std::string& folder, void (*limit)()) {
    int said[2];
    if (::pipe(said) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[0]);
        limit();
        const StartedRecord record = startRecord(folder, gameStart(), kFirstLine);
        const std::string text = record.file ? "started" : record.error;
        const bool written = ::write(said[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(said[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; (n = ::read(said[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    ::close(said[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

void asIs() {}

// Root writes in any folder, so the child gives its rights up first.
void asAnotherUser() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        ::_exit(2);
    }
}

// As on a full disk, though not a byte of the test's disk is used up.
void withNoRoomForAByte() {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit size;
    ::getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &size);
}

TEST(QtRecordFile, ARecordThatCannotBeStartedSaysWhereAndWhy) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& root)> folder;  // made ready for the case
        void (*limit)();
        std::string at;  // the file or folder named, under the root
        std::string reason;
    };
    const std::string record = "/records/" + recordName(gameStart());
    // A path is named as its bytes are, whatever they would mean as markup or as UTF-8.
    const std::string oddName = "/<b>\xff&amp;";
    const Case cases[] = {
        {"a file in the way of the folder",
         [&](const std::string& root) {
             writeFile(root + oddName, "notes");
             return root + oddName + "/records";
         },
         asIs, oddName, "это не папка"},
        {"a folder that cannot be written in",
         [](const std::string& root) {
             ::chmod(root.c_str(), 0755);
             ::mkdir((root + "/records").c_str(), 0555);
             return root + "/records";
         },
         asAnotherUser, record, "нет прав на запись"},
        {"no room for the first line",
         [](const std::string& root) {
             ::mkdir((root + "/records").c_str(), 0700);
             return root + "/records";
         },
         withNoRoomForAByte, record, "превышен допустимый размер файла"},
    };
    for (const Case& c : cases) {
        const TestFolder dir;
        const std::string& root = dir.path();
        const std::string folder = c.folder(root);
        EXPECT_EQ(startedInChild(folder, c.limit),
                  "Игра не записывается: " + root + c.at + ": " + c.reason)
            << c.what;
        EXPECT_TRUE(namesIn(folder).empty()) << c.what << ": a file was left behind";
    }
}

}  // namespace
}  // namespace dolmir
