// lan_finder_test.cpp: the announcement of a game on the local network, read as a stranger's,
// the list of games heard lately, and an announcement heard through a real socket.
#include "net/lan_finder.h"

#include <gtest/gtest.h>

#include <QTest>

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

}  // namespace
}  // namespace dolmir::net
