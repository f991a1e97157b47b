// lan_finder_test.cpp: the announcement of a game on the local network, read as a stranger's,
// the list of games heard lately, and announcements heard through real sockets, a flood of
// strangers' among them.
#include "net/lan_finder.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>
#include <memory>

namespace dolmir::net {
namespace {

TEST(LanFinder, AnAnnouncementReadsBackAndNothingMalformedIsTaken) {
    const auto back = readAnnouncement(announcement(41900, "pc-1.home"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->port, 41900);
    EXPECT_EQ(back->name, "pc-1.home");
    // The name is cut to a few plain letters before it is sent; one with none is the game's.
    EXPECT_EQ(plainName("<b>Ваня's PC</b> and more"), "bsPCbandmore");
    EXPECT_EQ(readAnnouncement(announcement(7, "<b>Ваня's PC</b> and more"))->name, "bsPCbandmore");
    EXPECT_EQ(readAnnouncement(announcement(7, "Ваня"))->name, "dolmir");
    const char* refused[] = {
        "",
        "dolmir-lan 1 ",
        "dolmir-lan 2 41900 pc",
        "dolmir-lan 1 41900",
        "dolmir-lan 1 41900 ",
        "dolmir-lan 1 0 pc",
        "dolmir-lan 1 065 pc",
        "dolmir-lan 1 65536 pc",
        "dolmir-lan 1 4190x pc",
        "dolmir-lan 1 41900 two words",
        "dolmir-lan 1 41900 <script>",
        "dolmir-lan 1 41900 abcdefghijklmnopq",  // 17 letters
        "DOLMIR-LAN 1 41900 pc",
    };
    for (const char* text : refused) EXPECT_FALSE(readAnnouncement(text)) << '"' << text << '"';
    EXPECT_FALSE(readAnnouncement(QByteArray("dolmir-lan 1 41900 pc\0x", 24)));
    EXPECT_FALSE(readAnnouncement("dolmir-lan 1 41900 " + QByteArray(100, 'a')));
}

TEST(LanFinder, GamesAreListedOnceAndForgottenAfterFiveSilentSeconds) {
    LanGames games;
    const QHostAddress a("192.168.1.5"), b("fe80::2");
    EXPECT_TRUE(games.heard(announcement(41900, "one"), a, 0));
    EXPECT_FALSE(games.heard(announcement(41900, "one"), a, 900)) << "heard again: no change";
    EXPECT_TRUE(games.heard(announcement(41901, "two"), b, 1000));
    EXPECT_FALSE(games.heard("noise", a, 1000));
    EXPECT_EQ(games.lines(), "one — 192.168.1.5:41900\ntwo — [fe80::2]:41901\n");
    EXPECT_FALSE(games.forget(5900));
    EXPECT_TRUE(games.forget(5901)) << "the first, silent since 900 ms";
    ASSERT_EQ(games.games().size(), 1u);
    EXPECT_EQ(games.games()[0].joinAddress(), "[fe80::2]:41901");
    // A flood of strangers fills the list no further than its bound.
    for (int i = 0; i < 100; ++i)
        games.heard(announcement(static_cast<std::uint16_t>(1000 + i), "x"), a, 2000);
    EXPECT_EQ(games.games().size(), LanGames::kMaxGames);
}

TEST(LanFinder, AnAnnouncedGameIsHeardAndForgottenOnceSilent) {
    std::string heard;
    LanListener listener(0, [&heard](const LanGames& g) { heard = g.lines(); });
    ASSERT_TRUE(listener.listening());
    {
        LanAnnouncer announcer(41900, "host", listener.port(), QHostAddress::LocalHost);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, 3000));
        EXPECT_EQ(heard, "host — 127.0.0.1:41900\n");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.empty(); }, 8000));
}

// The list's lines, one a vector's element.
std::vector<std::string> linesOf(const LanGames& games) {
    std::vector<std::string> out;
    for (const FoundGame& g : games.games()) out.push_back(g.line());
    return out;
}

TEST(LanFinder, GamesWhoseHostsAnsweredComeFirstAndAFloodNeverPushesThemOut) {
    LanGames games;
    const QHostAddress a("192.168.1.5"), b("192.168.1.6"), c("192.168.1.7");
    games.heard(announcement(41900, "one"), a, 0);
    games.heard(announcement(41900, "two"), b, 0);
    games.heard(announcement(41900, "three"), c, 0);
    EXPECT_TRUE(games.answered(c, 41900));
    EXPECT_FALSE(games.answered(c, 41900)) << "answered already";
    EXPECT_FALSE(games.answered(c, 41901)) << "never heard";
    EXPECT_EQ(games.lines(),
              "three — 192.168.1.7:41900\none — 192.168.1.5:41900\ntwo — 192.168.1.6:41900\n");
    EXPECT_TRUE(games.answered(QHostAddress("::ffff:192.168.1.5"), 41900));
    EXPECT_EQ(games.lines(),
              "one — 192.168.1.5:41900\nthree — 192.168.1.7:41900\ntwo — 192.168.1.6:41900\n")
        << "the games that answered in the order first heard";
    // Hundreds of strangers, many ports of one host's address and many addresses.
    for (int i = 0; i < 300; ++i)
        games.heard(announcement(static_cast<std::uint16_t>(1000 + i), "x"),
                    i % 2 ? a : QHostAddress(0x0a000000u + static_cast<quint32>(i)), 100 + i);
    ASSERT_EQ(games.games().size(), LanGames::kMaxGames);
    EXPECT_EQ(linesOf(games)[0], "one — 192.168.1.5:41900");
    EXPECT_EQ(linesOf(games)[1], "three — 192.168.1.7:41900");
    EXPECT_TRUE(std::none_of(games.games().begin(), games.games().end(), [&](const FoundGame& g) {
        return g.address == b;
    })) << "the game that never answered gave way";
    EXPECT_EQ(linesOf(games).back(), "x — 192.168.1.5:1299") << "the newest stranger is in";
    // A stranger that says a host's own address and port speaks for its one line.
    EXPECT_TRUE(games.heard(announcement(41900, "fake"), a, 500));
    EXPECT_EQ(linesOf(games)[0], "fake — 192.168.1.5:41900");
    EXPECT_EQ(games.games().size(), LanGames::kMaxGames);
}

