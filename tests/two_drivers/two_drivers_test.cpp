// two_drivers_test.cpp: two dolmir-replay processes play one game over 127.0.0.1, each from
// its own player's commands: both end in the same state with the same record, which replays
// alone; the host's prints are the hot-seat driver's for the same moves and rolls; a side that
// waits for an act that never comes, a side killed, a side whose window closes, a second guest
// and bad arguments.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "two_drivers/driver_process.h"

namespace dolmir {
namespace {

std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// The lines after the last one that begins with `marker`.
std::vector<std::string> after(const std::vector<std::string>& all, const std::string& marker) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].rfind(marker, 0) == 0)
            from = i + 1;
    }
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

class TwoDrivers : public ::testing::Test {
  protected:
    // The host waits on a free port; the guest joins it.
    void start(QStringList hostArgs = {}, QStringList guestArgs = {}) {
        host.emplace(QStringList{"--host", "0"} + hostArgs);
        const std::string listening = host->waitFor("listening\t");
        ASSERT_FALSE(listening.empty()) << host->errors();
        port = listening.substr(listening.find('\t') + 1);
        guest.emplace(QStringList{"--join", QString::fromStdString("127.0.0.1:" + port)} +
                      guestArgs);
    }
    void both(const std::string& line) {
        host->send(line);
        guest->send(line);
    }

    QTemporaryDir dir;
    std::optional<DriverProcess> host, guest;
    std::string port;
};

TEST_F(TwoDrivers, PlayAWholeGameAsTheHotSeatDriverDoes) {
    const QString hostRecord = dir.filePath("host.txt"), guestRecord = dir.filePath("guest.txt");
    start({"--record", hostRecord}, {"--record", guestRecord});
    for (const char* line : {"click Newgame", "click gold200", "type EditName1 Варвар"})
        host->send(line);
    guest->send("type EditName2 Маг");
    both("sync");
    host->send("click Savenames");
    host->send("select ChooseHero1 1");
    guest->send("select ChooseHero2 1");
    both("sync");
    host->send("click Saveclases");
    // A quick hero 1 and a strong hero 2: the battle ends in some fifty rounds.
    for (int i = 0; i < 20; ++i) {
        host->send("click LovkProkachka1");
        guest->send("click SilaProkachka2");
    }
    both("sync");
    for (const char* line : {"click KonecProkachka", "click Art3", "click KonecShop1"})
        host->send(line);
    guest->send("click Art9");
    guest->send("click KonecShop1");
    both("sync");
    // The battle, an act at a time by whoever is to act, until the main menu names a winner.
    int rounds = 0;
    std::string winner;
    for (; rounds < 1000 && winner.empty(); ++rounds) {
        host->send("get hodit");
        host->send("get Label5");
        const std::string turn = host->waitFor("hodit\t");
        const std::string label = host->waitFor("Label5\t");
        ASSERT_FALSE(turn.empty() || label.empty()) << host->errors() << guest->errors();
        winner = label.substr(std::string("Label5\t").size());
        if (!winner.empty())
            break;
        if (turn.find("Варвар") != std::string::npos)
            host->send("click Grud");
        else
            guest->send("click Grud");
        both("sync");
    }
    ASSERT_FALSE(winner.empty()) << "no winner after " << rounds << " acts";
    both("get Label5");
    both("state");
    host->endScript();
    guest->endScript();
    EXPECT_EQ(host->finish(), 0) << host->errors();
    EXPECT_EQ(guest->finish(), 0) << guest->errors();

    // The same game on both machines, and in both records.
    const auto hostState = after(host->lines(), "Label5\t");
    EXPECT_GT(hostState.size(), 50u);
    EXPECT_EQ(hostState, after(guest->lines(), "Label5\t"));
    const std::string record = readFile(hostRecord);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record, readFile(guestRecord));
    EXPECT_EQ(after(playedAlone(record + "get Label5\nstate\n"), "Label5\t"), hostState);

    // The host's own prints are the hot-seat driver's for the record's moves and rolls, with
    // the host's `get`s where it gave them: before each battle act and at the end.
    std::string alone;
    bool inBattle = false;
    const auto asked = "get hodit\nget Label5\n";
    for (const std::string& line : linesOf(record)) {
        const bool act = line.rfind("rolls ", 0) == 0 || line == "click Grud";
        if (act && !inBattle)
            alone += asked;
        inBattle = act && line.rfind("rolls ", 0) == 0;
        alone += line + "\n";
    }
    alone += asked;
    alone += "get Label5\nstate\n";
    EXPECT_EQ(ownLines(host->lines()), playedAlone(alone));
    // Each act of the other side is printed on each side, as a command of its script.
    const auto& seen = guest->lines();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "peer\ttype EditName1 Варвар"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "peer\tclick Savenames"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "peer\tselect ChooseHero1 1"), seen.end());
}

