// partitions_test.cpp: matches split into partitions by the shipped servers' mapping: the
// referee's hash against the server's, referees serving some partitions, one stopped mid-play
// handing its requests over, and one whose count differs refusing to start.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "referee/nats_handle.h"
#include "referee/subjects.h"
#include "server_processes.h"
#include "two_players.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

ServerAddress asUser(const NatsServer& server, const std::string& name) {
    ServerAddress a = server.address();
    a.user = name;
    a.password = name + "-secret";
    return a;
}

// The messages a subscription has had, by subject, each waited for as it comes.
struct Heard {
    std::mutex mutex;
    std::condition_variable came;
    std::map<std::string, std::vector<std::string>> bySubject;
    size_t count = 0;

    static void on(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
        auto* h = static_cast<Heard*>(closure);
        {
            std::lock_guard lock(h->mutex);
            h->bySubject[natsMsg_GetSubject(m)].push_back(dataOf(m));
            ++h->count;
        }
        h->came.notify_all();
        natsMsg_Destroy(m);
    }
    bool reaches(size_t n, std::chrono::milliseconds most) {
        std::unique_lock lock(mutex);
        return came.wait_for(lock, most, [&] { return count >= n; });
    }
};

NatsPtr<natsSubscription> listen(natsConnection* nc, const std::string& subject, Heard& heard) {
    natsSubscription* raw = nullptr;
    EXPECT_EQ(natsConnection_Subscribe(&raw, nc, subject.c_str(), Heard::on, &heard), NATS_OK);
    natsConnection_Flush(nc);
    return NatsPtr<natsSubscription>(raw);
}

std::string randomCode(std::mt19937& random) {
    std::string code(6, 'A');
    for (char& c : code) c = static_cast<char>('A' + random() % 26);
    return code;
}

// No two counts put every probe code in the same partition, or a referee could take the
// servers' count for its own.
TEST(Partitions, TheProbeCodesTellEveryTwoCountsApart) {
    for (int a = 1; a <= kMostPartitions; ++a)
        for (int b = a + 1; b <= kMostPartitions; ++b) {
            bool differ = false;
            for (const std::string& code : probeCodes())
                differ = differ || partitionOf(code, a) != partitionOf(code, b);
            EXPECT_TRUE(differ) << a << " and " << b;
        }
}

// Every verb of a player's subjects, for many codes: the shipped mapping puts each where the
// referee's own hash does, and the referee reads the mapped subject back.
TEST(Partitions, TheServersMappingPutsEveryCodeWhereTheRefereeDoes) {
    NatsServer server;
    NatsPtr<natsConnection> nc = connectTo(server.address(), "mapped");
    Heard heard;
    const NatsPtr<natsSubscription> sub =
        listen(nc.get(), std::string(kSubjectPrefix) + ".part.>", heard);
    std::mt19937 random(7);
    std::set<std::string> codes;
    while (codes.size() < 1000) codes.insert(randomCode(random));
    const std::pair<const char*, std::string (*)(const std::string&, const std::string&)> verbs[] =
        {{"act", actSubject}, {"read", readSubject}, {"here", hereSubject}};
    for (const std::string& code : codes)
        for (const auto& [verb, subject] : verbs)
            ASSERT_EQ(
                natsConnection_PublishString(nc.get(), subject(code, "anna").c_str(), code.c_str()),
                NATS_OK);
    ASSERT_TRUE(heard.reaches(codes.size() * 3, 20s)) << heard.count;

    std::set<int> partitions;
    for (const auto& [subject, bodies] : heard.bySubject) {
        ASSERT_EQ(bodies.size(), 1u) << subject;
        const std::string& code = bodies.front();
        const int p = partitionOf(code, kDefaultPartitions);
        partitions.insert(p);
        bool read = false;
        for (const auto& [v, make] : verbs) {
            if (subject != partitionHead(p) + ".match." + code + "." + v + ".anna")
                continue;
            const auto address = partitionAddress(subject, v);
            ASSERT_TRUE(address) << subject;
            EXPECT_EQ(address->code, code);
            EXPECT_EQ(address->player, "anna");
            read = true;
        }
        EXPECT_TRUE(read) << subject << " for " << code << " in " << p;
    }
    EXPECT_EQ(partitions.size(), static_cast<size_t>(kDefaultPartitions));

    // A subject in another partition than the code's is no request of the code's match.
    const std::string code = *codes.begin();
    const int other = (partitionOf(code) + 1) % kDefaultPartitions;
    EXPECT_FALSE(partitionAddress(partitionHead(other) + ".match." + code + ".act.anna", "act"));
}

