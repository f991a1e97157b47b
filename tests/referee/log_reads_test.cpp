// log_reads_test.cpp: what referees read of a match's log: each message about once however the
// acts are spread over them, a bounded number of matches kept, and nothing past the log's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/state_dump.h"
#include "referee/log_pieces.h"
#include "referee/match_log.h"
#include "referee/referee.h"
#include "referee/subjects.h"
#include "server_processes.h"
#include "two_players.h"

namespace dolmir {
namespace {

// The nicknames typed over and over: an act of either seat as often as wanted, the log growing
// without the match ending.
std::string nameTyped(int i) {
    return i % 2 == 0 ? "type EditName1 Anna" + std::to_string(i)
                      : "type EditName2 Boris" + std::to_string(i);
}

// The acts go to both referees as their queue group hands them out: each act judged by the one
// that did not judge the last has it read what the other appended, and only that.
TEST(LogReads, TwoRefereesReadEachMessageOfALongLogAboutOnce) {
    NatsServer server;
    Referee first(server.address(), 1), second(server.address(), 1);
    TwoPlayers match(server.address());
    ASSERT_EQ(match.play("click Newgame").rfind("ok ", 0), 0u);
    ASSERT_EQ(match.play("click gold200").rfind("ok ", 0), 0u);
    constexpr int kNames = 300;
    for (int i = 0; i < kNames; ++i) ASSERT_EQ(match.play(nameTyped(i)).rfind("ok ", 0), 0u) << i;

    const std::uint64_t messages = match.host->log().size();
    ASSERT_EQ(messages, kNames + 3u);
    EXPECT_EQ(match.host->game().state().editName[1], "Boris" + std::to_string(kNames - 1));
    EXPECT_EQ(dumpState(match.guest->game().state()), dumpState(match.host->game().state()));
    // A referee reads what the other appended: both judged a share of the acts.
    EXPECT_GT(first.messagesRead(), messages / 8) << second.messagesRead();
    EXPECT_GT(second.messagesRead(), messages / 8) << first.messagesRead();
    // Reading the log from its start on each such act costs about a square of its length.
    EXPECT_LE(first.messagesRead() + second.messagesRead(), 2 * messages)
        << first.messagesRead() << " + " << second.messagesRead() << " for " << messages;
}

// More matches than are kept, a few acts of each in turn: every turn finds its match dropped
// and reads it again, and each match still plays to its end.
TEST(LogReads, MatchesPastTheKeptBoundAreReadAgainAndPlayToTheirEnd) {
    constexpr int kMatches = 3;
    constexpr int kActsATurn = 4;
    const struct {
        std::size_t kept;
        bool readAgain;
    } cases[] = {{kMatches - 1, true}, {kMatches, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("kept " + std::to_string(c.kept));
        NatsServer server;
        Referee referee(server.address(), 1);
        referee.setMatchesKept(c.kept);
        std::vector<std::unique_ptr<TwoPlayers>> matches;
        std::vector<size_t> played(kMatches, 0);
        for (int i = 0; i < kMatches; ++i)
            matches.push_back(std::make_unique<TwoPlayers>(server.address()));
        std::size_t acts = 0;
        for (int turn = 0;; ++turn) {
            bool any = false;
            for (size_t i = 0; i < matches.size(); ++i) {
                TwoPlayers& m = *matches[i];
                for (int a = 0; a < kActsATurn && !m.host->game().over(); ++a, ++played[i]) {
                    any = true;
                    const std::string line = played[i] < kUpToBattle.size()
                                                 ? kUpToBattle[played[i]]
                                                 : bestBlow(m.host->game().state());
                    ASSERT_EQ(m.play(line).rfind("ok ", 0), 0u) << m.code << ": " << line;
                    ++acts;
                    ASSERT_LE(referee.matchesKnown(), c.kept);
                }
            }
            if (!any)
                break;
            ASSERT_LT(turn, 1000);
        }
        for (auto& m : matches) {
            EXPECT_EQ(m->host->game().state().screen, Screen::MainMenu) << m->code;
            EXPECT_EQ(dumpState(m->guest->game().state()), dumpState(m->host->game().state()));
            // The match is over for the referee too, though read again.
            EXPECT_EQ(m->host->sendLine("click Newgame"), "refused the match is over") << m->code;
        }
        // A match dropped before each of its turns is read again from its start; kept, each is
        // read once, its opening alone.
        if (c.readAgain)
            EXPECT_GT(referee.messagesRead(), acts * 5) << acts;
        else
            EXPECT_EQ(referee.messagesRead(), static_cast<std::uint64_t>(kMatches));
    }
}

// Nothing lies past a log's last message, nor after the greatest sequence, which would wrap
// round to the log's start.
TEST(LogReads, NothingIsReadPastTheLogsEnd) {
    NatsServer server;
    Referee referee(server.address(), 1);
    TwoPlayers match(server.address());
    for (size_t i = 0; i < 4; ++i) ASSERT_EQ(match.play(kUpToBattle[i]).rfind("ok ", 0), 0u);
    const std::vector<LogEntry>& log = match.host->log();
    ASSERT_EQ(log.size(), 5u);
    const std::uint64_t last = log.back().seq;

    NatsPtr<natsConnection> nc = connectTo(server.address(), "reader");
    jsCtx* raw = nullptr;
    ASSERT_EQ(natsConnection_JetStream(&raw, nc.get(), nullptr), NATS_OK);
    NatsPtr<jsCtx> js(raw);
    const struct {
        std::uint64_t after;
        size_t entries;
        std::uint64_t first;  // the first message's sequence, 0 for none
    } reads[] = {
        {0, 5, log.front().seq},
        {log[3].seq, 1, last},
        {last, 0, 0},
        {last + 1, 0, 0},
        {UINT64_MAX - 1, 0, 0},
        {UINT64_MAX, 0, 0},
        {std::uint64_t{1} << 63, 0, 0},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE("after " + std::to_string(r.after));
        const LogRead read = readLogAfter(js.get(), match.code, r.after, 1 << 20);
        EXPECT_EQ(read.entries.size(), r.entries);
        EXPECT_FALSE(read.more);
        if (!read.entries.empty()) {
            EXPECT_EQ(read.entries.front().seq, r.first);
        }
        EXPECT_EQ(firstAfter(js.get(), match.code, r.after).seq, r.first);
    }

    // A player's read: the log after what it holds, nothing at its end, and refused past it.
    const std::string subject = mappedSubject(match.code, "read", "anna");
    const struct {
        std::string body;
        std::string answer;
    } asked[] = {
        {std::to_string(log[3].seq), "ok 0\n" + framePieces({{last, log[3].seq, log[4].data}})},
        {std::to_string(last), "ok 0\n" + framePieces({})},
        {std::to_string(last + 1), "refused beyond the log"},
        {"18446744073709551614", "refused beyond the log"},
        {"18446744073709551615", "refused beyond the log"},
        {"18446744073709551616", "refused bad read"},
    };
    for (const auto& a : asked) EXPECT_EQ(referee.read(subject, a.body), a.answer) << a.body;
    const std::string whole = referee.read(subject, "0");
    ASSERT_EQ(whole.rfind("ok 0\n", 0), 0u) << whole;
    const auto pieces = unframePieces(whole.substr(5));
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 5u);
    EXPECT_EQ(pieces->front().data, kLogOpening);
}

}  // namespace
}  // namespace dolmir
