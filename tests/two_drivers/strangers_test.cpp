// strangers_test.cpp: strangers that call the host's port while two drivers play (bytes that
// are no message, hellos of every wrong kind, a call hung up at once, many calls at once) change
// neither driver's prints nor its exit status.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <functional>
#include <memory>

#include "net/plain_peer.h"
#include "two_drivers/driver_process.h"

namespace dolmir {
namespace {

using testing::helloOf;
using testing::PlainPeer;

// What a game of two drivers printed, the port of the host's listening line left out.
struct Played {
    std::vector<std::string> host, guest;
    int hostStatus = -1, guestStatus = -1;
    std::string hostErrors, guestErrors;
};

// A stranger's calls, made while the two drivers play; the calls it keeps open stay until the
// game is over.
using Stranger = std::function<void(quint16 port, std::vector<std::unique_ptr<PlainPeer>>& kept)>;

// A call that says `what` and is sent away by the host.
Stranger saying(std::function<void(PlainPeer&)> what) {
    return [what](quint16 port, std::vector<std::unique_ptr<PlainPeer>>&) {
        PlainPeer p;
        ASSERT_TRUE(p.call(port));
        what(p);
        EXPECT_TRUE(p.closedByOther(10'000));
    };
}

Stranger hello(net::Hello h) {
    return saying([h](PlainPeer& p) { p.send(h); });
}

net::Hello withVersion(net::Hello h, int version) {
    h.version = version;
    return h;
}

// Plays names, classes and the first points on both sides, the stranger calling once both
// have their names in.
Played play(const Stranger& stranger) {
    Played out;
    DriverProcess host({"--host", "0"});
    const std::string listening = host.waitFor("listening\t");
    if (listening.empty())
        return out;
    const auto port = static_cast<quint16>(std::stoi(listening.substr(10)));
    DriverProcess guest({"--join", QString("127.0.0.1:%1").arg(port)});
    const auto both = [&](const std::string& line) {
        host.send(line);
        guest.send(line);
    };
    for (const char* line : {"click Newgame", "click gold200", "type EditName1 Варвар"})
        host.send(line);
    guest.send("type EditName2 Маг");
    both("sync");
    both("get EditName2");
    std::vector<std::unique_ptr<PlainPeer>> kept;
    if (!host.waitFor("EditName2\t").empty() && !guest.waitFor("EditName2\t").empty())
        stranger(port, kept);
    host.send("click Savenames");
    host.send("select ChooseHero1 1");
    guest.send("select ChooseHero2 1");
    both("sync");
    host.send("click Saveclases");
    host.send("click LovkProkachka1");
    guest.send("click SilaProkachka2");
    both("sync");
    both("state");
    host.endScript();
    guest.endScript();
    out.hostStatus = host.finish();
    out.guestStatus = guest.finish();
    out.hostErrors = host.errors();
    out.guestErrors = guest.errors();
    for (const std::string& line : host.lines()) {
        if (line.rfind("listening\t", 0) != 0)
            out.host.push_back(line);
    }
    out.guest = guest.lines();
    return out;
}

const Played& unbothered() {
    static const Played game = play([](quint16, auto&) {});
    return game;
}

struct StrangerCase {
    const char* name;
    Stranger stranger;
};

void PrintTo(const StrangerCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<StrangerCase> strangers() {
    return {
        {"BytesThatAreNoMessage",
         saying([](PlainPeer& p) { p.socket->write("GET / HTTP/1.0\r\n\r\n"); })},
        {"AFrameOfNoMessage",
         saying([](PlainPeer& p) { p.socket->write(QByteArray("\0\0\0\4\xff\xff\xff\xff", 8)); })},
        {"AGuestsHelloWithoutAGame", hello(helloOf(2))},
        {"AHelloOfAnotherVersion", hello(withVersion(helloOf(2), net::kProtocolVersion + 1))},
        {"AHelloWithMoves", hello(helloOf(2, {}, 5))},
        {"AHelloOfAnotherGameWithMoves", hello(helloOf(2, "0123456789abcdef", 5))},
        {"AHostsHello", hello(helloOf(1))},
        {"AMoveWithoutAHello", saying([](PlainPeer& p) { p.send(net::Goodbye{net::Bye::Left}); })},
        {"ACallHungUpAtOnce",
         [](quint16 port, auto&) {
             PlainPeer p;
             ASSERT_TRUE(p.call(port));
             p.socket->abort();
         }},
        {"ManyCallsAtOnce",
         [](quint16 port, std::vector<std::unique_ptr<PlainPeer>>& kept) {
             // More than the host holds waiting for their hellos; half of them say one.
             for (int i = 0; i < 48; ++i) {
                 kept.push_back(std::make_unique<PlainPeer>());
                 ASSERT_TRUE(kept.back()->call(port));
                 if (i % 2 == 1)
                     kept.back()->send(helloOf(2));
             }
             for (auto& p : kept) p->socket->waitForBytesWritten(1000);
         }},
    };
}

class Strangers : public ::testing::TestWithParam<StrangerCase> {};

TEST_P(Strangers, ChangeNeitherDriversPrintsNorStatus) {
    const Played& alone = unbothered();
    ASSERT_EQ(alone.hostStatus, 0) << alone.hostErrors;
    ASSERT_EQ(alone.guestStatus, 0) << alone.guestErrors;
    ASSERT_GT(alone.host.size(), 20u);
    const Played bothered = play(GetParam().stranger);
    EXPECT_EQ(bothered.hostStatus, 0);
    EXPECT_EQ(bothered.guestStatus, 0);
    EXPECT_EQ(bothered.hostErrors, "");
    EXPECT_EQ(bothered.guestErrors, "");
    EXPECT_EQ(bothered.host, alone.host);
    EXPECT_EQ(bothered.guest, alone.guest);
}

INSTANTIATE_TEST_SUITE_P(WhileTwoDriversPlay, Strangers, ::testing::ValuesIn(strangers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dolmir
