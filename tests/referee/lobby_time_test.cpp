// lobby_time_test.cpp: the lobby in time: requests past their deadlines dropped (by a referee
// paused too), a player's requests a second bounded, and a match that waits too long gone.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include "lobby_asker.h"
#include "online/online_client.h"
#include "referee/lobby_clock.h"
#include "referee/match_log.h"
#include "referee/referee.h"
#include "referee/subjects.h"
#include "server_processes.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;

NatsPtr<natsConnection> asPlayer(const NatsServer& server, const std::string& player) {
    return connectTo(server.address(), player, ClientHooks{inboxPrefix(player)});
}

bool listsMatchOf(LobbyAsker& asker, const std::string& asking, const std::string& host) {
    const std::string list = asker.ask(lobbySubject("list", asking)).value_or("");
    return list.find(" " + host + "\n") != std::string::npos ||
           (list.size() > host.size() && list.ends_with(" " + host));
}

TEST(LobbyTime, ARequestIsCarriedOutOnlyBeforeItsDeadline) {
    NatsServer server;
    Referee referee(server.address(), 1, 1);
    const NatsPtr<natsConnection> boris = asPlayer(server, "boris");
    LobbyAsker lister(boris.get());
    const std::int64_t now = clockNow();
    const struct {
        std::optional<std::int64_t> deadline;
        const char* answer;  // none: dropped
    } cases[] = {
        {now - 1000, nullptr},
        {now - 3'600'000, nullptr},
        {std::nullopt, kClockRefusal},
        {now + 3'600'000, kClockRefusal},
    };
    std::uint64_t dropped = 0;
    for (const auto& c : cases) {
        const NatsPtr<natsConnection> anna = asPlayer(server, "anna");
        if (!c.deadline) {
            natsMsg* answer = nullptr;
            ASSERT_EQ(natsConnection_RequestString(
                          &answer, anna.get(), lobbySubject("create", "anna").c_str(), "", 5000),
                      NATS_OK);
            EXPECT_EQ(dataOf(answer), c.answer);
            natsMsg_Destroy(answer);
        } else if (c.answer) {
            EXPECT_EQ(askLobby(anna.get(), lobbySubject("create", "anna"), "", 5000, c.deadline),
                      c.answer);
        } else {
            natsMsg* request = nullptr;
            ASSERT_EQ(natsMsg_Create(&request, lobbySubject("create", "anna").c_str(),
                                     (inboxPrefix("anna") + ".late").c_str(), nullptr, 0),
                      NATS_OK);
            natsMsgHeader_Set(request, kDeadlineHeader, std::to_string(*c.deadline).c_str());
            ASSERT_EQ(natsConnection_PublishMsg(anna.get(), request), NATS_OK);
            natsMsg_Destroy(request);
            natsConnection_Flush(anna.get());
            EXPECT_TRUE(referee.lateDropped().reaches(++dropped, 10s));
        }
        EXPECT_FALSE(listsMatchOf(lister, "boris", "anna")) << c.deadline.value_or(0);
    }
    EXPECT_EQ(referee.lateDropped().value(), dropped);
    // In time it is carried out.
    const NatsPtr<natsConnection> anna = asPlayer(server, "anna");
    EXPECT_EQ(
        askLobby(anna.get(), lobbySubject("create", "anna"), "", 5000).value_or("").rfind("ok ", 0),
        0u);
    EXPECT_TRUE(listsMatchOf(lister, "boris", "anna"));
}

// A referee paused for longer than a player waits finds the player's join when it goes on,
// and does not seat the player who gave up.
TEST(LobbyTime, APausedRefereeDoesNotSeatAPlayerWhoGaveUp) {
    NatsServer server;
    RefereeProcess referee(server, "referee");
    OnlineClient anna(server.address(), "anna");
    OnlineClient boris(server.address(), "boris");
    OnlineClient vera(server.address(), "vera");
    const std::string code = anna.create();
    EXPECT_EQ(boris.openMatches().size(), 1u);  // boris has the referee's clock
    referee.signal(SIGSTOP);
    EXPECT_THROW(boris.join(code), Refused);
    referee.signal(SIGCONT);
    // Boris's join came to the referee first; the seat is still free for vera.
    EXPECT_EQ(vera.join(code), Seat::Guest);
    EXPECT_THROW(boris.join(code), Refused);
}

