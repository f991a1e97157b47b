// away_clock.h: how long the other player of a match has been away and how much of its grace is
// left, counted alike for a game with another machine and a match through a server.
#pragma once

#include <chrono>
#include <optional>

namespace dolmir {

class AwayClock {
  public:
    using ms = std::chrono::milliseconds;

    // The other player counts as away once silent for `threshold` (a lost connection is known
    // at once; a player through a server is only known silent), and may be waited for `grace`
    // more before the player left may end the game.
    AwayClock(ms threshold, ms grace) : threshold_(threshold), grace_(grace) {}

    // At `now`, the other player had been silent for `silence`.
    void heard(ms silence, ms now) {
        silence_ = silence;
        toldAt_ = now;
    }
    // Nothing is known of the other player (this side's own connection is down): the count
    // stands where it was.
    void unknown() { silence_.reset(); }
    bool known() const { return silence_.has_value(); }

    // Silent long enough to count as away, at `now`.
    bool away(ms now) const { return silent(now) >= threshold_; }
    // What is left of the grace at `now`, while away; none otherwise.
    std::optional<ms> left(ms now) const {
        if (!away(now))
            return std::nullopt;
        return std::max(ms(0), threshold_ + grace_ - silent(now));
    }
    // The grace is over: the player left may take the win or hand the other hero over.
    bool over(ms now) const {
        const auto l = left(now);
        return l && *l == ms(0);
    }
    // How long from `now` until the other player counts as away, while known and not yet away.
    std::optional<ms> untilAway(ms now) const {
        if (!known() || away(now))
            return std::nullopt;
        return threshold_ - silent(now);
    }
    // Whole seconds left, rounded up, as a status line counts them.
    static long long seconds(ms left) { return (left.count() + 999) / 1000; }

  private:
    ms silent(ms now) const { return silence_ ? *silence_ + (now - toldAt_) : ms(-1); }

    ms threshold_, grace_;
    std::optional<ms> silence_;
    ms toldAt_{0};
};

}  // namespace dolmir
