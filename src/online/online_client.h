// online_client.h: a player's side of a match over NATS, with no window: the lobby, the match's
// log read from its start and played on a game of its own, and this seat's acts sent.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "online/event_queue.h"
#include "referee/log_pieces.h"
#include "referee/match_game.h"
#include "referee/match_log.h"
#include "referee/nats_handle.h"

namespace dolmir {

// A lobby request that was refused, with the lobby's reason.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The log's messages come on the C client's threads into a queue; the game changes only on the
// caller's thread, in drain(), so a window can call it from its own event loop. A referee sends
// each message of the match to this player's own subject as it is appended; the log from its
// start, and whatever went missing on the way (a gap in the messages' sequences, a connection
// lost and back, a long silence), is asked of a referee, which answers the match's players and
// watchers alone.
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
    // Lets `watcher` watch the match followed, of which this player holds a seat and which has
    // both its players; throws Refused otherwise.
    void invite(const std::string& watcher);

    // Reads a match's log from its start: to play a seat again after a lost connection, or to
    // watch it.
    void follow(const std::string& code, Seat seat);
    // Reads a match's log as a spectator, once one of its players has let this one in (invite):
    // a referee refuses its acts, as it holds no seat. A watcher is sent nothing as the match
    // goes on; it asks for the log's new messages twice a second.
    void watch(const std::string& code);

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
    // The bounds at which a match ends as a draw, for the matches followed from now on: the
    // referee's own, which a test makes small.
    void setLogBounds(LogBounds bounds) { bounds_ = bounds; }
    // How long the other player of the match followed has been silent, as a referee last told
    // it, counted on since: a player says it is there every two seconds of the match. None
    // while the match waits for its guest, for a watcher, or when no referee has told lately.
    std::optional<std::chrono::milliseconds> otherSilence() const;
    // Whether the match followed has its other player, as a referee told it: none until one
    // has; false while a match made here waits for its guest.
    std::optional<bool> otherIn() const { return otherIn_; }

    // Whether the connection to the server is up now; it calls again by itself when it drops.
    // One the server closed for good is called anew as the client drains, once a second.
    bool connected() const;
    // Closes the connection from any thread: a call waiting for an answer ends at once, with an
    // error. Nothing works on this client afterwards.
    void interrupt();

    const MatchGame& game() const { return game_; }
    const std::string& code() const { return code_; }
    Seat seat() const { return seat_; }
    // The log's messages played here, in order: its opening and its acts, and no copy of an
    // act that the store took twice.
    const std::vector<LogEntry>& log() const { return log_; }
    // The match's last message read, played or passed over as a copy: a referee judges an act
    // against it.
    std::uint64_t lastSeq() const { return lastRead_; }

  private:
    struct Arrival {
        enum class Kind { Piece, ReadDone, Reconnected, Silence } kind = Kind::Piece;
        std::string code;  // the match it is of; none for Reconnected
        LogPiece piece;
        bool more = false;  // a read's answer that the log goes on past
        std::optional<std::chrono::milliseconds> silence;  // the other player's, as told
    };

    NatsPtr<natsConnection> call(const ServerAddress& where);
    // The answers' subscriptions on the connection, and the followed match's.
    void subscribe();
    void subscribeMatch();
    // The C client closes a connection for good once the server has refused it twice on
    // calling again, whatever its reconnect settings: one NKey signature in 256 is refused by
    // mistake, and a server may be given a wrong users file for a moment. A new connection
    // then takes its place, and what the old one missed is read.
    void callAgainIfClosed(std::chrono::steady_clock::time_point now);
    // Whether a request's status is as good as no answer: none came, no referee was there, or
    // the connection was closed by the server rather than by this side.
    bool unanswered(natsStatus s);
    std::string ask(const std::string& subject, const std::string& body,
                    std::chrono::milliseconds wait);
    // A lobby request's answer, empty when none came. Its deadline is reckoned on the clock a
    // referee last told (lobby_clock.h), this side's serving only to measure the time since.
    std::string askLobby(const std::string& request, const std::string& body);
    Seat seatFromReply(const std::string& reply);
    // Plays the pieces held that follow the last message played, in order; how many.
    int playHeld();
    // Asks a referee for the log's messages after the last played here, unless a read is out.
    void askForMissing();
    // Keeps what a callback brought, and tells the arrival hook.
    void arrive(Arrival a) {
        arrived_.push(std::move(a));
        if (arrivalHook_)
            arrivalHook_();
    }
    static void onPiece(natsConnection*, natsSubscription*, natsMsg* m, void* closure);
    static void onReadAnswer(natsConnection*, natsSubscription*, natsMsg* m, void* closure);
    static void onReconnected(natsConnection*, void* closure);
    static void onHereAnswer(natsConnection*, natsSubscription*, natsMsg* m, void* closure);
    // Says this player is there, every two seconds of a match it plays.
    void sayHere(std::chrono::steady_clock::time_point now);

    std::string player_;
    EventQueue<Arrival> arrived_;  // before the connection, whose callbacks push to it
    std::function<void()> arrivalHook_;
    NatsPtr<natsConnection> nc_;
    ServerAddress where_;
    // Held to close the connection from another thread, and to put a new one in its place.
    std::mutex ncLock_;
    bool interrupted_ = false;
    std::chrono::steady_clock::time_point nextCall_;
    NatsPtr<natsSubscription> sub_;       // the match's messages sent to this player
    NatsPtr<natsSubscription> readsSub_;  // the answers to reads
    NatsPtr<natsSubscription> hereSub_;   // the answers to a player's word that it is there
    std::string readsInbox_;
    std::string hereInbox_;
    struct ToldClock {
        std::int64_t told = 0;                     // a referee's clock, in ms since the epoch
        std::chrono::steady_clock::time_point at;  // when it was told
    };
    std::optional<ToldClock> refereeClock_;
    std::string code_;
    Seat seat_ = Seat::Host;
    LogBounds bounds_;
    MatchGame game_;
    std::vector<LogEntry> log_;
    std::vector<Seat> by_;  // whose act each message of log_ was
    std::uint64_t lastRead_ = 0;
    bool broken_ = false;
    std::map<std::uint64_t, LogPiece> held_;  // come after a gap, by sequence
    bool watching_ = false;
    bool reading_ = false;  // a read is out
    bool wantRead_ = false;
    std::chrono::steady_clock::time_point readSent_;
    std::chrono::steady_clock::time_point lastHeard_;
    std::chrono::milliseconds quietFor_{0};  // how long a silence is before a read
    std::chrono::steady_clock::time_point hereSent_;
    std::optional<std::chrono::milliseconds> otherSilence_;
    std::optional<bool> otherIn_;
    std::chrono::steady_clock::time_point silenceTold_;
};

}  // namespace dolmir
