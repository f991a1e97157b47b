// referee.h: the referee: answers the lobby and judges, rolls and logs the acts of matches.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "referee/lobby.h"
#include "referee/log_pieces.h"
#include "referee/match_game.h"
#include "referee/match_log.h"
#include "referee/nats_handle.h"
#include "referee/partition_probe.h"
#include "referee/presence.h"
#include "referee/request_rate.h"
#include "referee/subjects.h"
#include "referee/system_rolls.h"
#include "referee/waited_count.h"

namespace dolmir {

// The partitions of matches a referee serves, of `count`, the servers' own (partitions.conf):
// each partition's own queue group. None listed: all of them.
struct Partitions {
    int count = kDefaultPartitions;
    std::vector<int> served;
};

// Any number of referees share the work of a partition in its queue group. What a referee keeps
// of a match is only its log played out, the game and the place in the log it has read to:
// whatever another referee appended meanwhile is read after that place, a batch at a time. A
// referee that dies loses nothing.
class Referee {
  public:
    // `workers` acts of each partition are judged at once, of as many matches; one match's
    // acts one at a time. Throws PartitionMismatch when the servers split matches otherwise.
    Referee(const ServerAddress& where, int replicas, int workers = 4,
            const Partitions& partitions = {});
    ~Referee();
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;

    // The reply to an act: `ok SEQ` (its place in the stream) and on the next line the message
    // appended, `stale SEQ` (the player had not seen the log's last act, at SEQ) or
    // `refused WHY`; `busy WHY` from the caller when the stream could not be reached.
    std::string judge(const std::string& subject, const std::string& body);
    // The reply to a read of a match's log after the sequence in `body`: `ok MORE` and on the
    // next lines the messages as log pieces, as many as a message of the server holds (MORE 1
    // when the log goes on past them), or `refused WHY` to anyone but the match's players and
    // watchers.
    std::string read(const std::string& subject, const std::string& body);
    // A player's word that it is there: kept for a player of the match, by every referee.
    void heard(const std::string& subject);
    // The reply to it, from one referee: `ok MS`, how long the other player has been silent,
    // `ok none` while the match waits for its guest, or `refused WHY`.
    std::string here(const std::string& subject);
    // A lobby request answered, with this referee's clock, unless its reply subject is not its
    // asker's (repliesDropped) or its asker has given up by its deadline (lateDropped): a
    // player over its bound of requests a second is refused, and one whose request names no
    // deadline this referee can go by is told the clock (lobby_clock.h).
    void lobbyRequest(natsMsg* m);
    // The reply to a lobby request: the lobby's answer, or `refused WHY`.
    std::string lobbyAnswer(const std::string& subject, const std::string& body);
    // Whether request `m` may be answered: its reply subject lies under the asker's own inbox
    // prefix, the name its subject carries. Any other is counted, and neither answered nor
    // served.
    bool answerable(natsMsg* m);
    // `text` sent as the reply to `m`, if it is answerable.
    void answer(natsMsg* m, const std::string& text);
    // The requests dropped for a reply subject not their asker's own.
    const WaitedCount& repliesDropped() const { return dropped_; }
    // The lobby requests dropped past their deadlines.
    const WaitedCount& lateDropped() const { return late_; }
    // A match's seats as this referee has them (those of a full match kept once read).
    std::optional<MatchSeats> seats(const std::string& code);
    // The log messages read to judge acts: what catching up with other referees cost.
    std::uint64_t messagesRead() const { return messagesRead_.load(); }
    // The bounds at which a match ends as a draw, for the matches read from now on; and the
    // most matches kept played out at once, the least recently judged dropped past it.
    void setLogBounds(LogBounds bounds) { bounds_ = bounds; }
    void setMatchesKept(std::size_t most) { matchesKept_ = most; }
    // The matches kept played out now.
    std::size_t matchesKnown();
    // Hands its work over: each subscription drained, so that the requests it took are
    // answered and the rest go to the queue groups' other members. Waits at most `most`
    // milliseconds; whether every subscription was drained by then.
    bool drain(int most);
    // Serves partition `p` from now on, besides those it serves, unless it does already.
    void serve(int p);
    // The partitions a stopping referee names (`0,2`) served from now on, unless this one is
    // stopping too.
    void takeOver(const std::string& body);
    // The partitions served now.
    std::vector<int> served();
    // Whether the server has closed the connection for good, as the C client does once it has
    // been refused twice on calling again: a referee then has to be made anew.
    bool closed() const { return natsConnection_Status(nc_.get()) == NATS_CONN_STATUS_CLOSED; }

  private:
    struct Known {
        explicit Known(LogBounds bounds) : game(bounds) {}
        std::mutex lock;         // held while one of the match's acts is judged
        bool opened = false;     // the log's opening has been read
        bool broken = false;     // a message no referee writes: the match is judged no more
        MatchGame game;          // the acts applied, till the match is over
        bool over = false;       // the match is over: its game is kept no more
        std::uint64_t last = 0;  // the subject's last message read, applied or passed over
        std::list<std::string>::iterator used;  // its place in used_
    };
    // The match's seats; none for a match the lobby does not know.
    std::optional<MatchSeats> seatsOf(const std::string& code);
    // Reads and plays the match's messages after the last read, a batch at a time, to the
    // log's end or the message at `until`; false for no match, or a log no referee wrote.
    // Called with the match's lock held.
    bool catchUp(const std::string& code, Known& k, std::uint64_t until = UINT64_MAX);
    // The match is over: known from now on only as over.
    void finish(const std::string& code, Known& k);
    // The match's copy, made when missing; the least recently used past matchesKept_ dropped.
    std::shared_ptr<Known> known(const std::string& code);
    // The match has ended: its seats and presence are kept no more.
    void forget(const std::string& code);
    // An id no other append of any referee has: this referee's random one and a count.
    std::string appendId();
    // A message just appended, sent to each seat's own subject.
    void tell(const MatchSeats& who, const std::string& code, const LogPiece& piece);

    NatsPtr<natsConnection> nc_;
    NatsPtr<jsCtx> js_;
    std::unique_ptr<Lobby> lobby_;
    NatsPtr<natsSubscription> lobbySub_;
    NatsPtr<natsSubscription> handoverSub_;  // of the referees that stop
    std::mutex subsLock_;                    // for the partitions' subscriptions below
    std::vector<int> served_;
    const int workers_;
    std::atomic<bool> draining_{false};
    std::vector<NatsPtr<natsSubscription>> actSubs_;
    std::vector<NatsPtr<natsSubscription>> readSubs_;
    std::vector<NatsPtr<natsSubscription>> heardSubs_;  // every referee's, of every player's word
    std::vector<NatsPtr<natsSubscription>> hereSubs_;   // the queue group's, to answer it
    std::mutex mutex_;                                  // for the two maps and used_
    std::map<std::string, std::shared_ptr<Known>> known_;
    std::list<std::string> used_;              // the matches known, the most recently judged first
    std::map<std::string, MatchSeats> seats_;  // matches whose seats are both taken
    SystemRolls rolls_;
    Presence presence_;
    WaitedCount dropped_;
    WaitedCount late_;
    RequestRate rate_;  // of lobby requests, by player
    std::atomic<std::uint64_t> messagesRead_{0};
    LogBounds bounds_;
    std::size_t matchesKept_ = 4000;
    const std::uint64_t idBase_ = std::random_device{}() * 0x100000000ULL + std::random_device{}();
    std::uint64_t appends_ = 0;
};

}  // namespace dolmir
