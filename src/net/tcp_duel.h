// tcp_duel.h: the connection between the two games over TCP: the hello each way, the frames,
// a dropped connection noticed and, on the guest's side, made again.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "moves/seats.h"
#include "net/wire.h"

namespace dolmir::net {

// Why the game stops for good, as the window or the replay tells it.
struct Ending {
    Bye why = Bye::Left;
    bool byPeer = false;  // the other side said so
    std::string detail;   // a mismatch: both versions
};

class TcpDuel : public QObject {
  public:
    // A connection has this long to say hello; each side speaks at least this often, and a
    // connection silent for longer has dropped; a guest tries again this often.
    static constexpr int kHelloMs = 5000;
    static constexpr int kPingMs = 2000;
    static constexpr int kSilenceMs = 10000;
    static constexpr int kRetryMs = 1000;
    // A guest whose calls no host has answered for this long says so, and calls on.
    static constexpr int kUnansweredMs = 10000;
    // Connections that have not said hello yet, at most: a new one takes the oldest one's place.
    static constexpr int kMaxPending = 32;
    // A peer that reads nothing while this much waits for it has gone.
    static constexpr qint64 kMaxUnsent = 1 << 20;

    struct Events {
        // The other side is there, first or again, with the moves it has.
        std::function<void(std::uint64_t peerHave, bool again)> joined;
        std::function<void(const Message&)> received;
        // The connection dropped, and why: the guest tries again by itself.
        std::function<void(const std::string& why)> lost;
        // The game cannot go on with this peer.
        std::function<void(const Ending&)> ended;
        // The host turned a caller away (a stranger's game, a second guest), and why.
        std::function<void(const std::string& why)> turnedAway;
        // The guest: no host has said hello for the unanswered time since it began to call.
        std::function<void()> unanswered;
    };

    // `have` says how many moves of the game this side has, for the hello.
    TcpDuel(Seat seat, std::function<std::uint64_t()> have, Events events);
    ~TcpDuel() override;

    // The host waits for its guest on every address of the machine; port 0 takes a free one.
    bool listen(std::uint16_t port, std::string& why);
    std::uint16_t port() const;
    // The guest calls the host, and calls again after a drop until close(). With a ticket, the
    // one its host gave it (game()), it comes back to that game with the moves it has.
    void join(const QString& host, std::uint16_t port, const QByteArray& ticket = {});
    // The game both play: the host's secret, told only to the guest it admits, which shows
    // it again to come back.
    const QByteArray& game() const { return game_; }
    // The host: the guest that dropped never played, so its place goes to the next caller new
    // to the game, with a ticket of its own, unless that guest comes back first.
    void openSeat() { seatOpen_ = true; }
    // Drops the connection as one that failed, the other side told it could not be read: the
    // guest calls again, and each side says again what it had said.
    void drop(const std::string& why);
    // For a test: how long calls go unanswered before the guest says so.
    void setUnansweredMs(int ms) { unanswered_.setInterval(ms); }

    void send(const Message& m);
    bool connected() const { return joinedNow_; }
    // Says goodbye and stops: no more calls, no more guests.
    void close(Bye why);
    // Connections waiting for their hello.
    int pending() const { return static_cast<int>(callers_.size()); }

  private:
    struct Conn {
        QPointer<QTcpSocket> socket;
        FrameReader reader;
        QTimer hello;
    };

    void onCaller();
    void readCaller(Conn* c);
    void dropCaller(Conn* c);
    void welcome(std::unique_ptr<Conn> c, const Hello& hello);
    void adopt(QTcpSocket* socket);
    void readPeer();
    void peerGone(const std::string& why);
    void call();
    void sendOn(QTcpSocket* s, const Message& m);
    Hello ownHello() const;
    // This side's versions alone, for a caller turned away to name both.
    Hello versionsHello() const;
    // Why the other side's hello cannot play with this side's, or empty.
    std::string mismatch(const Hello& theirs) const;

    Seat seat_;
    std::function<std::uint64_t()> have_;
    Events events_;
    QTcpServer server_;
    std::list<std::unique_ptr<Conn>> callers_;
    QPointer<QTcpSocket> peer_;
    FrameReader peerReader_;
    bool greeted_ = false;    // the guest: the host's hello has come on this connection
    bool joinedNow_ = false;  // the connection has got past both hellos
    QTimer ping_, silence_, retry_, unanswered_;
    QString host_;
    std::uint16_t hostPort_ = 0;
    QByteArray game_;  // the game both play, told by the host at the first hello
    bool joinedOnce_ = false;
    bool seatOpen_ = false;  // the host: a new caller may take the guest's place
    bool closed_ = false;
};

// The text that names both sides' versions when they cannot play together.
std::string mismatchText(int ourVersion, const std::string& ourBuild, int theirVersion,
                         const std::string& theirBuild);

}  // namespace dolmir::net
