// log_bounds_test.cpp: a match whose log grows to its bounds ends as a draw for the referees
// and both players, its log still whole from its opening and replayed as it was played.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/state_dump.h"
#include "referee/match_log.h"
#include "referee/referee.h"
#include "referee/subjects.h"
#include "replay_run.h"
#include "server_processes.h"
#include "shell/edit_limit.h"
#include "two_players.h"

namespace dolmir {
namespace {

std::string replay(const std::string& script, const std::string& folder) {
    return replayAt(script, folder + "/bounds.script");
}

// The longest nickname the box holds, of a letter of two bytes: a message of 64 KiB.
std::string longName(const char* letter) {
    std::string name;
    for (size_t i = 0; i < kEditMaxLength; ++i) name += letter;
    return name;
}

// The whole log as the store holds it.
std::vector<LogEntry> storedLog(const NatsServer& server, const std::string& code) {
    NatsPtr<natsConnection> nc = connectTo(server.address(), "reader");
    jsCtx* raw = nullptr;
    EXPECT_EQ(natsConnection_JetStream(&raw, nc.get(), nullptr), NATS_OK);
    NatsPtr<jsCtx> js(raw);
    std::vector<LogEntry> log;
    for (LogRead r{{}, true}; r.more;) {
        r = readLogAfter(raw, code, log.empty() ? 0 : log.back().seq, 1 << 20);
        log.insert(log.end(), r.entries.begin(), r.entries.end());
    }
    return log;
}

TEST(LogBounds, AMatchEndsAsADrawAtItsLogsBoundsForRefereesAndPlayers) {
    const std::string zhe = longName("Ж"), ya = longName("Я");
    const struct {
        const char* what;
        LogBounds bounds;
        std::vector<std::string> taken;  // the last of them reaches the bound
        std::string next;                // refused as the match is over
    } cases[] = {
        {"acts", {.acts = 12}, {kUpToBattle.begin(), kUpToBattle.begin() + 12}, kUpToBattle[12]},
        // Three long names pass 150 000 bytes, where two fall short of it.
        {"bytes",
         {.bytes = 150'000},
         {"click Newgame", "click gold200", "type EditName1 " + zhe, "type EditName2 " + zhe,
          "type EditName1 " + ya},
         "type EditName2 Boris"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NatsServer server;
        auto referee = std::make_unique<Referee>(server.address(), 1);
        referee->setLogBounds(c.bounds);
        TwoPlayers match(server.address());
        // The players' games go by the same bounds: their logs read again.
        for (Seat s : {Seat::Host, Seat::Guest}) {
            match.of(s).setLogBounds(c.bounds);
            match.of(s).follow(match.code, s);
        }
        match.settle();
        for (const std::string& line : c.taken) {
            ASSERT_FALSE(match.host->game().over()) << line.substr(0, 40);
            ASSERT_EQ(match.play(line).rfind("ok ", 0), 0u) << line.substr(0, 40);
        }
        for (Seat s : {Seat::Host, Seat::Guest}) {
            EXPECT_TRUE(match.of(s).game().over());
            EXPECT_TRUE(match.of(s).game().tooLong());
            // The battle was never fought: over by the bounds alone.
            EXPECT_NE(match.of(s).game().state().screen, Screen::MainMenu);
        }
        const Seat owner = match.ownerNow(c.next);
        EXPECT_EQ(match.of(owner).sendLine(c.next), "refused the match is over");
        // A referee that never judged the match reads its log and finds it over.
        referee = std::make_unique<Referee>(server.address(), 1);
        referee->setLogBounds(c.bounds);
        const std::string body = std::to_string(match.last) + " " + c.next;
        EXPECT_EQ(
            referee->judge(mappedSubject(match.code, "act", owner == Seat::Host ? "anna" : "boris"),
                           body),
            "refused the match is over");
        EXPECT_EQ(referee->messagesRead(), c.taken.size() + 1);

        // The log begins with its opening and holds the acts taken, and only them.
        const std::vector<LogEntry> log = storedLog(server, match.code);
        ASSERT_EQ(log.size(), c.taken.size() + 1);
        EXPECT_EQ(log.front().data, kLogOpening);
        EXPECT_EQ(log.back().seq, match.last);
        const std::string state = dumpState(match.host->game().state());
        EXPECT_EQ(dumpState(match.guest->game().state()), state);
        EXPECT_TRUE(endsWith(replay(scriptOf(log), server.folder()), state));
    }
}

}  // namespace
}  // namespace dolmir
