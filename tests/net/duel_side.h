// duel_side.h: one side of a connection, a real TcpDuel, with every event it told kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/tcp_duel.h"

namespace dolmir::testing {

using net::TcpDuel;

// A TcpDuel with what it told kept.
struct Side {
    int joined = 0, again = 0, lost = 0, unanswered = 0;
    // Stays 99 until a join reports a count, so a reported 0 differs from no report.
    std::uint64_t peerHave = 99;
    std::vector<net::Message> received;
    std::vector<net::Ending> ended;
    std::vector<std::string> turnedAway;
    // Declared last, so destroyed first: its callbacks write to the members above.
    TcpDuel duel;

    // `have` is captured by value, so each ask gets the same count whatever was received. The
    // callbacks hold `this`, so a Side must not be copied or moved.
    explicit Side(Seat seat, std::uint64_t have = 0)
        : duel(
              seat, [have] { return have; },
              TcpDuel::Events{
                  .joined =
                      [this](std::uint64_t h, bool a) {
                          ++joined;
                          // A join with `a` false, then one with true, leaves joined 2 and again
                          // 1.
                          again += a ? 1 : 0;
                          peerHave = h;
                      },
                  .received = [this](const net::Message& m) { received.push_back(m); },
                  .lost = [this](const std::string&) { ++lost; },
                  .ended = [this](const net::Ending& e) { ended.push_back(e); },
                  .turnedAway = [this](const std::string& why) { turnedAway.push_back(why); },
                  .unanswered = [this] { ++unanswered; },
              }) {}
    // With port 0 the system picks a free port, so callers use the returned one.
    quint16 listen(quint16 port = 0) {
        std::string why;
        EXPECT_TRUE(duel.listen(port, why)) << why;
        return duel.port();
    }
};

}  // namespace dolmir::testing
