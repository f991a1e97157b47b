// replies_test.cpp: a referee answers only in the asker's own inbox, and a request past the
// log's end costs it nothing, through the real nats-server with its players' permissions.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "lobby_asker.h"
#include "referee/referee.h"
#include "referee/subjects.h"
#include "server_processes.h"
#include "two_players.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

ServerAddress asUser(const NatsServer& server, const std::string& name) {
    ServerAddress a = server.address();
    a.user = name;
    a.password = name + "-secret";
    return a;
}

ServerAddress asReferee(const NatsServer& server) {
    ServerAddress a = server.address();
    a.user = "referee";
    a.password = server.refereePassword;
    return a;
}

TEST(RefereeReplies, GoOnlyToTheAskersOwnInbox) {
    NatsServer server("anna anna-secret\nboris boris-secret\n", "referee-secret");
    Referee referee(asReferee(server), 1);
    TwoPlayers match(asUser(server, "anna"), asUser(server, "boris"));
    match.playUpToBattle();
    match.blow();

    // The player whose act is next asks, and gives the other's inbox as the reply subject.
    const std::string line = bestBlow(match.host->game().state());
    const bool hostActs = match.ownerNow(line) == Seat::Host;
    const std::string asker = hostActs ? "anna" : "boris";
    const std::string victim = hostActs ? "boris" : "anna";
    NatsPtr<natsConnection> byHand = connectTo(asUser(server, asker), "by hand");
    NatsPtr<natsConnection> spyConnection = connectTo(asUser(server, victim), "spy");
    natsSubscription* raw = nullptr;
    ASSERT_EQ(natsConnection_SubscribeSync(&raw, spyConnection.get(),
                                           (inboxPrefix(victim) + ".>").c_str()),
              NATS_OK);
    NatsPtr<natsSubscription> spy(raw);
    natsConnection_Flush(spyConnection.get());

    const std::uint64_t before = match.host->log().back().seq;
    const std::string act = std::to_string(before) + " " + line;
    struct Asked {
        std::string subject, body;
    };
    const Asked asked[] = {
        {readSubject(match.code, asker), "0"}, {actSubject(match.code, asker), act},
        {hereSubject(match.code, asker), ""},  {lobbySubject("create", asker), ""},
        {lobbySubject("list", asker), ""},
    };
    // The victim's own inbox, a name that only begins like the asker's, the bare prefix, and
    // the inbox of no player at all.
    const std::string replies[] = {inboxPrefix(victim) + ".reads", inboxPrefix(victim) + ".here",
                                   inboxPrefix(asker) + "x.reads", inboxPrefix(asker),
                                   "_INBOX.anyone"};
    std::uint64_t sent = 0;
    for (const std::string& to : replies)
        for (const Asked& a : asked) {
            ASSERT_EQ(natsConnection_PublishRequest(byHand.get(), a.subject.c_str(), to.c_str(),
                                                    a.body.data(), static_cast<int>(a.body.size())),
                      NATS_OK);
            ++sent;
        }
    natsConnection_Flush(byHand.get());
    EXPECT_TRUE(referee.repliesDropped().reaches(sent, 10s))
        << referee.repliesDropped().value() << " of " << sent;
    natsMsg* spied = nullptr;
    EXPECT_NE(natsSubscription_NextMsg(&spied, spy.get(), 200), NATS_OK) << dataOf(spied);
    natsMsg_Destroy(spied);

    // The act was not served either; the same requests in the asker's own inbox are.
    match.settle();
    EXPECT_EQ(match.host->log().back().seq, before);
    NatsPtr<natsConnection> own =
        connectTo(asUser(server, asker), "own", ClientHooks{inboxPrefix(asker)});
    for (const Asked& a : asked) {
        std::string text;
        if (lobbyAddress(a.subject)) {
            const auto answer = askLobby(own.get(), a.subject, a.body, 5000);
            ASSERT_TRUE(answer) << a.subject;
            text = *answer;
        } else {
            natsMsg* answer = nullptr;
            ASSERT_EQ(natsConnection_RequestString(&answer, own.get(), a.subject.c_str(),
                                                   a.body.c_str(), 5000),
                      NATS_OK)
                << a.subject;
            text = dataOf(answer);
            natsMsg_Destroy(answer);
        }
        EXPECT_EQ(text.rfind("ok", 0), 0u) << a.subject << ": " << text;
        if (a.subject == actSubject(match.code, asker) && text.rfind("ok ", 0) == 0)
            match.last = std::stoull(text.substr(3));
    }
    EXPECT_EQ(referee.repliesDropped().value(), sent);
    match.settle();

    match.fightToEnd();
    EXPECT_TRUE(match.host->game().over());
    ASSERT_EQ(match.guest->log().size(), match.host->log().size());
    EXPECT_EQ(match.guest->log().back().data, match.host->log().back().data);
}