TEST(LanFinder, AListOfAnsweredGamesTakesNoNewcomerUntilOneFallsSilent) {
    LanGames games;
    const QHostAddress a("192.168.1.5"), b("192.168.1.6");
    for (std::uint16_t i = 0; i < LanGames::kMaxGames; ++i) {
        games.heard(announcement(41900 + i, "h"), a, 0);
        games.answered(a, 41900 + i);
    }
    EXPECT_FALSE(games.heard(announcement(50000, "x"), b, 100));
    // All but the first keep announcing; the first is forgotten only once silent kForgetMs.
    for (qint64 now = 1000; now <= 6000; now += 1000) {
        for (std::uint16_t i = 1; i < LanGames::kMaxGames; ++i)
            games.heard(announcement(41900 + i, "h"), a, now);
        EXPECT_EQ(games.forget(now), now > kForgetMs) << now;
        EXPECT_EQ(games.heard(announcement(50000, "x"), b, now), now > kForgetMs) << now;
    }
    EXPECT_EQ(linesOf(games).back(), "x — 192.168.1.6:50000");
}

TEST(LanFinder, AHostNotYetAnsweredOutlastsStrangersHeardOnce) {
    // Fewer strangers a second than the list holds, each heard once: the game that gives way
    // is the one heard least lately, never the host that announces each second.
    LanGames games;
    const QHostAddress host("192.168.1.5"), stranger("10.0.0.1");
    int strangers = 0;
    for (qint64 now = 0; now < 10000; now += 40) {
        games.heard(announcement(static_cast<std::uint16_t>(1000 + strangers++), "x"), stranger,
                    now);
        if (now % 1000 == 520)
            games.heard(announcement(41900, "host"), host, now);
        games.forget(now);
        if (now > 520) {
            const auto lines = linesOf(games);
            ASSERT_NE(std::find(lines.begin(), lines.end(), "host — 192.168.1.5:41900"),
                      lines.end())
                << now;
        }
    }
}

TEST(LanFinder, AHostThatAnswersStaysListedFirstThroughAFloodOfStrangers) {
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> callers;
    QObject::connect(&host, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = host.nextPendingConnection()) callers.push_back(s);
    });
    // Ports where nothing listens: taken from the system and let go.
    std::vector<std::uint16_t> closed;
    {
        std::vector<std::unique_ptr<QTcpServer>> taken;
        for (int i = 0; i < 300; ++i) {
            taken.push_back(std::make_unique<QTcpServer>());
            ASSERT_TRUE(taken.back()->listen(QHostAddress::LocalHost));
            closed.push_back(taken.back()->serverPort());
        }
    }
    const std::string hostLine = "host — 127.0.0.1:" + std::to_string(host.serverPort()) + "\n";
    bool found = false, lost = false;
    LanListener listener(0, [&](const LanGames& g) {
        const bool first = g.lines().rfind(hostLine, 0) == 0;
        found = found || first;
        lost = lost || (found && !first);
    });
    ASSERT_TRUE(listener.listening());
    // Some eight hundred announcements a second, each port heard again now and then.
    QUdpSocket flood;
    int sent = 0;
    QTimer floodTimer;
    floodTimer.setInterval(10);
    QObject::connect(&floodTimer, &QTimer::timeout, [&] {
        for (int i = 0; i < 8; ++i, ++sent)
            flood.writeDatagram(announcement(closed[sent % closed.size()], "fake"),
                                QHostAddress::LocalHost, listener.port());
    });
    floodTimer.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return listener.games().games().size() == LanGames::kMaxGames; }, 5000))
        << "the strangers fill the list first";

    LanAnnouncer announcer(host.serverPort(), "host", listener.port(), QHostAddress::LocalHost);
    ASSERT_TRUE(QTest::qWaitFor([&] { return found; }, 8000)) << listener.games().lines();
    // Two seconds more of the flood: the host never leaves the first line.
    const int mark = sent;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent >= mark + 1600; }, 10000));
    EXPECT_FALSE(lost);
    EXPECT_EQ(listener.games().lines().rfind(hostLine, 0), 0u);
    EXPECT_EQ(listener.games().games().size(), LanGames::kMaxGames);
    floodTimer.stop();

    // The host heard no word: called once or so, and each call hung up at once.
    EXPECT_GE(callers.size(), 1u);
    EXPECT_LE(callers.size(), 2u);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(callers.begin(), callers.end(), [](QTcpSocket* s) {
                return s->state() == QAbstractSocket::UnconnectedState;
            });
        },
        3000));
    for (QTcpSocket* s : callers) EXPECT_EQ(s->readAll(), QByteArray());
}

}  // namespace
}  // namespace dolmir::net
