// endings_test.cpp: a driver whose game with the other side ends before its battle does (the
// other side left, cheated, found this side cheating, is of another version, plays another
// game) ends with status 2 and one line naming it, wherever its script was: at the hello,
// between commands, in a meeting, in the closing meeting; a meeting both came to is kept.
#include <gtest/gtest.h>

#include <functional>

#include "moves/seats.h"
#include "net/rules_hash.h"
#include "net/tcp_duel.h"
#include "two_drivers/driver_process.h"
#include "two_drivers/hand_peer.h"

namespace dolmir {
namespace {

using testing::HandPeer;
using testing::helloOf;

// What the side played by hand waits for before its messages go.
enum class Cue {
    None,
    Printed,     // the driver has printed the case's line: it waits for its script's next one
    AskOfGuest,  // a host by hand: the guest driver asks for a meeting
    AtOfHost,    // a guest by hand asks for a meeting: the host driver answers and waits
};

struct EndingCase {
    const char* name;
    Seat driver;  // the side the driver plays; the other is played by hand
    std::vector<std::string> script;
    bool scriptEnds;  // the script is closed after its lines
    Cue cue;
    std::string printed;                 // for Cue::Printed
    std::vector<net::Message> messages;  // the hand's, once its cue came
    std::optional<net::Hello> hello;     // the hand's first message, when not its own hello
    std::optional<net::Message> first;   // ... or this one instead of a hello
    int status;
    std::string error;
    std::string alone;  // the hot-seat script whose prints are the driver's
};

net::Hello otherVersion(int seat) {
    net::Hello h = helloOf(seat, seat == 1 ? QByteArray("0123456789abcdef") : QByteArray());
    h.version = net::kProtocolVersion + 1;
    return h;
}

std::vector<EndingCase> cases() {
    const std::string versions = net::mismatchText(net::kProtocolVersion, net::gameBuild(),
                                                   net::kProtocolVersion + 1, net::gameBuild());
    const std::vector<std::string> newGame{"click Newgame", "get howmany"};
    return {
        {"HostOfAnotherVersion",
         Seat::Guest,
         {},
         false,
         Cue::None,
         {},
         {},
         otherVersion(1),
         {},
         2,
         "line 0: the other side plays another version: " + versions + "\n",
         ""},
        {"HostBusy",
         Seat::Guest,
         {},
         false,
         Cue::None,
         {},
         {},
         {},
         net::Goodbye{net::Bye::Busy},
         2,
         "line 0: the host plays another game\n",
         ""},
        {"GuestLeavesBetweenCommands",
         Seat::Host,
         newGame,
         false,
         Cue::Printed,
         "howmany\t",
         {net::Goodbye{net::Bye::Left}},
         {},
         {},
         2,
         "line 2: the other side left\n",
         "click Newgame\nget howmany\n"},
        {"GuestFindsCheatingBetweenCommands",
         Seat::Host,
         newGame,
         false,
         Cue::Printed,
         "howmany\t",
         {net::Goodbye{net::Bye::Cheating}},
         {},
         {},
         2,
         "line 2: the other side found this side cheating\n",
         "click Newgame\nget howmany\n"},
        // A guest that cheats before it has played may have been a stranger, and is let go;
        // one that has played ends the game.
        {"GuestCheatsBetweenCommands",
         Seat::Host,
         {"click Newgame", "click gold200", "get howmany"},
         false,
         Cue::Printed,
         "howmany\t",
         {net::Propose{1, 2, Move{Act::Name, Hero::two(), 0, "Борис"}}, net::SyncDone{1}},
         {},
         {},
         2,
         "line 3: the other side cheated: a meeting in the wrong order\n",
         "click Newgame\nclick gold200\ntype EditName2 Борис\nget howmany\n"},
        {"GuestOfAnotherVersionInAMeeting",
         Seat::Host,
         {"click Newgame", "sync", "get howmany"},
         false,
         Cue::AtOfHost,
         {},
         {net::Goodbye{net::Bye::Mismatch}},
         {},
         {},
         2,
         "line 2: the other side plays another version\n",
         "click Newgame\n"},
        {"GuestLeavesInTheClosingMeeting",
         Seat::Host,
         {"click Newgame"},
         true,
         Cue::AtOfHost,
         {},
         {net::Goodbye{net::Bye::Left}},
         {},
         {},
         2,
         "line 1: the other side left\n",
         "click Newgame\n"},
        {"GuestLeavesOnceTheClosingMeetingIsKept",
         Seat::Host,
         {"click Newgame"},
         true,
         Cue::AtOfHost,
         {},
         {net::SyncDone{1}, net::Goodbye{net::Bye::Left}},
         {},
         {},
         0,
         "",
         "click Newgame\n"},
        {"HostLeavesBetweenCommands",
         Seat::Guest,
         {"get howmany"},
         false,
         Cue::Printed,
         "howmany\t",
         {net::Goodbye{net::Bye::Left}},
         {},
         {},
         2,
         "line 1: the other side left\n",
         "get howmany\n"},
        {"HostFindsCheatingInAMeeting",
         Seat::Guest,
         {"sync", "get howmany"},
         false,
         Cue::AskOfGuest,
         {},
         {net::Goodbye{net::Bye::Cheating}},
         {},
         {},
         2,
         "line 1: the other side found this side cheating\n",
         ""},
        {"HostCheatsInTheClosingMeeting",
         Seat::Guest,
         {"get howmany"},
         true,
         Cue::AskOfGuest,
         {},
         {net::SyncAt{2, 0}},
         {},
         {},
         2,
         "line 1: the other side cheated: a meeting in the wrong order\n",
         "get howmany\n"},
        {"HostBusyInTheClosingMeeting",
         Seat::Guest,
         {"get howmany"},
         true,
         Cue::AskOfGuest,
         {},
         {net::Goodbye{net::Bye::Busy}},
         {},
         {},
         2,
         "line 1: the host plays another game\n",
         "get howmany\n"},
    };
}

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, EndTheDriverWithStatusTwoAndOneLine) {
    const EndingCase& c = GetParam();
    HandPeer hand;
    std::optional<DriverProcess> driver;
    const int seat = c.driver == Seat::Host ? 2 : 1;
    const auto firstWords = [&] {
        if (c.first)
            hand.say(*c.first);
        else
            hand.say(
                c.hello ? *c.hello
                        : helloOf(seat, seat == 1 ? QByteArray("0123456789abcdef") : QByteArray()));
    };
    if (c.driver == Seat::Host) {
        driver.emplace(QStringList{"--host", "0"});
        const std::string listening = driver->waitFor("listening\t");
        ASSERT_FALSE(listening.empty()) << driver->errors();
        ASSERT_TRUE(hand.peer.call(static_cast<quint16>(std::stoi(listening.substr(10)))));
        firstWords();
    } else {
        const quint16 port = hand.listen();
        driver.emplace(QStringList{"--join", QString("127.0.0.1:%1").arg(port)});
        ASSERT_TRUE(hand.takeCall()) << driver->errors();
        firstWords();
    }
    for (const std::string& line : c.script) driver->send(line);
    if (c.scriptEnds)
        driver->endScript();
    switch (c.cue) {
        case Cue::None:
            break;
        case Cue::Printed:
            ASSERT_FALSE(driver->waitFor(c.printed).empty()) << driver->errors();
            break;
        case Cue::AskOfGuest:
            ASSERT_TRUE(hand.until<net::SyncAsk>()) << driver->errors();
            break;
        case Cue::AtOfHost:
            hand.say(net::SyncAsk{1});
            ASSERT_TRUE(hand.until<net::SyncAt>()) << driver->errors();
            break;
    }
    for (const net::Message& m : c.messages) hand.say(m);
    // The script is left open where the case does not close it: the driver ends by itself.
    EXPECT_EQ(driver->finish(20'000), c.status);
    EXPECT_EQ(driver->errors(), c.error);
    EXPECT_EQ(ownLines(driver->lines()), playedAlone(c.alone));
}

INSTANTIATE_TEST_SUITE_P(OfAGame, Endings, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dolmir
