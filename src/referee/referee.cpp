// referee.cpp: each act checked against the log's last act, the rules and the seat, then its
// rolls drawn, then appended only if no other act came first.
#include "referee/referee.h"

#include <sstream>

#include "referee/act_line.h"
#include "referee/match_log.h"
#include "referee/subjects.h"

namespace dolmir {

namespace {

void reply(natsConnection* nc, natsMsg* m, const std::string& text) {
    if (const char* to = natsMsg_GetReply(m))
        natsConnection_Publish(nc, to, text.data(), static_cast<int>(text.size()));
}

void onLobby(natsConnection* nc, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    auto* lobby = static_cast<Lobby*>(closure);
    const std::string subject = natsMsg_GetSubject(m);
    const std::string request = subject.substr(subject.rfind('.') + 1);
    std::string answer;
    try {
        answer = lobby->answer(request, dataOf(m));
    } catch (const NatsError& e) {
        answer = "refused " + std::string(e.what());
    }
    reply(nc, m, answer);
}

void onAct(natsConnection* nc, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    std::string answer;
    try {
        answer = static_cast<Referee*>(closure)->judge(natsMsg_GetSubject(m), dataOf(m));
    } catch (const NatsError& e) {
        answer = "refused " + std::string(e.what());
    }
    reply(nc, m, answer);
}

}  // namespace

Referee::Referee(const ServerAddress& where, int replicas) : nc_(connectTo(where, "referee")) {
    jsCtx* js = nullptr;
    check(natsConnection_JetStream(&js, nc_.get(), nullptr), "jetstream");
    js_.reset(js);
    // A cluster that is only coming up has no JetStream for a while yet.
    for (int attempt = 0;; ++attempt) {
        try {
            ensureStore(js, replicas);
            break;
        } catch (const NatsError&) {
            if (attempt == 150)
                throw;
            nats_Sleep(200);
        }
    }
    lobby_ = std::make_unique<Lobby>(js);
    natsSubscription* sub = nullptr;
    const std::string lobby = lobbySubject("*");
    check(natsConnection_QueueSubscribe(&sub, nc_.get(), lobby.c_str(), kRefereeQueue, onLobby,
                                        lobby_.get()),
          "lobby");
    lobbySub_.reset(sub);
    check(natsConnection_QueueSubscribe(&sub, nc_.get(), anyActSubject().c_str(), kRefereeQueue,
                                        onAct, this),
          "acts");
    actSub_.reset(sub);
    check(natsConnection_Flush(nc_.get()), "flush");
}

Referee::~Referee() {
    natsSubscription_Unsubscribe(actSub_.get());
    natsSubscription_Unsubscribe(lobbySub_.get());
    natsConnection_Close(nc_.get());
}

Referee::Known* Referee::match(const std::string& code, bool fresh) {
    auto it = known_.find(code);
    if (it != known_.end() && !fresh)
        return &it->second;
    known_.erase(code);
    const std::vector<LogEntry> log = readLog(js_.get(), code);
    if (log.empty() || log.front().data != kLogOpening)
        return nullptr;
    Known k;
    for (const LogEntry& e : log) {
        if (!k.game.play(e.data))
            return nullptr;  // not a log this referee wrote
        k.last = e.seq;
    }
    return &known_.emplace(code, std::move(k)).first->second;
}

std::string Referee::judge(const std::string& subject, const std::string& body) {
    const auto address = actAddress(subject);
    if (!address)
        return "refused bad subject";
    const size_t blank = body.find(' ');
    std::uint64_t seen = 0;
    if (blank == std::string::npos || !(std::istringstream(body.substr(0, blank)) >> seen))
        return "refused bad act";
    const std::optional<Move> m = parseAct(body.substr(blank + 1));
    if (!m)
        return "refused bad act";

    std::lock_guard lock(mutex_);
    MatchSeats who;
    if (const auto known = seats_.find(address->code); known != seats_.end()) {
        who = known->second;
    } else {
        const auto s = lobby_->seats(address->code);
        if (!s)
            return "refused no such match";
        who = *s;
        if (!who.guest.empty())
            seats_.emplace(address->code, who);  // seats once both are taken never change
    }
    const auto seat = who.seatOf(address->player);
    if (!seat)
        return "refused not a player of this match";

    for (bool fresh : {false, true}) {
        Known* k = match(address->code, fresh);
        if (!k)
            return "refused no such match";
        if (k->last != seen) {
            if (fresh || seen < k->last)
                return "stale " + std::to_string(k->last);
            continue;  // the player has seen acts this referee has not: read the log again
        }
        if (const auto why = k->game.refusal(*seat, *m))
            return "refused " + *why;
        // The rolls are drawn only now that the act is locked in, on a copy of the game, which
        // replaces the known one once the act is in the log.
        Known next = *k;
        const std::string message = next.game.carryOut(*m, rolls_);
        std::uint64_t seq = 0;
        if (appendToLog(js_.get(), address->code, message, k->last, seq) == Appended::Stale) {
            known_.erase(address->code);
            return "stale";
        }
        next.last = seq;
        if (next.game.over()) {
            known_.erase(address->code);
            seats_.erase(address->code);
        } else {
            *k = std::move(next);
        }
        return "ok " + std::to_string(seq);
    }
    return "refused no such match";
}

}  // namespace dolmir
