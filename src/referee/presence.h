// presence.h: when each seat of each match was last heard from, as one referee heard it.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "moves/seats.h"

namespace dolmir {

// A player's game says it is there every few seconds; every referee hears it. Any referee can
// then tell a player how long the other has been silent: since it was last heard, or since
// this referee began to listen, whichever came later, so a referee that has just started
// never takes a player for gone.
class Presence {
  public:
    using Clock = std::chrono::steady_clock;
    // A match neither of whose seats was heard for this long is forgotten.
    static constexpr auto kForgetAfter = std::chrono::minutes(10);

    explicit Presence(Clock::time_point since = Clock::now()) : since_(since) {}

    void heard(const std::string& code, Seat seat, Clock::time_point now = Clock::now());
    // How long `seat` of the match has been silent.
    std::chrono::milliseconds silence(const std::string& code, Seat seat,
                                      Clock::time_point now = Clock::now());
    void forget(const std::string& code);
    std::size_t matches();

  private:
    struct Match {
        std::array<std::optional<Clock::time_point>, 2> heard;
    };
    void prune(Clock::time_point now);

    const Clock::time_point since_;
    std::mutex mutex_;
    std::map<std::string, Match> matches_;
    Clock::time_point pruned_ = since_;
};

}  // namespace dolmir
