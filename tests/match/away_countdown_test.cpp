// away_countdown_test.cpp: the countdown of the other player away, on an injected clock: by
// the second, the choice when the grace is over, and the choice taken back only by a word of
// that player, for a dropped connection and for a player known only by its silence.
#include "match/away_countdown.h"

#include <gtest/gtest.h>

namespace dolmir {
namespace {

using ms = AwayCountdown::ms;
using Change = AwayCountdown::Change;
using Kind = RemoteMatch::Presence::Kind;

RemoteMatch::Presence silent(long long silence) {
    return {.kind = Kind::Silent, .silence = ms(silence)};
}
const RemoteMatch::Presence kHere{};
const RemoteMatch::Presence kUnknown{.kind = Kind::Unknown};

TEST(AwayCountdown, ADroppedConnectionCountsEachSecondAndTheChoiceComesAtTheEnd) {
    AwayCountdown c(ms(0), ms(3000));
    EXPECT_EQ(c.update(ms(0)), Change::None);
    EXPECT_FALSE(c.nextChange(ms(0))) << "nothing to wake for while the other side is there";
    c.told(silent(0), ms(1000));
    EXPECT_EQ(c.update(ms(1000)), Change::Count);
    EXPECT_EQ(c.secondsLeft(), 3);
    // Woken when the seconds shown change, not before.
    EXPECT_EQ(c.nextChange(ms(1000)), ms(1000));
    EXPECT_EQ(c.update(ms(1999)), Change::None);
    EXPECT_EQ(c.nextChange(ms(1999)), ms(1));
    EXPECT_EQ(c.update(ms(2001)), Change::Count);
    EXPECT_EQ(c.secondsLeft(), 2);
    EXPECT_FALSE(c.due());
    EXPECT_EQ(c.update(ms(3999)), Change::Count);
    EXPECT_EQ(c.secondsLeft(), 1);
    EXPECT_EQ(c.nextChange(ms(3999)), ms(1)) << "the end of the grace is a change of its own";
    EXPECT_EQ(c.update(ms(4000)), Change::Due);
    EXPECT_TRUE(c.due());
    EXPECT_FALSE(c.secondsLeft());
    EXPECT_FALSE(c.nextChange(ms(4000)));
    EXPECT_EQ(c.update(ms(9000)), Change::None);
    // Back: the choice is taken back, and nothing is counted.
    c.told(kHere, ms(9000));
    EXPECT_EQ(c.update(ms(9000)), Change::Withdrawn);
    EXPECT_FALSE(c.due());
    EXPECT_FALSE(c.secondsLeft());
}

TEST(AwayCountdown, BackBeforeTheEndStopsTheCountAndADropLaterCountsTheWholeGraceAgain) {
    AwayCountdown c(ms(0), ms(3000));
    c.told(silent(0), ms(0));
    EXPECT_EQ(c.update(ms(0)), Change::Count);
    c.told(kHere, ms(1500));
    EXPECT_EQ(c.update(ms(1500)), Change::Count);
    EXPECT_FALSE(c.secondsLeft());
    EXPECT_EQ(c.update(ms(10'000)), Change::None);
    c.told(silent(0), ms(20'000));
    EXPECT_EQ(c.update(ms(20'000)), Change::Count);
    EXPECT_EQ(c.secondsLeft(), 3);
}

TEST(AwayCountdown, APlayerKnownBySilenceIsAwayOnlyAfterTheThreshold) {
    AwayCountdown c(ms(6000), ms(3000));
    c.told(silent(2000), ms(0));
    EXPECT_EQ(c.update(ms(0)), Change::None);
    EXPECT_EQ(c.nextChange(ms(0)), ms(4000)) << "woken when the silence makes it away";
    EXPECT_EQ(c.update(ms(4000)), Change::Count);
    EXPECT_EQ(c.secondsLeft(), 3);
    EXPECT_EQ(c.update(ms(7000)), Change::Due);
    // Nothing known (this side's own connection down): the choice stays.
    c.told(kUnknown, ms(7500));
    EXPECT_EQ(c.update(ms(60'000)), Change::None);
    EXPECT_TRUE(c.due());
    // Told again of a silence as long as ever: still no word of the player.
    c.told(silent(60'000), ms(60'000));
    EXPECT_EQ(c.update(ms(60'000)), Change::None);
    EXPECT_TRUE(c.due());
    // A word: taken back.
    c.told(silent(500), ms(61'000));
    EXPECT_EQ(c.update(ms(61'000)), Change::Withdrawn);
    EXPECT_FALSE(c.due());
    EXPECT_FALSE(c.secondsLeft());
}

TEST(AwayCountdown, ASilenceThatShrankButIsStillLongTakesTheChoiceBackAndCountsOn) {
    AwayCountdown c(ms(6000), ms(3000));
    c.told(silent(10'000), ms(0));
    EXPECT_EQ(c.update(ms(0)), Change::Due);
    // The player spoke and is silent again, 7 s by now: away, with 2 s of grace.
    c.told(silent(7000), ms(1000));
    EXPECT_EQ(c.update(ms(1000)), Change::Withdrawn);
    EXPECT_EQ(c.secondsLeft(), 2);
    EXPECT_EQ(c.update(ms(3000)), Change::Due);
}

TEST(AwayCountdown, NothingKnownWhileCountingHoldsTheCountBackAndResetForgetsAll) {
    AwayCountdown c(ms(6000), ms(3000));
    c.told(silent(7000), ms(0));
    EXPECT_EQ(c.update(ms(0)), Change::Count);
    EXPECT_EQ(c.secondsLeft(), 2);
    c.told(kUnknown, ms(500));
    EXPECT_EQ(c.update(ms(500)), Change::Count);
    EXPECT_FALSE(c.secondsLeft());
    EXPECT_FALSE(c.nextChange(ms(500)));
    EXPECT_EQ(c.update(ms(99'000)), Change::None);
    c.told(silent(10'000), ms(100'000));
    EXPECT_EQ(c.update(ms(100'000)), Change::Due);
    c.reset();
    EXPECT_FALSE(c.due());
    EXPECT_EQ(c.update(ms(200'000)), Change::None);
}

}  // namespace
}  // namespace dolmir
