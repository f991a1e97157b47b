// lobby_bounds_test.cpp: the lobby's bounds through the real nats-server and dolmir-referee:
// open matches a player, the page `list` answers, and codes a stranger cannot probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "lobby_asker.h"
#include "referee/lobby.h"
#include "referee/subjects.h"
#include "server_processes.h"

namespace dolmir {
namespace {

class LobbyBounds : public ::testing::Test {
  protected:
    // The lobby's raw answer to `player`'s request, on a connection of its own that takes its
    // replies in the player's own inbox, the only place a referee answers.
    std::string ask(const std::string& request, const std::string& player,
                    const std::string& body = "") {
        const NatsPtr<natsConnection> nc =
            connectTo(server.address(), player, ClientHooks{inboxPrefix(player)});
        return askLobby(nc.get(), lobbySubject(request, player), body, 10000).value_or("no answer");
    }
    // The code of an `ok CODE SEAT` answer to a create.
    std::string create(const std::string& player) {
        const std::string answer = ask("create", player);
        EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
        return answer.substr(3, 6);
    }
    std::vector<std::string> listed(const std::string& player) {
        const std::string answer = ask("list", player);
        std::vector<std::string> lines;
        for (size_t at = 0; at != std::string::npos;) {
            const size_t end = answer.find('\n', at);
            lines.push_back(answer.substr(at, end == std::string::npos ? end : end - at));
            at = end == std::string::npos ? end : end + 1;
        }
        return lines;
    }

    NatsServer server;
    RefereeProcess referee{server, "referee"};
};

TEST_F(LobbyBounds, APlayerHasFewOpenMatchesAndOneWithItsGuestNoLongerCounts) {
    std::vector<std::string> codes;
    for (size_t i = 0; i < kMaxOpenPerPlayer; ++i) codes.push_back(create("anna"));
    EXPECT_EQ(ask("create", "anna"), "refused too many open matches");
    EXPECT_EQ(ask("create", "anna"), "refused too many open matches");
    // The bound is the player's own: another opens as many.
    for (size_t i = 0; i < kMaxOpenPerPlayer; ++i) create("boris");
    EXPECT_EQ(ask("join", "vera", codes[1]), "ok " + codes[1] + " 2");
    const std::string again = create("anna");
    EXPECT_EQ(ask("create", "anna"), "refused too many open matches");
    // Each refused create left nothing behind: the list holds the open ones alone.
    std::vector<std::string> open = listed("gleb");
    EXPECT_EQ(open.size(), 1 + 2 * kMaxOpenPerPlayer);
    for (const std::string& code : {codes[0], codes[2], again})
        EXPECT_NE(std::find(open.begin(), open.end(), code + " anna"), open.end()) << code;
}

// Creates sent at once to two referees all count: the player's codes are counted on one
// compare-and-set.
TEST_F(LobbyBounds, CreatesAtOnceOpenNoMoreThanTheBound) {
    RefereeProcess second(server, "second");
    std::atomic<size_t> made{0}, refused{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < 8; ++i) {
        senders.emplace_back([&] {
            const std::string answer = ask("create", "anna");
            if (answer.rfind("ok ", 0) == 0)
                ++made;
            else if (answer == "refused too many open matches" || answer == "refused busy")
                ++refused;
        });
    }
    for (std::thread& t : senders) t.join();
    EXPECT_LE(made.load(), kMaxOpenPerPlayer);
    EXPECT_EQ(made + refused, 8u);
    const std::vector<std::string> open = listed("boris");
    EXPECT_EQ(
        static_cast<size_t>(std::count_if(
            open.begin(), open.end(),
            [](const std::string& line) { return line.size() > 7 && line.substr(7) == "anna"; })),
        made.load());
}

TEST_F(LobbyBounds, ListAnswersAPageAndSaysThatMoreAreOpen) {
    const size_t players = (kListPage + kMaxOpenPerPlayer - 1) / kMaxOpenPerPlayer;
    size_t opened = 0;
    for (size_t p = 0; p < players; ++p)
        for (size_t i = 0; i < kMaxOpenPerPlayer && opened < kListPage; ++i, ++opened)
            create("player" + std::to_string(p));
    std::vector<std::string> page = listed("gleb");
    ASSERT_EQ(page.size(), 1 + kListPage);
    EXPECT_EQ(page.front(), "ok");
    EXPECT_NE(page.back(), "more");
    for (size_t i = 1; i < page.size(); ++i) {
        const size_t blank = page[i].find(' ');
        EXPECT_TRUE(validCode(page[i].substr(0, blank)) && validPlayer(page[i].substr(blank + 1)))
            << page[i];
    }

    for (int i = 0; i < 3; ++i) create("late" + std::to_string(i));
    page = listed("gleb");
    ASSERT_EQ(page.size(), 2 + kListPage);
    EXPECT_EQ(page.back(), "more");
    // A match taken leaves room on the page.
    const std::string taken = page[1];
    EXPECT_EQ(ask("join", "vera", taken.substr(0, 6)), "ok " + taken.substr(0, 6) + " 2");
    page = listed("gleb");
    EXPECT_EQ(page.size(), 2 + kListPage);
    EXPECT_EQ(std::find(page.begin(), page.end(), taken), page.end());
}

// A stranger is told the same of a full match as of none; its players still come back to it.
TEST_F(LobbyBounds, AFullMatchAndNoneAnswerAStrangerAlike) {
    const std::string code = create("anna");
    EXPECT_EQ(ask("join", "boris", code), "ok " + code + " 2");
    const std::string none = ask("join", "vera", "QQQQQQ");
    EXPECT_EQ(none, "refused no such match");
    EXPECT_EQ(ask("join", "vera", code), none);
    EXPECT_EQ(ask("invite", "vera", code + " gleb"), ask("invite", "vera", "QQQQQQ gleb"));
    EXPECT_EQ(ask("join", "boris", code), "ok " + code + " 2");
    EXPECT_EQ(ask("join", "anna", code), "ok " + code + " 1");
}

}  // namespace
}  // namespace dolmir
