// away_countdown.h: the grace of the other player away, second by second, the choice once it is
// over and the choice taken back when that player is heard from again; on a clock it is given.
#pragma once

#include <chrono>
#include <optional>

#include "match/away_clock.h"
#include "match/remote_match.h"

namespace dolmir {

class AwayCountdown {
  public:
    using ms = AwayClock::ms;

    // What changed as the clock came to `now`.
    enum class Change { None, Count, Due, Withdrawn };

    AwayCountdown(ms threshold, ms grace);

    // What is now known of the other player; update() says what it changes.
    void told(const RemoteMatch::Presence& p, ms now);
    // A new match, or none: nobody is away and no choice is due.
    void reset();

    // Brings the countdown to `now`; Count when the seconds shown changed.
    Change update(ms now);
    // Whole seconds of grace left, while the other player is away and the choice not yet due.
    std::optional<long long> secondsLeft() const { return shown_; }
    // The grace is over: the player left chooses what becomes of the game.
    bool due() const { return due_; }
    // How long from `now` until update() may have something new to say; none while nothing
    // would change by itself.
    std::optional<ms> nextChange(ms now) const;

  private:
    bool away(ms now) const { return !here_ && clock_.away(now); }

    AwayClock clock_;
    bool here_ = true;
    bool due_ = false;
    std::optional<long long> shown_;
};

}  // namespace dolmir
