// lobby_order_test.cpp: joins and quick matches at once, on two referees of a three-node
// cluster: every match has one guest, the same for every referee and every player told.
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <thread>

#include "lobby_asker.h"
#include "referee/referee.h"
#include "referee/subjects.h"
#include "server_processes.h"

namespace dolmir {
namespace {

// Takes the address by value, so cutting its list of URLs to one leaves the caller's whole. A node
// the cluster lacks throws from at() instead of connecting elsewhere.
ServerAddress atNode(ServerAddress a, size_t node) {
    a.urls = {a.urls.at(node)};
    return a;
}

class LobbyOrder : public ::testing::Test {
  protected:
    // Sizes both the accounts the cluster starts with and the players the tests connect, so each
    // of p0 to p3 has a login.
    static constexpr int kJoiners = 4;
    static std::string name(int i) { return "p" + std::to_string(i); }
    static std::string users() {
        // One line a user, its name then its password. as() builds the same "-secret" password, so
        // the two must change together.
        std::string u = "anna anna-secret\n";
        for (int i = 0; i < kJoiners; ++i) u += name(i) + " " + name(i) + "-secret\n";
        return u;
    }
    ServerAddress as(const std::string& player, size_t node) const {
        ServerAddress a = atNode(cluster.address(), node);
        a.user = player;
        a.password = player + "-secret";
        return a;
    }
    ServerAddress asReferee(size_t node) const {
        ServerAddress a = atNode(cluster.address(), node);
        a.user = "referee";
        a.password = cluster.refereePassword;
        return a;
    }
    // Each player's connection at a node of its own, its requests sent all at once.
    struct Player {
        std::string name;
        NatsPtr<natsConnection> nc;
        std::unique_ptr<LobbyAsker> asker;
    };
    Player player(const std::string& who, size_t node) {
        // The asker keeps to this connection by raw pointer. Members are destroyed in reverse
        // order, so it goes before the connection it uses.
        Player p{who, connectTo(as(who, node), who, ClientHooks{inboxPrefix(who)}), nullptr};
        p.asker = std::make_unique<LobbyAsker>(p.nc.get());
        return p;
    }
    // Each player's answer to its request, sent at once by all.
    std::vector<std::string> atOnce(std::vector<Player>& players, const std::string& request,
                                    const std::string& body) {
        // Sized before any thread starts: each thread writes only its own element, so no lock is
        // needed, and the joins below come before anyone reads them.
        std::vector<std::string> answers(players.size());
        std::latch ready(static_cast<std::ptrdiff_t>(players.size()));
        std::vector<std::thread> threads;
        for (size_t i = 0; i < players.size(); ++i) {
            threads.emplace_back([&, i] {
                // Holds each thread until the last has arrived; without it the first requests
                // could be answered before later threads had even started.
                ready.arrive_and_wait();
                answers[i] = players[i]
                                 .asker->ask(lobbySubject(request, players[i].name), body)
                                 .value_or("no answer");
            });
        }
        for (std::thread& t : threads) t.join();
        return answers;
    }
    // Every answer `ok CODE SEAT` the seat of its player for both referees.
    void expectSeatsAsTold(const std::vector<Player>& players,
                           const std::vector<std::string>& answers) {
        for (size_t i = 0; i < players.size(); ++i) {
            if (answers[i].rfind("ok ", 0) != 0)
                continue;
            // In "ok ABCDEF 2" the code is the six characters from 3 and the seat is what follows
            // from 10. Refusals hold neither and were passed over above.
            const std::string code = answers[i].substr(3, 6);
            const auto seat = static_cast<Seat>(std::stoi(answers[i].substr(10)));
            for (Referee* r : {&first, &second}) {
                const auto s = r->seats(code);
                ASSERT_TRUE(s) << code;
                EXPECT_EQ(s->seatOf(players[i].name), seat) << answers[i] << " " << players[i].name;
            }
        }
    }

    // Declared before the referees, as they connect to its address while being built, and so
    // destroyed after them.
    NatsServer cluster{NatsServer::Shipped{}, users(), "referee-secret"};
    Referee first{asReferee(0), 3};
    Referee second{asReferee(1), 3};
};

TEST_F(LobbyOrder, JoinsAtOnceSeatOneGuestForEveryReferee) {
    // Anna is on the node with no referee, while p0 and p2 join through node 0 and p1 and p3
    // through node 1, so the race crosses both referees' nodes.
    Player anna = player("anna", 2);
    std::vector<Player> joiners;
    for (int i = 0; i < kJoiners; ++i)
        joiners.push_back(player(name(i), static_cast<size_t>(i % 2)));
    for (int round = 0; round < 12; ++round) {
        const std::string created = anna.asker->ask(lobbySubject("create", "anna")).value_or("");
        ASSERT_EQ(created.rfind("ok ", 0), 0u) << created;
        const std::string code = created.substr(3, 6);
        const std::vector<std::string> answers = atOnce(joiners, "join", code);
        std::vector<std::string> guests;
        for (size_t i = 0; i < joiners.size(); ++i) {
            if (answers[i] == "ok " + code + " 2")
                guests.push_back(joiners[i].name);
            else
                EXPECT_TRUE(answers[i] == "refused no such match" || answers[i] == "refused busy")
                    << answers[i];
        }
        // None seated fails here as well as two, so front() below has a guest to give.
        ASSERT_EQ(guests.size(), 1u) << "round " << round;
        for (Referee* r : {&first, &second}) {
            const auto s = r->seats(code);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->host, "anna");
            EXPECT_EQ(s->guest, guests.front()) << "round " << round;
        }
        // The guest comes back to its seat; the others are still told of no match.
        EXPECT_EQ(anna.asker->ask(lobbySubject("join", "anna"), code), "ok " + code + " 1");
    }
}

TEST_F(LobbyOrder, QuickMatchesAtOnceSeatEachPlayerAsTold) {
    std::vector<Player> players;
    for (int i = 0; i < kJoiners; ++i)
        players.push_back(player(name(i), static_cast<size_t>(i % 3)));
    for (int round = 0; round < 10; ++round) {
        const std::vector<std::string> answers = atOnce(players, "quick", "");
        std::map<std::string, int> guests;  // by code
        for (const std::string& a : answers) {
            ASSERT_TRUE(a.rfind("ok ", 0) == 0 || a == "refused busy") << a;
            // Eleven characters are "ok ", a code of six, a space and one digit; a last digit of 2
            // is the guest's seat.
            if (a.size() == 11 && a.back() == '2')
                ++guests[a.substr(3, 6)];
        }
        // Two answers of "ok ABCDEF 2" in a round would count 2 and fail. A code with only its
        // host told is not in the map, as a match may be left waiting.
        for (const auto& [code, n] : guests) EXPECT_EQ(n, 1) << code << " round " << round;
        expectSeatsAsTold(players, answers);
    }
}

}  // namespace
}  // namespace dolmir
