// referee.cpp: each act checked against the log's last act, the rules and the seat, then its
// rolls drawn, then appended only if no other act came first.
#include "referee/referee.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "referee/act_line.h"
#include "referee/lobby_clock.h"
#include "referee/match_log.h"
#include "referee/subjects.h"

namespace dolmir {

namespace {

void onLobby(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    static_cast<Referee*>(closure)->lobbyRequest(m);
}

// Replies with `answer`'s text, or `busy WHY` when the service failed it: the service's fault,
// not the request's, which the player may send again. Nothing is done for a request whose
// reply could not be sent.
void replyWith(natsMsg* m, void* closure, const std::function<std::string()>& answer) {
    auto* referee = static_cast<Referee*>(closure);
    if (!referee->answerable(m))
        return;
    std::string text;
    try {
        text = answer();
    } catch (const NatsError& e) {
        text = "busy " + std::string(e.what());
    }
    referee->answer(m, text);
}

void onAct(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    replyWith(m, closure, [&] {
        return static_cast<Referee*>(closure)->judge(natsMsg_GetSubject(m), dataOf(m));
    });
}

void onRead(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    replyWith(m, closure, [&] {
        return static_cast<Referee*>(closure)->read(natsMsg_GetSubject(m), dataOf(m));
    });
}

void onHeard(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    try {
        static_cast<Referee*>(closure)->heard(natsMsg_GetSubject(m));
    } catch (const NatsError&) {
        // The lobby out of reach: the next word, a few seconds on, is kept.
    }
}

void onHandover(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    static_cast<Referee*>(closure)->takeOver(dataOf(m));
}

void onHere(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    replyWith(m, closure,
              [&] { return static_cast<Referee*>(closure)->here(natsMsg_GetSubject(m)); });
}

// The sequence of the match's last message, 0 for none: one direct get, however long the log.
std::uint64_t lastOfLog(jsCtx* js, const std::string& code) {
    const std::string subject = logSubject(code);
    jsDirectGetMsgOptions o;
    jsDirectGetMsgOptions_Init(&o);
    o.LastBySubject = subject.c_str();
    natsMsg* m = nullptr;
    const std::string stream = matchStream(partitionOf(code));
    const natsStatus s = js_DirectGetMsg(&m, js, stream.c_str(), nullptr, &o);
    if (s == NATS_NOT_FOUND)
        return 0;
    check(s, "a match's last message");
    NatsPtr<natsMsg> owned(m);
    return natsMsg_GetSequence(m);
}

// What a read's answer holds besides its pieces: its first line, and the message's own words.
constexpr std::size_t kReadFraming = 1024;
// A referee catching up with a match holds this much of its log at a time, played before the
// next batch is read.
constexpr std::size_t kCatchUpBatch = 256 * 1024;

}  // namespace

Referee::Referee(const ServerAddress& where, int replicas, int workers,
                 const Partitions& partitions)
    : nc_(connectTo(where, "referee")), workers_(workers) {
    setPartitionCount(partitions.count);
    checkPartitions(nc_.get(), partitions.count);
    jsCtx* js = nullptr;
    check(natsConnection_JetStream(&js, nc_.get(), nullptr), "jetstream");
    js_.reset(js);
    ensureStoreOnceReady(js, replicas);
    lobby_ = std::make_unique<Lobby>(js);
    natsSubscription* sub = nullptr;
    const std::string lobby = anyLobbySubject();
    check(natsConnection_QueueSubscribe(&sub, nc_.get(), lobby.c_str(), kLobbyQueue, onLobby, this),
          "lobby");
    lobbySub_.reset(sub);
    std::vector<int> served = partitions.served;
    if (served.empty())
        for (int p = 0; p < partitions.count; ++p) served.push_back(p);
    for (const int p : served) serve(p);
    // A referee that stops hands its partitions over to those that go on.
    check(natsConnection_Subscribe(&sub, nc_.get(), kHandoverSubject, onHandover, this),
          "handing over");
    handoverSub_.reset(sub);
    check(natsConnection_Flush(nc_.get()), "flush");
}

void Referee::serve(int p) {
    std::lock_guard lock(subsLock_);
    if (std::find(served_.begin(), served_.end(), p) != served_.end())
        return;
    served_.push_back(p);
    const std::string queue = refereeQueue(p);
    const std::string acts = anyPartitionSubject(p, "act");
    const std::string reads = anyPartitionSubject(p, "read");
    const std::string here = anyPartitionSubject(p, "here");
    natsSubscription* sub = nullptr;
    // Each subscription has a thread of its own, and all are members of the partition's
    // queue group.
    for (int i = 0; i < workers_; ++i) {
        check(natsConnection_QueueSubscribe(&sub, nc_.get(), acts.c_str(), queue.c_str(), onAct,
                                            this),
              "acts");
        actSubs_.emplace_back(sub);
    }
    for (int i = 0; i < 2; ++i) {
        check(natsConnection_QueueSubscribe(&sub, nc_.get(), reads.c_str(), queue.c_str(), onRead,
                                            this),
              "reads");
        readSubs_.emplace_back(sub);
    }
    check(natsConnection_Subscribe(&sub, nc_.get(), here.c_str(), onHeard, this), "presence");
    heardSubs_.emplace_back(sub);
    check(natsConnection_QueueSubscribe(&sub, nc_.get(), here.c_str(), queue.c_str(), onHere, this),
          "presence answers");
    hereSubs_.emplace_back(sub);
}

void Referee::takeOver(const std::string& body) {
    if (draining_)
        return;
    const auto partitions = partitionList(body, partitionCount());
    if (!partitions)
        return;
    for (const int p : *partitions) {
        try {
            serve(p);
        } catch (const NatsError&) {
            // The connection lost: the partition is served by whoever else heard.
        }
    }
    natsConnection_Flush(nc_.get());
}

std::vector<int> Referee::served() {
    std::lock_guard lock(subsLock_);
    return served_;
}

Referee::~Referee() {
    natsSubscription_Unsubscribe(handoverSub_.get());
    for (auto* subs : {&actSubs_, &readSubs_, &heardSubs_, &hereSubs_})
        for (auto& sub : *subs) natsSubscription_Unsubscribe(sub.get());
    natsSubscription_Unsubscribe(lobbySub_.get());
    natsConnection_Close(nc_.get());
}

bool Referee::drain(int most) {
    // The partitions it served are taken over by every referee that goes on, before its own
    // subscriptions end: a partition that only this referee served would be served by none.
    draining_ = true;
    natsSubscription_Unsubscribe(handoverSub_.get());
    std::string list;
    for (const int p : served()) {
        if (!list.empty())
            list += ',';
        list += std::to_string(p);
    }
    natsConnection_PublishString(nc_.get(), kHandoverSubject, list.c_str());
    natsConnection_Flush(nc_.get());
    // The subscriptions alone, not the connection: a request being judged still appends to
    // the log and reads the lobby through it.
    std::lock_guard lock(subsLock_);
    std::vector<natsSubscription*> all{lobbySub_.get()};
    for (auto* subs : {&actSubs_, &readSubs_, &heardSubs_, &hereSubs_})
        for (auto& sub : *subs) all.push_back(sub.get());
    for (natsSubscription* sub : all) natsSubscription_Drain(sub);
    natsConnection_Flush(nc_.get());
    const int64_t until = nats_Now() + most;
    bool drained = true;
    for (natsSubscription* sub : all)
        drained = natsSubscription_WaitForDrainCompletion(
                      sub, std::max<int64_t>(1, until - nats_Now())) == NATS_OK &&
                  drained;
    return drained;
}

bool Referee::answerable(natsMsg* m) {
    const auto player = requesterOf(natsMsg_GetSubject(m));
    if (player && ownInbox(natsMsg_GetReply(m), *player))
        return true;
    dropped_.add();
    return false;
}

void Referee::answer(natsMsg* m, const std::string& text) {
    if (answerable(m))
        natsConnection_Publish(nc_.get(), natsMsg_GetReply(m), text.data(),
                               static_cast<int>(text.size()));
}

void Referee::lobbyRequest(natsMsg* m) {
    // Nothing done for a reply that could not be sent: no match opened that nobody hears of.
    if (!answerable(m))
        return;
    const char* deadline = nullptr;
    const auto told = natsMsgHeader_Get(m, kDeadlineHeader, &deadline) == NATS_OK
                          ? std::optional<std::string>(deadline)
                          : std::nullopt;
    const std::int64_t now = clockNow();
    const Timeliness when = timeliness(told, now);
    // Its asker has given up (this referee was paused, or the request long on its way): done
    // now it would seat a player who went, or open a match nobody hears of.
    if (when == Timeliness::Late) {
        late_.add();
        return;
    }
    const auto player = requesterOf(natsMsg_GetSubject(m));
    std::string text;
    if (!rate_.allow(*player))
        text = "refused too many requests";
    else if (when == Timeliness::NoClock)
        text = kClockRefusal;
    else
        text = lobbyAnswer(natsMsg_GetSubject(m), dataOf(m));
    natsMsg* reply = nullptr;
    if (natsMsg_Create(&reply, natsMsg_GetReply(m), nullptr, text.data(),
                       static_cast<int>(text.size())) != NATS_OK)
        return;
    NatsPtr<natsMsg> owned(reply);
    natsMsgHeader_Set(reply, kClockHeader, std::to_string(clockNow()).c_str());
    natsConnection_PublishMsg(nc_.get(), reply);
}

std::string Referee::lobbyAnswer(const std::string& subject, const std::string& body) {
    const auto address = lobbyAddress(subject);
    if (!address)
        return "refused bad request";
    try {
        return lobby_->answer(address->request, address->player, body);
    } catch (const NatsError& e) {
        return "refused " + std::string(e.what());
    }
}

std::optional<MatchSeats> Referee::seats(const std::string& code) {
    return seatsOf(code);
}

std::optional<MatchSeats> Referee::seatsOf(const std::string& code) {
    {
        std::lock_guard lock(mutex_);
        if (const auto it = seats_.find(code); it != seats_.end())
            return it->second;
    }
    const auto s = lobby_->seats(code);
    if (s && !s->guest.empty()) {
        std::lock_guard lock(mutex_);
        seats_.emplace(code, *s);  // seats once both are taken never change
    }
    return s;
}

std::shared_ptr<Referee::Known> Referee::known(const std::string& code) {
    std::lock_guard lock(mutex_);
    auto& k = known_[code];
    if (k) {
        used_.splice(used_.begin(), used_, k->used);
        return k;
    }
    k = std::make_shared<Known>(bounds_);
    used_.push_front(code);
    k->used = used_.begin();
    const std::shared_ptr<Known> made = k;
    // A match dropped is read again from its start when next judged; one being judged now is
    // held by its judge until the act is done.
    while (used_.size() > std::max<std::size_t>(matchesKept_, 1)) {
        known_.erase(used_.back());
        seats_.erase(used_.back());
        used_.pop_back();
    }
    return made;
}

std::size_t Referee::matchesKnown() {
    std::lock_guard lock(mutex_);
    return known_.size();
}

void Referee::forget(const std::string& code) {
    // The match's game stays known, to refuse its acts as over with nothing read, until it is
    // the least recently used.
    {
        std::lock_guard lock(mutex_);
        seats_.erase(code);
    }
    presence_.forget(code);
}

void Referee::finish(const std::string& code, Known& k) {
    // A finished match is kept known only to refuse its acts without reading its log: its
    // game, with the battle's whole story, goes.
    k.over = true;
    k.game = MatchGame(bounds_);
    forget(code);
}

bool Referee::catchUp(const std::string& code, Known& k, std::uint64_t until) {
    while (!k.broken) {
        const LogRead batch = readLogAfter(js_.get(), code, k.last, kCatchUpBatch, until);
        messagesRead_ += batch.entries.size();
        for (const LogEntry& e : batch.entries) {
            // The log begins with its opening, once.
            if (k.opened == (e.data == kLogOpening) || k.game.take(e.data) == Played::Broken) {
                k.broken = true;
                return false;
            }
            k.opened = true;
            k.last = e.seq;
        }
        if (!batch.more) {
            if (k.opened && k.game.over())
                finish(code, k);
            return k.opened;
        }
    }
    return false;
}

std::string Referee::judge(const std::string& subject, const std::string& body) {
    const auto address = partitionAddress(subject, "act");
    if (!address)
        return "refused bad subject";
    const size_t blank = body.find(' ');
    std::uint64_t seen = 0;
    if (blank == std::string::npos || !(std::istringstream(body.substr(0, blank)) >> seen))
        return "refused bad act";
    const std::optional<Move> m = parseAct(body.substr(blank + 1));
    if (!m)
        return "refused bad act";
    const auto who = seatsOf(address->code);
    if (!who)
        return "refused no such match";
    const auto seat = who->seatOf(address->player);
    if (!seat)
        return "refused not a player of this match";

    const std::string& code = address->code;
    const std::shared_ptr<Known> k = known(code);
    std::lock_guard lock(k->lock);
    if (!k->opened && !catchUp(code, *k))
        return "refused no such match";
    if (k->broken)
        return "refused no such match";
    if (k->over)
        return "refused the match is over";
    if (seen > k->last) {
        // The player has seen acts this referee has not: they are read, and only they, up to
        // the one the player names. A player that claims to have seen past the log's end is
        // refused once the referee has read what it lacked: each such act after costs one
        // read that finds nothing.
        if (!catchUp(code, *k, seen))
            return "refused no such match";
        if (seen > k->last)
            return "refused beyond the log";
    }
    if (seen != k->last)
        return "stale " + std::to_string(k->last);
    if (const auto why = k->game.refusal(*seat, *m))
        return "refused " + *why;
    // The rolls are drawn only now that the act is locked in, on a copy of the game, which
    // replaces the known one once the act is in the log.
    MatchGame next = k->game;
    const std::string message = next.carryOut(*m, rolls_);
    const std::uint64_t parent = k->last;
    std::uint64_t seq = 0;
    const std::string id = appendId();
    // An act whose answer was lost may be in the log: the next act reads after `parent`.
    if (appendToLog(js_.get(), code, message, parent, seq, id) == Appended::Stale) {
        if (!catchUp(code, *k))
            return "refused no such match";
        return "stale " + std::to_string(k->last);
    }
    // A store may take two appends after the same message when they come together, each
    // acknowledged as the first: the first in the log is the act, and any other a copy every
    // reader passes over. Two copies of an act may hold the same words; never the same id.
    const LogMark first = firstAppendedAfter(js_.get(), code, parent, seq);
    if (first.id != id) {
        if (!catchUp(code, *k))
            return "refused no such match";
        return "stale " + std::to_string(k->last);
    }
    seq = first.seq;
    tell(*who, code, {seq, parent, message});
    k->game = std::move(next);
    k->last = seq;
    if (k->game.over())
        finish(code, *k);
    return "ok " + std::to_string(seq) + "\n" + message;
}

std::string Referee::appendId() {
    std::lock_guard lock(mutex_);
    return "r" + std::to_string(idBase_) + "." + std::to_string(++appends_);
}

}  // namespace dolmir

