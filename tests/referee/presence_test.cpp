// presence_test.cpp: how long a seat has been silent, as one referee heard it.
#include "referee/presence.h"

#include <gtest/gtest.h>

namespace dolmir {
namespace {

using namespace std::chrono_literals;

TEST(Presence, SilenceCountsFromTheLastWordOrFromTheRefereesStart) {
    const auto start = Presence::Clock::now();
    Presence p(start);
    // Never heard: silent only as long as this referee has listened.
    EXPECT_EQ(p.silence("ABCDEF", Seat::Guest, start + 3s), 3000ms);
    p.heard("ABCDEF", Seat::Guest, start + 5s);
    EXPECT_EQ(p.silence("ABCDEF", Seat::Guest, start + 8s), 3000ms);
    // Each seat and each match its own.
    EXPECT_EQ(p.silence("ABCDEF", Seat::Host, start + 8s), 8000ms);
    EXPECT_EQ(p.silence("GHIJKL", Seat::Guest, start + 8s), 8000ms);
    // A word that came after the moment asked about counts as none.
    EXPECT_EQ(p.silence("ABCDEF", Seat::Guest, start + 4s), 0ms);
    p.forget("ABCDEF");
    EXPECT_EQ(p.silence("ABCDEF", Seat::Guest, start + 8s), 8000ms);
}

TEST(Presence, MatchesGoneQuietAreForgotten) {
    const auto start = Presence::Clock::now();
    Presence p(start);
    p.heard("ABCDEF", Seat::Host, start + 1s);
    p.heard("GHIJKL", Seat::Host, start + 2s);
    p.heard("GHIJKL", Seat::Guest, start + 9min);
    EXPECT_EQ(p.matches(), 2u);
    // Eleven minutes on, a word of another match: the one silent for ten minutes goes, the one
    // with a seat heard lately stays.
    p.heard("MNOPQR", Seat::Host, start + 11min + 2s);
    EXPECT_EQ(p.matches(), 2u);
    EXPECT_EQ(p.silence("GHIJKL", Seat::Guest, start + 11min), 2min);
    EXPECT_EQ(p.silence("ABCDEF", Seat::Host, start + 11min), 11min);
}

}  // namespace
}  // namespace dolmir
