// online_client.h: a player's side of a match over NATS, with no window: the lobby, the match's
// log read from its start and played on a game of its own, and this seat's acts sent.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/event_queue.h"
#include "referee/match_game.h"
#include "referee/match_log.h"
#include "referee/nats_handle.h"

namespace dolmir {

// A lobby request that was refused, with the lobby's reason.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The log's messages come on the C client's threads into a queue; the game changes only on the
// caller's thread, in drain(), so a window can call it from its own event loop.
class OnlineClient {
  public:
    OnlineClient(const ServerAddress& where, std::string player);
    ~OnlineClient();
    OnlineClient(const OnlineClient&) = delete;
    OnlineClient& operator=(const OnlineClient&) = delete;

    // The lobby: a new match (its code, this player in seat 1), the open matches ("CODE HOST"
    // each), a match joined by its code, and a quick match with whoever waits. Each follows the
    // match it gives.
    std::string create();
    std::vector<std::string> openMatches();
    Seat join(const std::string& code);
    Seat quick();

    // Reads a match's log from its start: to play a seat again after a lost connection, or to
    // watch it.
    void follow(const std::string& code, Seat seat);
    // Reads a match's log as a spectator: a referee refuses its acts, as it holds no seat.
    void watch(const std::string& code) { follow(code, Seat::Host); }

    // Plays the messages that came so far; how many.
    int drain();
    // Drains until `done` holds, for at most `wait`.
    bool waitUntil(const std::function<bool(const MatchGame&)>& done,
                   std::chrono::milliseconds wait);

    // Sends this seat's act, judged by a referee against the log's last act played here; the
    // referee's answer: `ok SEQ`, or `refused WHY`. An answer lost with a referee that died, or
    // a referee that could not reach the stream, is asked again, and an act that reached the
    // log meanwhile is not sent twice.
    std::string send(const Move& m);
    // The same for a line as it is, to try what a referee makes of a forged one.
    std::string sendLine(const std::string& line);

    // Told on the C client's thread whenever a message of the log has come, for a caller that
    // waits for more than the log; set before following a match.
    void setArrivalHook(std::function<void()> hook) { arrivalHook_ = std::move(hook); }
    // Whether the connection to the server is up now; it calls again by itself when it drops.
    bool connected() const;
    // Closes the connection from any thread: a call waiting for an answer ends at once, with an
    // error. Nothing works on this client afterwards.
    void interrupt();

    const MatchGame& game() const { return game_; }
    const std::string& code() const { return code_; }
    Seat seat() const { return seat_; }
    // The log's messages played here, in order.
    const std::vector<LogEntry>& log() const { return log_; }

  private:
    std::string ask(const std::string& subject, const std::string& body,
                    std::chrono::milliseconds wait);
    Seat seatFromReply(const std::string& reply);
    static void onLog(natsConnection*, natsSubscription*, natsMsg* m, void* closure);

    std::string player_;
    NatsPtr<natsConnection> nc_;
    NatsPtr<jsCtx> js_;
    NatsPtr<natsSubscription> sub_;
    EventQueue<LogEntry> arrived_;
    std::function<void()> arrivalHook_;
    std::string code_;
    Seat seat_ = Seat::Host;
    MatchGame game_;
    std::vector<LogEntry> log_;
    std::vector<Seat> by_;  // whose act each message of log_ was
    bool broken_ = false;
};

}  // namespace dolmir
