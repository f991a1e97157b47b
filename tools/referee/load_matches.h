// load_matches.h: the matches of a load run, each a pair of simulated players at a player's
// pace, and the figures kept of their acts.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/move.h"
#include "referee/match_game.h"

namespace dolmir {

using LoadClock = std::chrono::steady_clock;

struct LoadMatch {
    std::string code;
    std::string players[2];
    MatchGame game;
    std::uint64_t last = 0;  // the stream sequence of the log's last message
    bool waiting = false;    // an act is out
    bool done = false;       // ended, and not yet made anew
    LoadClock::time_point due;
    LoadClock::time_point sent;
    LoadClock::time_point hereDue;  // when its players next say they are there
    int acts = 0;
};

// A share of the run's matches, with its figures, all under `mutex`: a run is a few of them,
// each served by threads of its own, so that the load itself is never what holds acts back.
struct Load {
    std::mutex mutex;
    std::vector<LoadMatch> matches;
    LoadClock::time_point start;
    std::vector<double> latencies;  // ms, of each act answered
    std::vector<float> answeredAt;  // s after the start, of each act answered
    int refused = 0;
    int finished = 0;  // matches played to their end
    int bounded = 0;   // matches stopped at maxActs
    int made = 0;      // matches made anew in the place of one ended
    std::mt19937 random{12345};
    int thinkMs = 500;
    int maxActs = 600;

    LoadClock::time_point nextDue();
    // A legal act of whichever seat's it is: at random, but in battle as the computer's race
    // plays it, so that battles end.
    Move choose(const LoadMatch& m);
    // An act of `m` answered `ok` with the message appended at `seq`, at `now`: played on the
    // match's game, counted, and the match marked done when it has ended.
    void answered(LoadMatch& m, std::uint64_t seq, const std::string& message,
                  LoadClock::time_point now);
};

// The run's shares, a match for every 100 or fewer, each seeded apart.
std::vector<std::unique_ptr<Load>> shares(int matches, int thinkMs);

// The figures of the run, `wall` seconds long: acts a second and their latency, and acts a
// second in each `window` of the run (the first and the last compared).
void report(const std::vector<std::unique_ptr<Load>>& run, double wall, std::chrono::seconds window,
            std::ostream& out);

}  // namespace dolmir