TEST_F(TwoDrivers, ACommandThatNeverBecomesThisSidesEndsTheDriverAfterThirtySeconds) {
    start();
    host->send("click Newgame");
    host->send("click gold200");
    // The host's button, on the guest's screen as soon as the names are asked for.
    guest->send("click Savenames");
    EXPECT_EQ(guest->finish(45'000), 2);
    EXPECT_EQ(guest->errors(), "line 1: the other side did not act\n");
    const auto& seen = guest->lines();
    EXPECT_EQ(seen, (std::vector<std::string>{"peer\tclick Newgame", "peer\tclick gold200"}));
}

TEST_F(TwoDrivers, ASideKilledIsLostToTheOther) {
    start();
    host->send("click Newgame");
    guest->send("sync");
    host->send("sync");
    ASSERT_FALSE(guest->waitFor("peer\tclick Newgame").empty());
    host->send("get howmany");
    ASSERT_FALSE(host->waitFor("howmany\t").empty());
    guest->kill();
    EXPECT_FALSE(host->waitFor("peer\tlost", 20'000).empty()) << host->errors();
}

TEST_F(TwoDrivers, ASideWhoseWindowClosesLeavesTheOtherWithStatusTwo) {
    start();
    host->send("click Newgame");
    both("sync");
    guest->send("close");
    EXPECT_EQ(guest->finish(), 0) << guest->errors();
    EXPECT_EQ(guest->errors(), "");
    EXPECT_EQ(guest->lines(), (std::vector<std::string>{"peer\tclick Newgame", "closed"}));
    // The host's script is still open: it ends by itself once the other side is gone.
    EXPECT_EQ(host->finish(20'000), 2);
    EXPECT_EQ(host->errors(), "line 2: the other side left\n");
}

TEST_F(TwoDrivers, ASecondGuestIsTurnedAway) {
    start();
    host->send("click Newgame");
    ASSERT_FALSE(guest->waitFor("peer\tclick Newgame").empty());
    DriverProcess second({"--join", QString::fromStdString("127.0.0.1:" + port)});
    EXPECT_EQ(second.finish(), 2);
    EXPECT_EQ(second.errors(), "line 0: the host plays another game\n");
}

TEST(TwoDriversArguments, AreCheckedBeforeAnythingIsPlayed) {
    const struct {
        QStringList arguments;
        std::string error;
    } cases[] = {
        {{"--host", "x"}, "dolmir-replay: not a port: 'x'\n"},
        {{"--host", "65536"}, "dolmir-replay: not a port: '65536'\n"},
        {{"--join", ":41900"}, "dolmir-replay: not HOST:PORT: ':41900'\n"},
        {{"--join", "here:0"}, "dolmir-replay: not HOST:PORT: 'here:0'\n"},
        {{"--join", "::1:41900"}, "dolmir-replay: not HOST:PORT: '::1:41900'\n"},
        {{"--join", "[::1"}, "dolmir-replay: not HOST:PORT: '[::1'\n"},
        {{"--host", "0", "--join", "here:1"},
         "dolmir-replay: --host and --join cannot go together\n"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setWorkingDirectory(DOLMIR_ASSETS_DIR);
        p.start(DOLMIR_REPLAY, c.arguments);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30'000));
        EXPECT_EQ(p.exitCode(), 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.readAllStandardError().toStdString(), c.error);
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), "");
    }
}

}  // namespace
}  // namespace dolmir

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