// The cluster as shipped, with two referees each serving two of the four partitions: matches
// in every partition play to their end, and each referee answers its own partitions alone.
TEST(PartitionsCluster, EachRefereeServesItsOwnPartitionsAndMatchesInAllPlayToTheirEnd) {
    NatsServer cluster(NatsServer::Shipped{}, "anna anna-secret\nboris boris-secret\n",
                       "referee-secret");
    auto low = std::make_unique<RefereeProcess>(
        cluster, "low", std::vector<std::string>{"--partitions", "4", "--serve", "0,1"});
    auto high = std::make_unique<RefereeProcess>(cluster, "high",
                                                 std::vector<std::string>{"--serve", "2,3"});
    // Matches until every partition has one.
    std::vector<std::unique_ptr<TwoPlayers>> matches;
    std::set<int> covered;
    for (int i = 0; i < 60 && covered.size() < 4; ++i) {
        auto m = std::make_unique<TwoPlayers>(asUser(cluster, "anna"), asUser(cluster, "boris"));
        if (covered.insert(partitionOf(m->code, 4)).second)
            matches.push_back(std::move(m));
    }
    ASSERT_EQ(covered.size(), 4u);

    NatsPtr<natsConnection> anna =
        connectTo(asUser(cluster, "anna"), "anna by hand", ClientHooks{inboxPrefix("anna")});
    // Whether a referee answers the match's acts, reads and words that one is there: a
    // nonsense act is refused, and changes nothing.
    const auto answered = [&](const std::string& code, int wait) {
        const std::pair<std::string, const char*> asked[] = {
            {actSubject(code, "anna"), "0 nonsense"},
            {readSubject(code, "anna"), "0"},
            {hereSubject(code, "anna"), ""}};
        std::string which;
        for (const auto& [subject, body] : asked) {
            natsMsg* answer = nullptr;
            const natsStatus s =
                natsConnection_RequestString(&answer, anna.get(), subject.c_str(), body, wait);
            natsMsg_Destroy(answer);
            which += s == NATS_OK ? "y" : "n";
        }
        return which;
    };
    // Each referee alone answers its own partitions and none of the other's.
    high.reset();
    for (const auto& m : matches)
        EXPECT_EQ(answered(m->code, 1000), partitionOf(m->code, 4) < 2 ? "yyy" : "nnn") << m->code;
    high = std::make_unique<RefereeProcess>(cluster, "high-again",
                                            std::vector<std::string>{"--serve", "3,2"});
    low.reset();
    for (const auto& m : matches)
        EXPECT_EQ(answered(m->code, 3000), partitionOf(m->code, 4) >= 2 ? "yyy" : "nnn") << m->code;
    low = std::make_unique<RefereeProcess>(cluster, "low-again",
                                           std::vector<std::string>{"--serve", "0,1"});
    for (const auto& m : matches) {
        m->playUpToBattle();
        m->fightToEnd();
        EXPECT_TRUE(m->guest->game().over()) << m->code;
        EXPECT_EQ(m->guest->log().size(), m->host->log().size());
    }
}

// A referee stopped with SIGTERM while many matches act: every act is answered once, by it or
// the other referee, each match's log holds each act once, and it ends with status 0; both
// when the two serve every partition and when each serves its own, the other then taking over
// the stopped one's.
class StoppedMidPlay : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(StoppedMidPlay, EveryActItTookIsAnsweredAndTheRestGoOn) {
    NatsServer server;
    const auto options = [](const char* served) {
        return *served ? std::vector<std::string>{"--serve", served} : std::vector<std::string>{};
    };
    RefereeProcess stopped(server, "stopped", options(GetParam().first));
    RefereeProcess other(server, "other", options(GetParam().second));
    // A few matches in each half of the partitions at least, and not many more: the lobby
    // bounds a player's requests a second, and each new client's first one learns the clock.
    std::vector<std::unique_ptr<TwoPlayers>> matches;
    int low = 0;
    while (matches.size() < 8 || low < 2 || int(matches.size()) - low < 2) {
        matches.push_back(std::make_unique<TwoPlayers>(server.address()));
        low += partitionOf(matches.back()->code, kDefaultPartitions) < 2;
    }
    const int kMatches = static_cast<int>(matches.size());

