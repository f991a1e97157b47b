// request_rate.h: how many lobby requests a player may make a second, one referee's count.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace dolmir {

// A bucket of tokens per player, refilled at `perSecond` up to `burst`; a request takes one.
// Each referee counts alone, so with K referees in the queue group a player gets K times the
// bound at most: still a bound, and no referee waits on another to count. The players counted
// are at most `players`: once that many are, those whose buckets have refilled are forgotten,
// as they are no different from a player never seen; if all are still counting, a new player
// is refused until some are.
class RequestRate {
  public:
    using Clock = std::chrono::steady_clock;
    RequestRate(double perSecond = 10, double burst = 20, std::size_t players = 10'000)
        : perSecond_(perSecond), burst_(burst), most_(players) {}
    // Whether `player` may make a request at `now`, which it then takes.
    bool allow(const std::string& player, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    double tokensAt(const Bucket& b, Clock::time_point now) const;

    const double perSecond_;
    const double burst_;
    const std::size_t most_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

}  // namespace dolmir
