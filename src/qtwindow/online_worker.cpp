// online_worker.cpp: the client's requests run one after another on the worker's thread, which
// between them reads what the server sent.
#include "qtwindow/online_worker.h"

#include <QMetaObject>
#include <QPointer>
#include <chrono>
#include <memory>

namespace dolmir {

using namespace std::chrono_literals;

// The thread starts in the body, after the address, the name and the callbacks are in place for
// run() to use.
OnlineWorker::OnlineWorker(ServerAddress where, std::string player, Events events)
    : where_(std::move(where)), player_(std::move(player)), events_(std::move(events)) {
    thread_ = std::thread([this] { run(); });
}

// Waits for run() to end; retire() has by then interrupted the client, so that a request under way
// need not run its course.
OnlineWorker::~OnlineWorker() {
    retire();
    thread_.join();
}

void OnlineWorker::retire() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // client_ is read under the lock that run() holds while it clears the pointer and deletes
        // the client, so interrupt() cannot reach a deleted one.
        if (client_)
            client_->interrupt();
    }
    wake_.notify_all();
}

// Jobs run in the order queued, on the worker's thread; the caller does not wait, and results come
// back through post().
void OnlineWorker::queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

// Carries a callback from the worker's thread to the thread this object lives in, through its
// event loop.
void OnlineWorker::post(std::function<void()> f) {
    if (stopping_)
        return;
    // Looked at again when it comes: the worker may have been retired meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, f = std::move(f)] {
            if (!stopping_)
                f();
        },
        Qt::QueuedConnection);
}

// Forgets what was told of the previous match, so that the next tell() reports the new log from
// its first entry. The code is copied now, since the callback runs later on another thread.
void OnlineWorker::seat(OnlineClient& c, Seat s, bool fresh) {
    told_ = 0;
    toldSilence_.reset();
    toldIn_.reset();
    post([this, s, fresh, code = c.code()] {
        if (events_.seated)
            events_.seated(s, code, fresh);
    });
}

void OnlineWorker::create() {
    queue([this](OnlineClient& c) {
        c.create();
        seat(c, Seat::Host, true);
    });
}

void OnlineWorker::quick() {
    queue([this](OnlineClient& c) { seat(c, c.quick(), true); });
}

void OnlineWorker::join(const std::string& code) {
    queue([this, code](OnlineClient& c) { seat(c, c.join(code), false); });
}

void OnlineWorker::list() {
    queue([this](OnlineClient& c) {
        post([this, open = c.openMatches()] {
            if (events_.lobby)
                events_.lobby(open);
        });
    });
}

void OnlineWorker::send(const Move& m) {
    queue([this, m](OnlineClient& c) {
        const std::string answer = c.send(m);
        // Only an answer that begins with "ok " counts as taken; any other, a bare "ok" included,
        // is reported.
        if (answer.rfind("ok ", 0) != 0)
            post([this, answer] {
                if (events_.notTaken)
                    events_.notTaken(answer);
            });
    });
}

// Runs on the worker's thread after each round and posts only what differs from what was last
// told.
void OnlineWorker::tell(OnlineClient& c) {
    c.drain();
    for (; told_ < c.log().size(); ++told_)
        post([this, e = c.log()[told_]] {
            if (events_.logged)
                events_.logged(e);
        });
    const auto silence = c.otherSilence();
    // Compared in whole seconds, so that presence is not reported every round: 2400 and 2999 both
    // give 2 and are told once, 3000 is told anew. No value differs from 0 seconds and is told
    // too.
    const auto seconds = silence ? std::optional<long long>(silence->count() / 1000) : std::nullopt;
    if (seconds != toldSilence_) {
        toldSilence_ = seconds;
        post([this, silence] {
            if (events_.presence)
                events_.presence(silence);
        });
    }
    if (const auto in = c.otherIn(); in && in != toldIn_) {
        toldIn_ = in;
        post([this, in = *in] {
            if (events_.otherIn)
                events_.otherIn(in);
        });
    }
    if (c.connected() != up_) {
        up_ = !up_;
        post([this, up = up_] {
            if (events_.connection)
                events_.connection(up);
        });
    }
}

void OnlineWorker::run() {
    std::unique_ptr<OnlineClient> client;
    while (!stopping_) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The connection's state is looked at every tenth of a second at the latest.
            wake_.wait_for(lock, 100ms, [this] { return stopping_ || arrived_ || !jobs_.empty(); });
            // Cleared before tell() drains the client, so that a message arriving during the drain
            // raises it again. A wait that merely times out goes on with an empty job and still
            // reaches tell().
            arrived_ = false;
            if (stopping_)
                break;
            if (!jobs_.empty()) {
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
        }
        try {
            // The connection is made with the first job, not with the worker. If that fails, the
            // job is lost but the loop goes on, and the next job tries to connect again.
            if (job && !client) {
                auto made = std::make_unique<OnlineClient>(where_, player_);
                made->setArrivalHook([this] {
                    arrived_ = true;
                    wake_.notify_all();
                });
                std::lock_guard lock(mutex_);
                // Looked at under the lock that retire() takes: either retire() finds the client
                // and interrupts it, or the stop is seen here.
                if (stopping_)
                    break;
                client_ = made.get();
                client = std::move(made);
            }
            if (job)
                job(*client);
            if (client)
                tell(*client);
        } catch (const Refused& e) {
            post([this, why = std::string(e.what())] {
                if (events_.failed)
                    events_.failed(Failure::Refused, why);
            });
        } catch (const NatsError& e) {
            // Once stopping, an error ends the loop without a report.
            if (stopping_)
                break;
            const bool credentials =
                e.status == NATS_CONNECTION_AUTH_FAILED || e.status == NATS_NOT_PERMITTED;
            // A credentials error is told as such at any time. Any other counts as a refusal if
            // the client exists, and as a failed connection if it was still being made.
            const Failure kind = credentials ? Failure::Credentials
                                 : client    ? Failure::Refused
                                             : Failure::Connection;
            post([this, kind, why = std::string(e.what())] {
                if (events_.failed)
                    events_.failed(kind, why);
            });
        }
    }
    {
        std::lock_guard lock(mutex_);
        client_ = nullptr;
        client.reset();
    }
    finished_ = true;
}

}  // namespace dolmir