// Acts that claim to have seen past the log's end and reads after it, many in a row: each
// refused at once, with no reading of the log, while another match plays on.
TEST(RefereeReplies, RequestsPastTheLogAreRefusedAtOnce) {
    NatsServer server;
    Referee referee(server.address(), 1, 2);
    TwoPlayers attacked(server.address());
    attacked.playUpToBattle();
    TwoPlayers other(server.address());
    other.playUpToBattle();

    const std::uint64_t last = attacked.host->log().back().seq;
    const std::string line = bestBlow(attacked.host->game().state());
    const bool hostActs = attacked.ownerNow(line) == Seat::Host;
    struct Asked {
        std::string subject, body;
    };
    // The act goes out under the name of the seat whose it is.
    const std::string asker = hostActs ? "anna" : "boris";
    NatsPtr<natsConnection> byHand =
        connectTo(server.address(), "by hand", ClientHooks{inboxPrefix(asker)});
    struct Answers {
        std::mutex mutex;
        std::condition_variable came;
        std::vector<std::string> texts;
    } answers;
    natsSubscription* raw = nullptr;
    ASSERT_EQ(natsConnection_Subscribe(
                  &raw, byHand.get(), (inboxPrefix(asker) + ".flood.*").c_str(),
                  [](natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
                      auto* a = static_cast<Answers*>(closure);
                      {
                          std::lock_guard lock(a->mutex);
                          a->texts.push_back(dataOf(m));
                      }
                      a->came.notify_all();
                      natsMsg_Destroy(m);
                  },
                  &answers),
              NATS_OK);
    NatsPtr<natsSubscription> sub(raw);
    natsConnection_Flush(byHand.get());

    const Asked kinds[] = {
        {actSubject(attacked.code, asker), std::to_string(last + 1) + " " + line},
        {actSubject(attacked.code, asker), "18446744073709551615 " + line},
        {readSubject(attacked.code, asker), "18446744073709551615"},
        {readSubject(attacked.code, asker), std::to_string(last + 1'000'000)},
    };
    constexpr int kRounds = 100;
    int sent = 0;
    for (int i = 0; i < kRounds; ++i)
        for (const Asked& a : kinds) {
            const std::string to = inboxPrefix(asker) + ".flood." + std::to_string(sent++);
            ASSERT_EQ(natsConnection_PublishRequest(byHand.get(), a.subject.c_str(), to.c_str(),
                                                    a.body.data(), static_cast<int>(a.body.size())),
                      NATS_OK);
        }
    natsConnection_Flush(byHand.get());
    // The other match is answered meanwhile, each act as it comes.
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) other.blow();
    EXPECT_LT(Clock::now() - start, 10s);
    {
        std::unique_lock lock(answers.mutex);
        ASSERT_TRUE(answers.came.wait_for(
            lock, 20s, [&] { return answers.texts.size() == static_cast<size_t>(sent); }))
            << answers.texts.size() << " of " << sent;
        for (const std::string& text : answers.texts) EXPECT_EQ(text, "refused beyond the log");
    }

    // The attacked match goes on, its log as it was.
    EXPECT_EQ(attacked.host->log().back().seq, last);
    attacked.fightToEnd();
    other.fightToEnd();
}

}  // namespace
}  // namespace dolmir
