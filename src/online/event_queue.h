// event_queue.h: what the C client's threads hand over, kept until the caller's thread takes it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace dolmir {

template <class T>
class EventQueue {
  public:
    void push(T item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        ready_.notify_all();
    }
    // The oldest item, waiting at most `wait` for one.
    std::optional<T> pop(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, wait, [this] { return !items_.empty(); }))
            return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

    // Waits at most `wait` until an item is there, taking none.
    bool waitForAny(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        return ready_.wait_for(lock, wait, [this] { return !items_.empty(); });
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
};

}  // namespace dolmir