namespace dolmir {

void Referee::tell(const MatchSeats& who, const std::string& code, const LogPiece& piece) {
    const std::string text = framePieces({piece});
    for (const std::string* player : {&who.host, &who.guest}) {
        if (player->empty())
            continue;
        // A piece lost on the way is asked for again by the player, who sees the gap.
        natsConnection_Publish(nc_.get(), toSubject(*player, code).c_str(), text.data(),
                               static_cast<int>(text.size()));
    }
}

std::string Referee::read(const std::string& subject, const std::string& body) {
    const auto address = partitionAddress(subject, "read");
    if (!address)
        return "refused bad subject";
    std::uint64_t after = 0;
    if (body.empty() || !(std::istringstream(body) >> after) ||
        body.find_first_not_of("0123456789") != std::string::npos)
        return "refused bad read";
    auto who = seatsOf(address->code);
    // The seats once both are taken are kept; the watchers a player lets in since are not.
    if (who && !who->mayRead(address->player))
        who = lobby_->seats(address->code);
    if (!who || !who->mayRead(address->player))
        return "refused not a player of this match";
    // Nothing lies past the log's end; and a read after the greatest sequence would wrap round
    // to the log's start.
    if (after > lastOfLog(js_.get(), address->code))
        return "refused beyond the log";
    const std::size_t most = static_cast<std::size_t>(natsConnection_GetMaxPayload(nc_.get()));
    const LogRead log = readLogAfter(js_.get(), address->code, after,
                                     most > kReadFraming * 2 ? most - kReadFraming : most / 2);
    std::vector<LogPiece> pieces;
    std::uint64_t prev = after;
    for (const LogEntry& e : log.entries) {
        pieces.push_back({e.seq, prev, e.data});
        prev = e.seq;
    }
    return std::string("ok ") + (log.more ? "1" : "0") + "\n" + framePieces(pieces);
}

}  // namespace dolmir

namespace dolmir {

void Referee::heard(const std::string& subject) {
    const auto address = partitionAddress(subject, "here");
    if (!address)
        return;
    const auto who = seatsOf(address->code);
    if (const auto seat = who ? who->seatOf(address->player) : std::nullopt)
        presence_.heard(address->code, *seat);
}

std::string Referee::here(const std::string& subject) {
    const auto address = partitionAddress(subject, "here");
    if (!address)
        return "refused bad subject";
    const auto who = seatsOf(address->code);
    const auto seat = who ? who->seatOf(address->player) : std::nullopt;
    if (!seat)
        return "refused not a player of this match";
    if (who->guest.empty())
        return "ok none";
    const Seat other = *seat == Seat::Host ? Seat::Guest : Seat::Host;
    return "ok " + std::to_string(presence_.silence(address->code, other).count());
}

}  // namespace dolmir
