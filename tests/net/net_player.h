// net_player.h: one player's game on a memory window with its match, every event it told kept.
#pragma once

#include <string>
#include <vector>

#include "duel_pair.h"
#include "net/net_match.h"
#include "shell/memory_window.h"
#include "shell/session.h"

namespace dolmir::testing {

using net::NetMatch;

// Builds one seat's whole game in memory: a window and scripted rolls go into a session, the
// session goes into a match, and the match's callbacks count or store what it reports for a test
// to read.
struct Player {
    MemoryWindow w;
    ScriptedRolls rolls;
    Session session{w, rolls};
    int joined = 0, lost = 0, back = 0, peerMoves = 0, seatOpen = 0, turnedAway = 0;
    std::vector<net::Ending> ended;
    NetMatch match;

    // The comma expression creates the game before the match is handed the session. The match is
    // the last member, so its callbacks' counters exist before it and outlive it.
    explicit Player(Seat seat)
        : match((session.create(), session), seat,
                NetMatch::Events{
                    .peerMove = [this](const Move&) { ++peerMoves; },
                    .joined = [this] { ++joined; },
                    .lost = [this](const std::string&) { ++lost; },
                    .back = [this] { ++back; },
                    .ended = [this](const net::Ending& e) { ended.push_back(e); },
                    .turnedAway = [this](const std::string&) { ++turnedAway; },
                    .seatOpen = [this] { ++seatOpen; },
                    .unanswered = {},
                }) {}
    const GameState& s() const { return session.state(); }
};

}  // namespace dolmir::testing
