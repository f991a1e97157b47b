// log_copies_test.cpp: a log holding a second copy of an act plays as the log without it, for
// every reader; a referee reads only what it lacks; a log is bounded by the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "game/state_dump.h"
#include "referee/act_line.h"
#include "referee/match_log.h"
#include "referee/referee.h"
#include "referee/subjects.h"
#include "referee/system_rolls.h"
#include "replay_run.h"
#include "server_processes.h"
#include "two_players.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;

// Acts raced in the suite's run: a few matches' worth, each round four copies at once.
constexpr int kSuiteRounds = 1000;

// The opening and the messages of a referee's first acts of a game.
std::vector<std::string> refereesLog(size_t acts) {
    MatchGame referee;
    SystemRolls rolls;
    std::vector<std::string> log = {kLogOpening};
    for (size_t i = 0; i < acts; ++i)
        log.push_back(referee.carryOut(*parseAct(kUpToBattle[i]), rolls));
    return log;
}

// The message with its first line put in place of `first`.
std::string withFirstLine(const std::string& message, const std::string& first) {
    return first + message.substr(message.find('\n'));
}

TEST(LogCopies, EachReaderPlaysTheFirstMessageOfEachPlace) {
    const std::vector<std::string> log = refereesLog(4);  // the gold, then both names
    // The guest's name, as a copy would hold it in the place of the host's.
    const std::string otherSeats =
        afterLine(2, Seat::Guest) + "\ntype EditName2 Boris\n# state 0000000000000000";
    using P = Played;
    const struct {
        const char* what;
        std::vector<std::string> messages;
        std::vector<Played> played;
    } cases[] = {
        {"a copy",
         {log[0], log[1], log[1], log[2]},
         {P::Applied, P::Applied, P::Skipped, P::Applied}},
        {"an older copy",
         {log[0], log[1], log[2], log[3], log[1]},
         {P::Applied, P::Applied, P::Applied, P::Applied, P::Skipped}},
        {"another seat's act in a place taken",
         {log[0], log[1], log[2], log[3], otherSeats, log[4]},
         {P::Applied, P::Applied, P::Applied, P::Applied, P::Skipped, P::Applied}},
        {"a gap", {log[0], log[1], log[3]}, {P::Applied, P::Applied, P::Broken}},
        {"the wrong seat",
         {log[0], log[1], withFirstLine(log[2], afterLine(1, Seat::Guest))},
         {P::Applied, P::Applied, P::Broken}},
        {"a place written two ways",
         {log[0], withFirstLine(log[1], "# after 00 by host")},
         {P::Applied, P::Broken}},
    };
    for (const auto& c : cases) {
        MatchGame g;
        std::vector<Played> played;
        for (const std::string& m : c.messages) played.push_back(g.take(m));
        EXPECT_EQ(played, c.played) << c.what;
    }
    // The first message of a place is the act, whatever the copies after it hold.
    MatchGame once, twice;
    for (const std::string& m : log) once.take(m);
    for (const std::string& m : {log[0], log[1], log[2], log[2], log[3], otherSeats, log[4]})
        twice.take(m);
    EXPECT_EQ(twice.acts(), 4u);
    EXPECT_EQ(dumpState(twice.state()), dumpState(once.state()));
}

std::string replay(const std::string& script) {
    return replayAt(script, ::testing::TempDir() + "/copies.script");
}

TEST(LogCopies, TheReplayPassesOverACopyUpToItsStateLine) {
    const std::vector<std::string> log = refereesLog(12);
    std::string plain, doubled;
    for (size_t i = 0; i < log.size(); ++i) {
        plain += log[i] + "\n";
        doubled += log[i] + "\n";
        if (i == 3 || i == 9)
            doubled += log[i] + "\n";
    }
    // A copy in a later place still: an act of the other seat, which would be played.
    doubled += afterLine(4, Seat::Host) + "\nclick SilaProkachka1\n# state 0000000000000000\n";
    const std::string printed = replay(plain + "state\n");
    EXPECT_NE(printed.find("Boris"), std::string::npos);
    EXPECT_EQ(replay(doubled + "state\n"), printed);
}

ServerAddress asUser(const NatsServer& server, const std::string& name) {
    ServerAddress a = server.address();
    a.user = name;
    a.password = name + "-secret";
    return a;
}

ServerAddress atNode(ServerAddress a, size_t node) {
    a.urls = {a.urls.at(node)};
    return a;
}

