// line_reader.cpp: the script's lines read ahead on a thread of their own.
#include "script/line_reader.h"

#include <chrono>

namespace dolmir {

LineFeed::LineFeed(std::istream& in, std::function<void()> wake)
    : shared_(std::make_shared<Shared>()) {
    // Standard input flushes standard output before each read, which the reading thread must
    // never do while the window's thread prints.
    in.tie(nullptr);
    thread_ = std::thread([shared = shared_, &in, wake = std::move(wake)] {
        LineReader reader(in);
        for (;;) {
            std::string text;
            const Read read = reader.next(text);
            std::unique_lock lock(shared->mutex);
            if (shared->stop)
                break;
            shared->lines.emplace_back(read, std::move(text));
            lock.unlock();
            wake();
            lock.lock();
            shared->changed.wait(lock,
                                 [&] { return shared->stop || shared->lines.size() < kAhead; });
            if (shared->stop || read != Read::Line)
                break;
        }
        std::lock_guard lock(shared->mutex);
        shared->exited = true;
        shared->changed.notify_all();
    });
}

LineFeed::~LineFeed() {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->changed.notify_all();
    // A file's next line comes at once; standard input's may never come, and the thread
    // waiting for it is left to the program's end: it touches nothing of the caller's after
    // the stop but the stream it reads.
    const bool exited = shared_->changed.wait_for(lock, std::chrono::milliseconds(200),
                                                  [this] { return shared_->exited; });
    lock.unlock();
    if (exited)
        thread_.join();
    else
        thread_.detach();
}

Read LineFeed::next(std::string& text, const std::function<bool()>& idle) {
    for (;;) {
        {
            std::lock_guard lock(shared_->mutex);
            if (!shared_->lines.empty()) {
                auto [read, line] = std::move(shared_->lines.front());
                shared_->lines.pop_front();
                shared_->changed.notify_all();
                text = std::move(line);
                return read;
            }
        }
        if (!idle())
            return Read::Stopped;
    }
}

}  // namespace dolmir
