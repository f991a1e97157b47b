// net_match.h: a window's game played with another machine: the session's moves through the
// link, the link's messages through the connection, and what the player is told of it.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "moves/seats.h"
#include "net/duel_link.h"
#include "net/tcp_duel.h"
#include "shell/session.h"

namespace dolmir::net {

class NetMatch : public QObject, private Table {
  public:
    // How long a dropped connection may stay away before the player left may end the game (the
    // window counts it).
    static constexpr int kGraceMs = 90'000;
    // How long the other side may keep back what it owes this side (a reveal, a commitment, the
    // moves it said it has) before the connection is made anew; kept back again on the new one,
    // it ends the game as cheating.
    static constexpr int kOweMs = 10'000;

    struct Events {
        // The other side's move, just before it is carried out here.
        std::function<void(const Move&)> peerMove;
        // The other side is there for the first time.
        std::function<void()> joined;
        // The connection dropped, and came back.
        std::function<void(const std::string& why)> lost;
        std::function<void()> back;
        // The game cannot go on with the other side: it cheated, it is of another version, it
        // left, or the game is over.
        std::function<void(const Ending&)> ended;
        // The host turned a caller away.
        std::function<void(const std::string& why)> turnedAway;
        // The host, after `lost`: the guest that dropped had not played, so it is not waited
        // for; the game waits for a guest again, that one or a new one, who gets `back`.
        std::function<void()> seatOpen;
        // The guest: no host has answered its calls for a while; it calls on.
        std::function<void()> unanswered;
    };

    NetMatch(Session& session, Seat seat, Events events);
    ~NetMatch() override;

    // The host waits for its guest; the guest calls the host (and again after a drop).
    bool host(std::uint16_t port, std::string& why);
    // With a ticket, the guest comes back to the game the ticket is of (after it was closed, from
    // its record), with the moves it has.
    void join(const QString& host, std::uint16_t port, const QByteArray& ticket = {});
    // The guest, made anew from its record after its game was killed: it goes on from the
    // `movesPlayed` the record kept, and join() with the ticket then takes it back to the host.
    void resume(std::uint64_t movesPlayed);
    // The game's secret, which the host gives its guest: the guest's way back to it.
    const QByteArray& ticket() const { return tcp_.game(); }
    // For a test: how long a guest's calls go unanswered before it says so.
    void setUnansweredMs(int ms) { tcp_.setUnansweredMs(ms); }
    std::uint16_t port() const { return tcp_.port(); }

    Seat seat() const { return seat_; }
    bool connected() const { return tcp_.connected(); }
    bool over() const { return ending_.has_value(); }
    const std::optional<Ending>& ending() const { return ending_; }
    const DuelLink& link() const { return link_; }
    DuelLink& link() { return link_; }
    // The connection dropped and the other side, a player of this game, is waited for; not so
    // for a guest that dropped before it played, nor once the game is over.
    bool waitingForReturn() const { return waiting_ && !ending_; }

    // Whether the move is this side's to make now.
    bool mine(const Move& m) const;
    // Stops playing with the other side, telling it why; the session plays on by itself.
    void leave(Bye why = Bye::Left);
    // The time kOweMs, shorter for a test.
    void setOweMs(int ms) { owe_.setInterval(ms); }

  private:
    const GameState& rules() const override { return session_.state(); }
    void carryOut(const Move& m, Seat by, RollSource& rolls) override;
    void dropped() override { session_.moveDropped(); }

    void check();
    void end(const Ending& e);
    // The watchdog on what the other side owes: started when a debt begins or the connection
    // comes back, stopped once it is paid.
    void watch();
    void overdue();

    Session& session_;
    Seat seat_;
    Events events_;
    DuelLink link_;
    TcpDuel tcp_;
    bool waiting_ = false;
    std::optional<Ending> ending_;
    // The guest has played: a move of its own, or a battle act drawn on its secret, is agreed.
    // Until then a guest that drops is no player waited for.
    bool guestPlayed_ = false;
    QTimer owe_;
    std::optional<DuelLink::Debt> watched_;
    std::uint64_t watchedRejoins_ = 0;
    bool oweDropped_ = false;  // the connection was made anew for the debt watched
};

}  // namespace dolmir::net