// Four copies of each act sent at once, two on each of two connections, to two referees on
// two nodes of three: the store may take two appends after the same message, and only one of
// them is ever the act.
TEST(LogCopies, FourCopiesOfAnActSentAtOnceAreOneAct) {
    // DOLMIR_COPIES_ROUNDS=N plays N rounds instead of the suite's.
    const char* rounds = std::getenv("DOLMIR_COPIES_ROUNDS");
    const int most = rounds ? std::atoi(rounds) : kSuiteRounds;
    NatsServer cluster(NatsServer::Shipped{}, "anna anna-secret\nboris boris-secret\n",
                       "referee-secret");
    ServerAddress asReferee = cluster.address();
    asReferee.user = "referee";
    asReferee.password = cluster.refereePassword;
    Referee first(atNode(asReferee, 0), 3), second(atNode(asReferee, 1), 3);
    std::map<std::string, std::vector<NatsPtr<natsConnection>>> senders;
    for (const char* user : {"anna", "boris"}) {
        for (size_t node : {0u, 2u})
            senders[user].push_back(connectTo(atNode(asUser(cluster, user), node), "copies"));
    }
    // The answers' subscriptions are made once, before the matches: a node learns of another's
    // new subscription a moment after it is made, and a reply sent before is lost.
    std::map<std::string, std::vector<NatsPtr<natsSubscription>>> answersOf;
    for (const char* user : {"anna", "boris"}) {
        for (size_t c = 0; c < 2; ++c) {
            natsSubscription* raw = nullptr;
            // The server lets a referee answer each reply subject once a request: every copy
            // has its own, as every request of a player's game does.
            const std::string own = inboxPrefix(user) + ".copies." + std::to_string(c) + ".*";
            ASSERT_EQ(natsConnection_SubscribeSync(&raw, senders[user][c].get(), own.c_str()),
                      NATS_OK);
            answersOf[user].emplace_back(raw);
            natsConnection_Flush(senders[user][c].get());
        }
    }
    int played = 0;
    std::size_t copies = 0;
    while (played < most) {
        TwoPlayers match(asUser(cluster, "anna"), asUser(cluster, "boris"));
        size_t acts = 0;
        for (; played < most && !match.host->game().over(); ++played, ++acts) {
            const std::string line = acts < kUpToBattle.size()
                                         ? kUpToBattle[acts]
                                         : bestBlow(match.host->game().state());
            const Seat owner = match.ownerNow(line);
            const std::string player = owner == Seat::Host ? "anna" : "boris";
            const std::string inbox = inboxPrefix(player) + ".copies";
            std::vector<NatsPtr<natsSubscription>>& answers = answersOf[player];
            // A copy a referee lost is in the log, though no player is told of it: every copy
            // of the next act is then answered `stale` with it, and sent again after it, as a
            // player's game does once it has read the log.
            std::uint64_t seen = match.of(owner).lastSeq();
            int ok = 0;
            bool endedNow = false;
            for (int attempt = 0; ok == 0; ++attempt) {
                ASSERT_LT(attempt, 5) << "round " << played << ": " << line;
                const std::string body = std::to_string(seen) + " " + line;
                for (int copy = 0; copy < 4; ++copy) {
                    natsConnection* nc = senders[player][static_cast<size_t>(copy % 2)].get();
                    const std::string reply = inbox + "." + std::to_string(copy % 2) + "." +
                                              std::to_string(played) + "-" +
                                              std::to_string(attempt) + "-" + std::to_string(copy);
                    natsConnection_PublishRequest(nc, actSubject(match.code, player).c_str(),
                                                  reply.c_str(), body.data(),
                                                  static_cast<int>(body.size()));
                }
                std::uint64_t stale = seen;
                bool ended = false;
                for (int copy = 0; copy < 4; ++copy) {
                    natsMsg* m = nullptr;
                    ASSERT_EQ(natsSubscription_NextMsg(
                                  &m, answers[static_cast<size_t>(copy % 2)].get(), 10000),
                              NATS_OK)
                        << line;
                    NatsPtr<natsMsg> owned(m);
                    const std::string answer = dataOf(m);
                    if (answer.rfind("ok ", 0) == 0) {
                        ++ok;
                        match.last = std::stoull(answer.substr(3));
                    } else if (answer == "refused the match is over") {
                        ended = true;  // a copy of the act that ended it
                    } else {
                        ASSERT_EQ(answer.rfind("stale ", 0), 0u) << answer;
                        stale = std::max<std::uint64_t>(stale, std::stoull(answer.substr(6)));
                    }
                }
                ASSERT_LE(ok, 1) << "round " << played << ": " << line << " after " << body;
                ASSERT_TRUE(!ended || ok == 1) << "round " << played << ": " << line;
                seen = stale;
                endedNow = ended;
            }
            match.settle();
            EXPECT_TRUE(!endedNow || match.host->game().over()) << line;
            // Every copy in the log is read past, and only the act played.
            ASSERT_EQ(match.host->log().size(), acts + 2);
            ASSERT_EQ(match.guest->log().size(), acts + 2);
        }
        // Whatever copies the log holds, the replay plays it as the players did.
        EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
        ServerAddress reader = asReferee;
        NatsPtr<natsConnection> nc = connectTo(reader, "reader");
        jsCtx* raw = nullptr;
        ASSERT_EQ(natsConnection_JetStream(&raw, nc.get(), nullptr), NATS_OK);
        NatsPtr<jsCtx> js(raw);
        // Read to the last act answered: a node that answers a direct get may not have stored
        // the last messages yet, and is asked again.
        std::string script;
        std::size_t messages = 0;
        std::uint64_t read = 0;
        for (const auto until = std::chrono::steady_clock::now() + 10s;
             read < match.last && std::chrono::steady_clock::now() < until;) {
            const LogRead r = readLogAfter(raw, match.code, read, 1 << 20);
            for (const LogEntry& e : r.entries) script += e.data + "\n";
            messages += r.entries.size();
            if (!r.entries.empty())
                read = r.entries.back().seq;
        }
        ASSERT_GE(read, match.last);
        EXPECT_EQ(replay(script + "state\n"), replay(scriptOf(match.host->log())));
        copies += messages - match.host->log().size();
    }
    // The store took copies, or the rounds showed nothing.
    std::cout << "copies in the logs: " << copies << " in " << played << " rounds\n";
    EXPECT_GT(copies, 0u);
}

}  // namespace
}  // namespace dolmir
