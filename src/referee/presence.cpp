// presence.cpp: the times seats were heard, and the matches gone quiet forgotten.
#include "referee/presence.h"

#include <algorithm>

namespace dolmir {

namespace {

size_t indexOf(Seat seat) {
    return seat == Seat::Host ? 0 : 1;
}

}  // namespace

void Presence::heard(const std::string& code, Seat seat, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    matches_[code].heard[indexOf(seat)] = now;
    prune(now);
}

std::chrono::milliseconds Presence::silence(const std::string& code, Seat seat,
                                            Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Clock::time_point last = since_;
    if (const auto it = matches_.find(code); it != matches_.end()) {
        if (const auto& at = it->second.heard[indexOf(seat)])
            last = std::max(last, *at);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::max(now - last, {}));
}

void Presence::forget(const std::string& code) {
    std::lock_guard lock(mutex_);
    matches_.erase(code);
}

std::size_t Presence::matches() {
    std::lock_guard lock(mutex_);
    return matches_.size();
}

// Once a minute at most: a walk of every match costs the referee nothing worth counting then.
void Presence::prune(Clock::time_point now) {
    if (now - pruned_ < std::chrono::minutes(1))
        return;
    pruned_ = now;
    std::erase_if(matches_, [&](const auto& entry) {
        const auto& heard = entry.second.heard;
        return std::all_of(heard.begin(), heard.end(),
                           [&](const auto& at) { return !at || now - *at > kForgetAfter; });
    });
}

}  // namespace dolmir
