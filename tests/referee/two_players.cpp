// two_players.cpp: driving two clients through the lobby and a match, as two players would.
#include "two_players.h"

#include <gtest/gtest.h>

#include "computer/race.h"
#include "moves/seats.h"
#include "referee/act_line.h"
#include "referee/subjects.h"

namespace dolmir {

using namespace std::chrono_literals;

// Plays a match through two clients and keeps them in step. The constructor creates the match and
// joins it; play() then finds which seat owns an act, sends it from that client and calls
// settle(), so both sides have read the act before the next one is chosen from the host's state.
TwoPlayers::TwoPlayers(const ServerAddress& hostAt, const ServerAddress& guestAt)
    : where(guestAt),
      host(std::make_unique<OnlineClient>(hostAt, "anna")),
      guest(std::make_unique<OnlineClient>(guestAt, "boris")) {
    code = host->create();
    EXPECT_EQ(guest->join(code), Seat::Guest);
    settle();
}

Seat TwoPlayers::ownerNow(const std::string& line) {
    const auto m = parseAct(line);
    EXPECT_TRUE(m) << line;
    return ownerOf(host->game().state(), m.value_or(Move{}));
}

std::string TwoPlayers::play(const std::string& line) {
    const std::string answer = of(ownerNow(line)).sendLine(line);
    // "ok 57" sets `last` to 57. Any other answer leaves it, so settle() waits for nothing new.
    if (answer.rfind("ok ", 0) == 0)
        last = std::stoull(answer.substr(3));
    settle();
    return answer;
}

void TwoPlayers::playUpToBattle() {
    for (const std::string& line : kUpToBattle) ASSERT_EQ(play(line).substr(0, 3), "ok ") << line;
    ASSERT_EQ(host->game().state().screen, Screen::Battle);
}

bool TwoPlayers::blow() {
    if (host->game().over())
        return false;
    const std::string answer = play(bestBlow(host->game().state()));
    EXPECT_EQ(answer.substr(0, 3), "ok ") << answer;
    return !host->game().over();
}

void TwoPlayers::fightToEnd(int most) {
    // The blow is struck in the loop's condition; `most` stops a battle that would not end.
    for (int i = 0; i < most && blow(); ++i) {
    }
    ASSERT_TRUE(host->game().over());
}

void TwoPlayers::settle() {
    for (OnlineClient* c : {host.get(), guest.get()}) {
        if (!c)
            continue;
        // At the start `last` is 0 and any sequence number would do, so the log must also hold an
        // entry.
        EXPECT_TRUE(c->waitUntil(
            [&](const MatchGame&) { return !c->log().empty() && c->lastSeq() >= last; }, 10s));
    }
}

std::string bestBlow(const RulesState& s) {
    return actLine(raceBattleAct(s));
}

std::string mappedSubject(const std::string& code, const std::string& verb,
                          const std::string& player) {
    return partitionHead(partitionOf(code)) + ".match." + code + "." + verb + "." + player;
}

std::string scriptOf(const std::vector<LogEntry>& log) {
    std::string script;
    for (const LogEntry& e : log) script += e.data + "\n";
    // The closing command prints the state the acts led to.
    return script + "state\n";
}

}  // namespace dolmir