TEST(LobbyTime, APlayersRequestsASecondAreBoundedAndAnotherIsAnswered) {
    NatsServer server;
    Referee referee(server.address(), 1, 1);
    const NatsPtr<natsConnection> anna = asPlayer(server, "anna");
    LobbyAsker asker(anna.get());
    int refused = 0, answered = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i) {
        const std::string a = asker.ask(lobbySubject("join", "anna"), "QQQQQQ").value_or("");
        if (a == "refused too many requests")
            ++refused;
        else if (a == "refused no such match")
            ++answered;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(refused + answered, 40);
    EXPECT_GT(refused, 0);
    // The burst, the one the clock was learned by, and what the rate refilled meanwhile.
    EXPECT_LE(answered, 20 + static_cast<int>(10 * seconds) + 1);
    const NatsPtr<natsConnection> boris = asPlayer(server, "boris");
    EXPECT_EQ(askLobby(boris.get(), lobbySubject("join", "boris"), "QQQQQQ", 5000),
              "refused no such match");
}

// On a clock moved on past the hour's wait for the guest: an open match past it is neither
// listed nor joined, nor counted as its host's; a full one stays.
TEST(LobbyTime, AnOpenMatchThatWaitedTooLongIsGone) {
    NatsServer server;
    const NatsPtr<natsConnection> nc = connectTo(server.address(), "lobby");
    jsCtx* raw = nullptr;
    ASSERT_EQ(natsConnection_JetStream(&raw, nc.get(), nullptr), NATS_OK);
    const NatsPtr<jsCtx> js(raw);
    ensureStore(js.get(), 1);
    std::int64_t movedOn = 0;
    Lobby lobby(js.get(), [&] { return Lobby::systemNow() + movedOn; });
    const std::string full = lobby.answer("create", "anna", "").substr(3, 6);
    ASSERT_EQ(lobby.answer("join", "boris", full), "ok " + full + " 2");
    const std::string created = lobby.answer("create", "anna", "");
    ASSERT_EQ(created.rfind("ok ", 0), 0u) << created;
    const std::string open = created.substr(3, 6);
    EXPECT_NE(lobby.answer("list", "vera", "").find(open + " anna"), std::string::npos);
    movedOn = std::chrono::nanoseconds(kOpenFor - 1s).count();
    EXPECT_NE(lobby.answer("list", "vera", "").find(open + " anna"), std::string::npos);
    movedOn = std::chrono::nanoseconds(kOpenFor + 1s).count();
    EXPECT_EQ(lobby.answer("list", "vera", "").find(open), std::string::npos);
    EXPECT_EQ(lobby.answer("join", "vera", open), "refused no such match");
    EXPECT_EQ(lobby.answer("join", "anna", open), "refused no such match");
    EXPECT_FALSE(lobby.seats(open));
    for (size_t i = 0; i < kMaxOpenPerPlayer; ++i)
        EXPECT_EQ(lobby.answer("create", "anna", "").rfind("ok ", 0), 0u);
    EXPECT_EQ(lobby.answer("join", "anna", full), "ok " + full + " 1");
    ASSERT_TRUE(lobby.seats(full));
    EXPECT_EQ(lobby.seats(full)->guest, "boris");
}

// A bucket made by an older referee, for a day with no history, takes this one's bounds: the
// few changes the lobby reads by, and the matches' month.
TEST(LobbyTime, TheBucketKeepsAFewChangesAsLongAsTheLog) {
    NatsServer server;
    const NatsPtr<natsConnection> nc = connectTo(server.address(), "lobby");
    jsCtx* raw = nullptr;
    ASSERT_EQ(natsConnection_JetStream(&raw, nc.get(), nullptr), NATS_OK);
    const NatsPtr<jsCtx> js(raw);
    kvConfig kc;
    kvConfig_Init(&kc);
    kc.Bucket = kLobbyBucket;
    kc.History = 1;
    kc.TTL = 24LL * 3600 * 1000 * 1000 * 1000;
    kvStore* kv = nullptr;
    ASSERT_EQ(js_CreateKeyValue(&kv, js.get(), &kc), NATS_OK);
    kvStore_Destroy(kv);
    ensureStore(js.get(), 1);
    jsStreamInfo* bucket = nullptr;
    jsStreamInfo* log = nullptr;
    ASSERT_EQ(js_GetStreamInfo(&bucket, js.get(), (std::string("KV_") + kLobbyBucket).c_str(),
                               nullptr, nullptr),
              NATS_OK);
    ASSERT_EQ(js_GetStreamInfo(&log, js.get(), matchStream(0).c_str(), nullptr, nullptr), NATS_OK);
    const NatsPtr<jsStreamInfo> a(bucket), b(log);
    EXPECT_EQ(bucket->Config->MaxAge, log->Config->MaxAge);
    EXPECT_GT(bucket->Config->MaxMsgsPerSubject, 1);
    EXPECT_LE(bucket->Config->MaxMsgsPerSubject, 64);
    EXPECT_TRUE(bucket->Config->AllowDirect);
}

}  // namespace
}  // namespace dolmir
