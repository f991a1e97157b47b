// away_clock_test.cpp: the grace of a player away, on an injected clock: counted from the
// silence told, not from when it was told, and standing still while nothing is known.
#include "match/away_clock.h"

#include <gtest/gtest.h>

namespace dolmir {
namespace {

using ms = AwayClock::ms;

TEST(AwayClock, ALostConnectionCountsDownTheGraceFromTheDrop) {
    AwayClock clock(ms(0), ms(90'000));
    EXPECT_FALSE(clock.away(ms(1000)));
    clock.heard(ms(0), ms(1000));
    EXPECT_EQ(clock.left(ms(1000)), ms(90'000));
    EXPECT_EQ(AwayClock::seconds(*clock.left(ms(1001))), 90);
    EXPECT_EQ(AwayClock::seconds(*clock.left(ms(2000))), 89);
    EXPECT_FALSE(clock.over(ms(90'999)));
    EXPECT_TRUE(clock.over(ms(91'000)));
    EXPECT_EQ(clock.left(ms(500'000)), ms(0));
}

TEST(AwayClock, ASilenceToldLateCountsFromWhenItBegan) {
    AwayClock clock(ms(6000), ms(90'000));
    clock.heard(ms(2000), ms(10'000));
    EXPECT_FALSE(clock.away(ms(13'999)));
    EXPECT_TRUE(clock.away(ms(14'000)));
    EXPECT_EQ(clock.left(ms(14'000)), ms(90'000));
    // Told again, later, of a longer silence: the same count.
    clock.heard(ms(50'000), ms(58'000));
    EXPECT_EQ(clock.left(ms(58'000)), ms(46'000));
    // A word of the other player: not away any more.
    clock.heard(ms(100), ms(60'000));
    EXPECT_FALSE(clock.away(ms(60'000)));
    EXPECT_FALSE(clock.left(ms(60'000)));
}

TEST(AwayClock, NothingKnownIsNotAway) {
    AwayClock clock(ms(6000), ms(90'000));
    clock.heard(ms(95'000), ms(0));
    EXPECT_TRUE(clock.over(ms(1000)));
    clock.unknown();
    EXPECT_FALSE(clock.known());
    EXPECT_FALSE(clock.away(ms(1000)));
    EXPECT_FALSE(clock.over(ms(1000)));
}

}  // namespace
}  // namespace dolmir
