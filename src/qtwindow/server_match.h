// server_match.h: a match through a server's referee, as the window's remote match: this seat's
// acts sent through the worker, the referee's log played on the window's session, and the other
// player's presence as the referee tells it.
#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "match/remote_match.h"
#include "referee/match_log.h"

namespace dolmir {

class OnlineWorker;
class TForm1;

class ServerMatch : public RemoteMatch {
  public:
    // `opens` for the host of a match just made: its first act begins the game once the log
    // opens. The session is gated from now on: this seat's acts go to the referee, and `sent`
    // is told of each.
    ServerMatch(TForm1& form, OnlineWorker& worker, Seat seat, bool opens, Events events,
                std::function<void()> sent);
    ~ServerMatch() override;

    // What the worker tells of the match.
    void logged(const LogEntry& e);
    void notTaken();
    void connection(bool up);
    void otherSilent(std::optional<ms> silence);

    // This seat's acts sent and not yet in the log.
    int inFlight() const { return inFlight_; }

    Seat seat() const override { return seat_; }
    bool connected() const override { return up_; }
    bool over() const override { return over_; }
    // A player says it is there every two seconds, and two words may be lost or late.
    ms awayAfter() const override { return ms(6000); }
    void leave() override;

  private:
    void end(const End& e);
    // What is known of the other player now: nothing while this side's connection is down.
    void tellPresence();

    TForm1& form_;
    OnlineWorker& worker_;
    Seat seat_;
    Events events_;
    std::function<void()> sent_;
    bool startPending_;
    bool over_ = false;
    int inFlight_ = 0;
    // The log played so far, against the bounds at which the match ends as a draw.
    std::uint64_t acts_ = 0;
    std::size_t bytes_ = 0;
    bool up_ = true;
    // How long the other player had been silent, as last told, and since when.
    std::optional<ms> silence_;
    QElapsedTimer silenceTold_;
};

}  // namespace dolmir
