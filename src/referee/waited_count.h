// waited_count.h: a count that grows from any thread and can be waited on until it reaches a
// number, as the requests a referee dropped are.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace dolmir {

class WaitedCount {
  public:
    void add() {
        {
            std::lock_guard lock(mutex_);
            ++n_;
        }
        grown_.notify_all();
    }
    std::uint64_t value() const {
        std::lock_guard lock(mutex_);
        return n_;
    }
    // True once the count is at least `n`; false when `most` has passed first.
    bool reaches(std::uint64_t n, std::chrono::milliseconds most) const {
        std::unique_lock lock(mutex_);
        return grown_.wait_for(lock, most, [&] { return n_ >= n; });
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    std::uint64_t n_ = 0;
};

}  // namespace dolmir
