// lobby_clock.h: a lobby request's deadline, on the referee's clock, which its answers tell.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace dolmir {

// Every lobby answer tells the referee's clock in this header (milliseconds since the epoch),
// and every lobby request names in the other the time, on that clock, past which its asker has
// given up. A player's clock may be off by minutes, so a deadline on it would drop every
// request or let a referee paused for a minute carry out old ones: the player reckons the
// deadline on the clock a referee last told it, its own clock serving only to measure the time
// since. Referees' clocks are kept together by their operators; a player who learned one
// referee's clock and asks another is off by their difference alone.
inline constexpr const char* kClockHeader = "Dolmir-Clock";
inline constexpr const char* kDeadlineHeader = "Dolmir-Deadline";
// A request without a deadline, or with one further ahead than any player waits, is answered
// this, with the clock, and nothing done: its asker learns the clock and asks again.
inline constexpr const char* kClockRefusal = "refused clock";
inline constexpr std::chrono::milliseconds kFarthestDeadline{60'000};

// The referee's clock.
std::int64_t clockNow();

// What a referee does with a request of this deadline (the header's text, none when missing)
// at `now` on its clock.
enum class Timeliness { InTime, Late, NoClock };
Timeliness timeliness(const std::optional<std::string>& deadline, std::int64_t now);

// A clock as a header tells it: digits alone, no more than a number holds; none otherwise.
std::optional<std::int64_t> clockOf(const char* text);

}  // namespace dolmir
