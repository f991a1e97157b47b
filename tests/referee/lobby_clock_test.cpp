// lobby_clock_test.cpp: a lobby request's deadline read against the referee's clock, and the
// players' buckets of requests a second, on a clock the test moves.
#include "referee/lobby_clock.h"

#include <gtest/gtest.h>

#include "referee/request_rate.h"

namespace dolmir {
namespace {

using namespace std::chrono_literals;

TEST(LobbyClock, ADeadlineIsInTimeLateOrNoClockToGoBy) {
    const std::int64_t now = 1'700'000'000'000;
    const struct {
        std::optional<std::string> deadline;
        Timeliness when;
    } cases[] = {
        {std::to_string(now + 5000), Timeliness::InTime},
        {std::to_string(now), Timeliness::InTime},
        {std::to_string(now + kFarthestDeadline.count()), Timeliness::InTime},
        {std::to_string(now - 1), Timeliness::Late},
        {"0", Timeliness::Late},
        // Reckoned on a clock far off: told the clock rather than dropped or carried out.
        {std::to_string(now + kFarthestDeadline.count() + 1), Timeliness::NoClock},
        {std::nullopt, Timeliness::NoClock},
        {"", Timeliness::NoClock},
        {"-5", Timeliness::NoClock},
        {"17000000000001x", Timeliness::NoClock},
        {"99999999999999999999999", Timeliness::NoClock},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeliness(c.deadline, now), c.when) << c.deadline.value_or("(none)");
}

TEST(RequestRate, ABurstThenTheRateAndEachPlayerOnItsOwn) {
    RequestRate rate(10, 20, 100);
    const auto t0 = RequestRate::Clock::time_point{} + 1h;
    int allowed = 0;
    for (int i = 0; i < 30; ++i) allowed += rate.allow("anna", t0);
    EXPECT_EQ(allowed, 20);
    EXPECT_TRUE(rate.allow("boris", t0));
    EXPECT_FALSE(rate.allow("anna", t0 + 50ms));
    EXPECT_TRUE(rate.allow("anna", t0 + 100ms));
    EXPECT_FALSE(rate.allow("anna", t0 + 100ms));
    // Refilled no further than the burst however long the player was quiet.
    allowed = 0;
    for (int i = 0; i < 30; ++i) allowed += rate.allow("anna", t0 + 1h);
    EXPECT_EQ(allowed, 20);
}

TEST(RequestRate, ThePlayersCountedAreBounded) {
    RequestRate rate(10, 2, 3);
    const auto t0 = RequestRate::Clock::time_point{} + 1h;
    for (const char* p : {"a", "b", "c"}) EXPECT_TRUE(rate.allow(p, t0));
    // All three still counting: a fourth waits until one has refilled.
    EXPECT_FALSE(rate.allow("d", t0));
    EXPECT_TRUE(rate.allow("d", t0 + 1s));
    // The one forgotten for it is as new, with its whole burst.
    EXPECT_TRUE(rate.allow("a", t0 + 1s));
    EXPECT_TRUE(rate.allow("a", t0 + 1s));
}

}  // namespace
}  // namespace dolmir
