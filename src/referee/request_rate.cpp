// request_rate.cpp: the players' buckets of tokens, refilled as time passes.
#include "referee/request_rate.h"

#include <algorithm>

namespace dolmir {

// A `now` earlier than the bucket's time counts as no time passed. With the defaults, 5 tokens
// half a second later are 5 + 0.5 * 10 = 10.
double RequestRate::tokensAt(const Bucket& b, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    return std::min(burst_, b.tokens + std::max(0.0, seconds) * perSecond_);
}

bool RequestRate::allow(const std::string& player, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(player);
    if (it == buckets_.end()) {
        if (buckets_.size() >= most_) {
            std::erase_if(buckets_,
                          [&](const auto& kv) { return tokensAt(kv.second, now) >= burst_; });
            if (buckets_.size() >= most_)
                return false;
        }
        it = buckets_.emplace(player, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    // The refill is worked out from the old `b.at`, so the time moves only afterwards. A refused
    // request still keeps its part refill, say 0.4 of a token.
    b.tokens = tokensAt(b, now);
    b.at = now;
    if (b.tokens < 1)
        return false;
    b.tokens -= 1;
    return true;
}

}  // namespace dolmir