    // Each player's acts go out by hand, each with a reply subject of its own, so that an act
    // answered twice or never shows.
    std::map<std::string, NatsPtr<natsConnection>> players;
    Heard answers;
    std::vector<NatsPtr<natsSubscription>> subs;
    for (const char* name : {"anna", "boris"}) {
        players[name] = connectTo(server.address(), name, ClientHooks{inboxPrefix(name)});
        subs.push_back(listen(players[name].get(), inboxPrefix(name) + ".acts.*", answers));
    }
    std::atomic<int> sent{0};
    std::atomic<bool> failed{false};
    const auto play = [&](TwoPlayers& m, int index) {
        m.last = m.host->log().back().seq;  // the opening
        for (size_t i = 0; i < kUpToBattle.size() && !failed; ++i) {
            const std::string& line = kUpToBattle[i];
            const std::string player = m.ownerNow(line) == Seat::Host ? "anna" : "boris";
            // An act that finds no referee of its partition, in the moment between a
            // referee's stopping and another's taking its partitions over, is told so by the
            // server (an empty answer) and sent again, as a player's game does.
            std::string answer;
            const auto giveUp = std::chrono::steady_clock::now() + 10s;
            for (int attempt = 0; answer.empty(); ++attempt) {
                const std::string reply = inboxPrefix(player) + ".acts." +
                                          std::to_string(index * 1000 + int(i)) + "-" +
                                          std::to_string(attempt);
                const std::string body = std::to_string(m.last) + " " + line;
                natsConnection_PublishRequest(players.at(player).get(),
                                              actSubject(m.code, player).c_str(), reply.c_str(),
                                              body.data(), static_cast<int>(body.size()));
                ++sent;
                std::unique_lock lock(answers.mutex);
                if (!answers.came.wait_until(lock, giveUp,
                                             [&] { return answers.bySubject.count(reply); })) {
                    ADD_FAILURE() << "no answer to " << line << " in " << m.code;
                    failed = true;
                    return;
                }
                answer = answers.bySubject[reply].front();
            }
            if (answer.rfind("ok ", 0) != 0) {
                ADD_FAILURE() << answer << " to " << line << " in " << m.code;
                failed = true;
                return;
            }
            m.last = std::stoull(answer.substr(3));
            m.settle();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kMatches; ++i) threads.emplace_back(play, std::ref(*matches[i]), i);
    // Stopped once the matches are well under way.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (sent < kMatches * 6 && std::chrono::steady_clock::now() < until && !failed)
        std::this_thread::yield();
    stopped.process().signal(SIGTERM);
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stopped.process().exitStatus(25s), std::optional<int>(0));

    std::lock_guard lock(answers.mutex);
    EXPECT_EQ(answers.count, static_cast<size_t>(sent.load()));
    for (const auto& [reply, texts] : answers.bySubject) EXPECT_EQ(texts.size(), 1u) << reply;
    for (const auto& m : matches) {
        const auto& log = m->host->log();
        ASSERT_EQ(log.size(), kUpToBattle.size() + 1) << m->code;  // and the opening
        for (size_t i = 0; i < kUpToBattle.size(); ++i) {
            const std::string& data = log[i + 1].data;
            EXPECT_NE(("\n" + data + "\n").find("\n" + kUpToBattle[i] + "\n"), std::string::npos)
                << m->code << ": " << data;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PartitionsHandOver, StoppedMidPlay,
                         testing::Values(std::pair{"", ""}, std::pair{"0,1", "2,3"}));

// A referee whose count of partitions is not the servers' ends at once, saying so, and never
// serves.
TEST(PartitionsHandOver, ARefereeCountingOtherPartitionsThanTheServersRefusesToStart) {
    NatsServer server("anna anna-secret\n", "referee-secret");
    for (const char* count : {"3", "8", "1"}) {
        const std::string output = server.folder() + "/referee-" + count + ".log";
        Child referee(refereeCommand(server, {"--partitions", count}), output,
                      {"DOLMIR_TEST_REFEREE_PASSWORD=referee-secret"});
        EXPECT_EQ(referee.exitStatus(15s), std::optional<int>(1)) << count;
        const std::string said = readAll(output);
        EXPECT_NE(said.find("other partitions"), std::string::npos) << said;
        EXPECT_EQ(said.find("ready"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace dolmir
