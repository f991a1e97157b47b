// online_client.cpp: the lobby by request and reply, the log by an ordered consumer.
#include "online/online_client.h"

#include <optional>
#include <sstream>

#include "referee/act_line.h"
#include "referee/subjects.h"

namespace dolmir {

using namespace std::chrono_literals;

OnlineClient::OnlineClient(const ServerAddress& where, std::string player)
    : player_(std::move(player)), nc_(connectTo(where, "dolmir " + player_)) {
    jsCtx* js = nullptr;
    check(natsConnection_JetStream(&js, nc_.get(), nullptr), "jetstream");
    js_.reset(js);
}

OnlineClient::~OnlineClient() {
    if (sub_)
        natsSubscription_Unsubscribe(sub_.get());
    sub_.reset();
    natsConnection_Close(nc_.get());
}

std::string OnlineClient::ask(const std::string& subject, const std::string& body,
                              std::chrono::milliseconds wait) {
    natsMsg* answer = nullptr;
    const natsStatus s = natsConnection_Request(&answer, nc_.get(), subject.c_str(), body.data(),
                                                static_cast<int>(body.size()), wait.count());
    if (s == NATS_TIMEOUT || s == NATS_NO_RESPONDERS)
        return {};
    check(s, "request");
    NatsPtr<natsMsg> owned(answer);
    return dataOf(answer);
}

Seat OnlineClient::seatFromReply(const std::string& reply) {
    std::istringstream words(reply);
    std::string ok, code;
    int seat = 0;
    words >> ok >> code >> seat;
    if (ok != "ok" || !validCode(code) || (seat != 1 && seat != 2))
        throw Refused(reply.empty() ? "no referee answered" : reply);
    follow(code, static_cast<Seat>(seat));
    return seat_;
}

std::string OnlineClient::create() {
    seatFromReply(ask(lobbySubject("create", player_), "", 5s));
    return code_;
}

std::vector<std::string> OnlineClient::openMatches() {
    const std::string reply = ask(lobbySubject("list", player_), "", 5s);
    std::istringstream lines(reply);
    std::string line;
    std::getline(lines, line);
    if (line != "ok")
        throw Refused(reply.empty() ? "no referee answered" : reply);
    std::vector<std::string> open;
    while (std::getline(lines, line)) open.push_back(line);
    return open;
}

Seat OnlineClient::join(const std::string& code) {
    return seatFromReply(ask(lobbySubject("join", player_), code, 5s));
}

Seat OnlineClient::quick() {
    return seatFromReply(ask(lobbySubject("quick", player_), "", 5s));
}

void OnlineClient::onLog(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    jsMsgMetaData* meta = nullptr;
    if (natsMsg_GetMetaData(&meta, m) != NATS_OK)
        return;
    NatsPtr<jsMsgMetaData> ownedMeta(meta);
    static_cast<OnlineClient*>(closure)->arrived_.push({meta->Sequence.Stream, dataOf(m)});
}

void OnlineClient::follow(const std::string& code, Seat seat) {
    if (sub_)
        natsSubscription_Unsubscribe(sub_.get());
    sub_.reset();
    while (arrived_.pop()) {
    }
    code_ = code;
    seat_ = seat;
    game_ = MatchGame();
    log_.clear();
    by_.clear();
    broken_ = false;
    jsSubOptions so;
    jsSubOptions_Init(&so);
    so.Stream = kMatchStream;
    so.Ordered = true;
    so.Config.DeliverPolicy = js_DeliverAll;
    // A consumer lost with its server is noticed by its missed heartbeats, and made again
    // from where the log was read: within seconds, so that a player does not wait long.
    so.Config.Heartbeat = 1'000'000'000;  // 1 s, in nanoseconds
    natsSubscription* sub = nullptr;
    jsErrCode err = static_cast<jsErrCode>(0);
    check(js_Subscribe(&sub, js_.get(), logSubject(code).c_str(), onLog, this, nullptr, &so, &err),
          "following a match");
    sub_.reset(sub);
}

int OnlineClient::drain() {
    int played = 0;
    while (auto e = arrived_.pop()) {
        // A message the game does not take would leave this side's game apart from the
        // referee's: nothing after it is played.
        if (broken_ || (!log_.empty() && e->seq <= log_.back().seq))
            continue;
        if (!game_.play(e->data)) {
            broken_ = true;
            continue;
        }
        log_.push_back(std::move(*e));
        by_.push_back(game_.lastBy());
        ++played;
    }
    return played;
}

bool OnlineClient::waitUntil(const std::function<bool(const MatchGame&)>& done,
                             std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        drain();
        if (done(game_))
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        arrived_.waitForAny(20ms);
    }
}

std::string OnlineClient::send(const Move& m) {
    return sendLine(actLine(m));
}

std::string OnlineClient::sendLine(const std::string& line) {
    const std::string subject = actSubject(code_, player_);
    drain();
    const std::uint64_t before = log_.empty() ? 0 : log_.back().seq;
    // This seat's first act in the log after `before`, when it is this one: sent by an attempt
    // whose answer was lost, or whose referee's append was answered late.
    const auto alreadyIn = [&]() -> std::optional<std::uint64_t> {
        for (size_t i = 0; i < log_.size(); ++i) {
            if (log_[i].seq <= before || by_[i] != seat_)
                continue;
            const std::string& data = log_[i].data;
            const size_t last = data.rfind('\n');
            if (data.substr(last == std::string::npos ? 0 : last + 1) == line)
                return log_[i].seq;
            return std::nullopt;
        }
        return std::nullopt;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        drain();
        if (const auto seq = alreadyIn())
            return "ok " + std::to_string(*seq);
        const std::uint64_t seen = log_.empty() ? 0 : log_.back().seq;
        std::string answer = ask(subject, std::to_string(seen) + " " + line, 2s);
        if (answer.rfind("busy", 0) == 0)
            answer.clear();  // as good as no answer: the act may or may not be in the log
        if (!answer.empty() && answer.rfind("stale", 0) != 0)
            return answer.substr(0, answer.find('\n'));  // the message comes in the log
        // No answer, or the log moved on: once it is read here further, the act is either in
        // it or judged again against it.
        waitUntil([&](const MatchGame&) { return !log_.empty() && log_.back().seq > seen; },
                  answer.empty() ? 1s : 500ms);
    }
    return "refused no referee answered";
}

}  // namespace dolmir
