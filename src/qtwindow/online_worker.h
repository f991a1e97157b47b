// online_worker.h: a player's client of a server on a thread of its own, so that the window's
// event loop never waits for the server; what the client brings is handed to that loop.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/move.h"
#include "online/online_client.h"

namespace dolmir {

class OnlineWorker : public QObject {
  public:
    // Why a request came to nothing: no connection to the server, a name or password it did
    // not take, or the lobby refused it (its reason in the detail, or no referee answered).
    enum class Failure { Connection, Credentials, Refused };

    // Each comes on the window's thread, in the order the client's thread saw it.
    struct Events {
        // The server took this player into a match, by a request of the lobby: `fresh` for a
        // match just made (created, or paired at random), not one joined by its code.
        std::function<void(Seat seat, const std::string& code, bool fresh)> seated;
        // The lobby's open matches, a line each ("CODE HOST").
        std::function<void(const std::vector<std::string>& open)> lobby;
        // A request that came to nothing.
        std::function<void(Failure kind, const std::string& detail)> failed;
        // The next message of the followed match's log, checked by the client's own game.
        std::function<void(const LogEntry& entry)> logged;
        // The referee's answer to this seat's act when it was not taken (`refused WHY`).
        std::function<void(const std::string& answer)> notTaken;
        // The connection to the server went or came back.
        std::function<void(bool up)> connection;
        // How long the other player has been silent, as it changed (by whole seconds); none
        // when not known.
        std::function<void(std::optional<std::chrono::milliseconds> silence)> presence;
        // Whether the match has its other player, once a referee has told, and as it changes.
        std::function<void(bool in)> otherIn;
    };

    // Connects on the worker's thread: the first request waits for the connection.
    OnlineWorker(ServerAddress where, std::string player, Events events);
    // Stops: a request that waits for an answer is cut off, but a connection still being
    // tried is waited for (a server that does not answer takes its connect timeout).
    ~OnlineWorker() override;
    // Stops without waiting: from now on the window is told nothing, not even what was
    // handed to it before; the worker ends on its own thread, and finished() says so.
    void retire();
    bool finished() const { return finished_; }

    void create();
    void quick();
    void join(const std::string& code);
    void list();
    // This seat's act in the followed match; acts go out one at a time, in order.
    void send(const Move& m);

  private:
    using Job = std::function<void(OnlineClient&)>;
    void queue(Job job);
    void run();
    void seat(OnlineClient& c, Seat s, bool fresh);
    // Tells the window what came since it was last told: log messages, and the connection.
    void tell(OnlineClient& c);
    // Hands `f` to the window's thread; dropped if this worker is gone by then.
    void post(std::function<void()> f);

    ServerAddress where_;
    std::string player_;
    Events events_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    OnlineClient* client_ = nullptr;  // the worker thread's, while it is connected
    // The worker thread's: how much of the client's log the window has, and the connection
    // as it was last told.
    size_t told_ = 0;
    bool up_ = false;
    std::optional<long long> toldSilence_;  // in whole seconds
    std::optional<bool> toldIn_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> finished_ = false;  // the worker's thread has let its client go
    // A log message came since the worker last looked. Set on the C client's thread without
    // the lock, which the closing of the connection may hold: a wake-up lost to that race
    // costs one turn of the worker's wait.
    std::atomic<bool> arrived_ = false;
    std::thread thread_;
};

}  // namespace dolmir
