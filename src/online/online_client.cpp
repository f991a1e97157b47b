// online_client.cpp: the lobby by request and reply, the log from the pieces a referee sends
// and the reads that fill its gaps.
#include "online/online_client.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "referee/act_line.h"
#include "referee/lobby_clock.h"
#include "referee/subjects.h"

namespace dolmir {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A player waiting for the other's act asks after this silence, and after twice as long each
// time nothing came, up to half a minute: a lost last message is found without asking often.
constexpr auto kFirstQuiet = 2s;
constexpr auto kLongestQuiet = 30s;
// A watcher is sent nothing, and asks this often.
constexpr auto kWatcherQuiet = 500ms;
// A connection closed for good is called anew this often.
constexpr auto kCallAgain = 1s;
// How long a lobby request is waited for; a referee drops it once that has passed, but for a
// margin: the clocks are reckoned to the millisecond, and a wait may end a moment early, so a
// deadline right at the wait's end would let a referee carry out a request just given up.
constexpr std::chrono::milliseconds kLobbyWait = 5s;
constexpr std::chrono::milliseconds kDeadlineMargin = 500ms;
// A read whose answer has not come by then is taken for lost.
constexpr auto kReadAnswered = 3s;
// A player says it is there this often; what a referee last told of the other player is
// taken as known for three times as long.
constexpr auto kHereEvery = 2s;
constexpr auto kSilenceKnown = 3 * kHereEvery;

// The last token of a subject: the match's code in a piece's or a read answer's subject.
std::string lastToken(const char* subject) {
    const std::string s = subject;
    return s.substr(s.rfind('.') + 1);
}

}  // namespace

OnlineClient::OnlineClient(const ServerAddress& where, std::string player)
    : player_(std::move(player)),
      nc_(call(where)),
      where_(where),
      readsInbox_(inboxPrefix(player_) + ".reads"),
      hereInbox_(inboxPrefix(player_) + ".here") {
    subscribe();
}

OnlineClient::~OnlineClient() {
    for (auto* sub : {&sub_, &readsSub_, &hereSub_}) {
        if (*sub)
            natsSubscription_Unsubscribe(sub->get());
        sub->reset();
    }
    natsConnection_Close(nc_.get());
}

NatsPtr<natsConnection> OnlineClient::call(const ServerAddress& where) {
    return connectTo(where, "dolmir " + player_,
                     ClientHooks{inboxPrefix(player_), &OnlineClient::onReconnected, this});
}

void OnlineClient::subscribe() {
    natsSubscription* sub = nullptr;
    check(
        natsConnection_Subscribe(&sub, nc_.get(), (readsInbox_ + ".*").c_str(), onReadAnswer, this),
        "reads");
    readsSub_.reset(sub);
    check(
        natsConnection_Subscribe(&sub, nc_.get(), (hereInbox_ + ".*").c_str(), onHereAnswer, this),
        "presence");
    hereSub_.reset(sub);
    if (!code_.empty())
        subscribeMatch();
}

void OnlineClient::subscribeMatch() {
    natsSubscription* sub = nullptr;
    check(
        natsConnection_Subscribe(&sub, nc_.get(), toSubject(player_, code_).c_str(), onPiece, this),
        "following a match");
    sub_.reset(sub);
}

void OnlineClient::callAgainIfClosed(Clock::time_point now) {
    if (natsConnection_Status(nc_.get()) != NATS_CONN_STATUS_CLOSED || now < nextCall_)
        return;
    nextCall_ = now + kCallAgain;
    {
        std::lock_guard lock(ncLock_);
        if (interrupted_)
            return;
    }
    NatsPtr<natsConnection> fresh;
    try {
        fresh = call(where_);
    } catch (const NatsError&) {
        return;  // called again in a second
    }
    std::lock_guard lock(ncLock_);
    if (interrupted_)
        return;
    for (auto* sub : {&sub_, &readsSub_, &hereSub_}) sub->reset();
    nc_ = std::move(fresh);
    try {
        subscribe();
    } catch (const NatsError&) {
        natsConnection_Close(nc_.get());  // closed again: called again in a second
        return;
    }
    // Whatever the old connection was sent after it dropped is read.
    reading_ = false;
    wantRead_ = true;
}

bool OnlineClient::connected() const {
    return natsConnection_Status(nc_.get()) == NATS_CONN_STATUS_CONNECTED;
}

void OnlineClient::interrupt() {
    std::lock_guard lock(ncLock_);
    interrupted_ = true;
    natsConnection_Close(nc_.get());
}

bool OnlineClient::unanswered(natsStatus s) {
    if (s == NATS_TIMEOUT || s == NATS_NO_RESPONDERS)
        return true;
    if (s != NATS_CONNECTION_CLOSED)
        return false;
    // As good as no answer, unless this side closed it: a new connection takes its place.
    std::lock_guard lock(ncLock_);
    return !interrupted_;
}

std::string OnlineClient::ask(const std::string& subject, const std::string& body,
                              std::chrono::milliseconds wait) {
    natsMsg* answer = nullptr;
    const natsStatus s = natsConnection_Request(&answer, nc_.get(), subject.c_str(), body.data(),
                                                static_cast<int>(body.size()), wait.count());
    if (unanswered(s))
        return {};
    check(s, "request");
    NatsPtr<natsMsg> owned(answer);
    return dataOf(answer);
}

std::string OnlineClient::askLobby(const std::string& request, const std::string& body) {
    const std::string subject = lobbySubject(request, player_);
    std::string text;
    // Once more after the referee told its clock, if this side had none to go by.
    for (int attempt = 0; attempt < 2; ++attempt) {
        natsMsg* raw = nullptr;
        check(natsMsg_Create(&raw, subject.c_str(), nullptr, body.data(),
                             static_cast<int>(body.size())),
              "request");
        NatsPtr<natsMsg> asked(raw);
        if (refereeClock_) {
            const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                Clock::now() - refereeClock_->at);
            const std::int64_t deadline =
                refereeClock_->told + since.count() + (kLobbyWait - kDeadlineMargin).count();
            natsMsgHeader_Set(raw, kDeadlineHeader, std::to_string(deadline).c_str());
        }
        natsMsg* answer = nullptr;
        const natsStatus s = natsConnection_RequestMsg(&answer, nc_.get(), raw, kLobbyWait.count());
        if (unanswered(s)) {
            // Dropped perhaps for a deadline on a clock that has moved since: learned anew.
            if (s != NATS_CONNECTION_CLOSED)
                refereeClock_.reset();
            return {};
        }
        check(s, "request");
        NatsPtr<natsMsg> owned(answer);
        const char* told = nullptr;
        if (natsMsgHeader_Get(answer, kClockHeader, &told) == NATS_OK) {
            if (const auto ms = clockOf(told))
                refereeClock_ = ToldClock{*ms, Clock::now()};
        }
        text = dataOf(answer);
        if (text != kClockRefusal)
            break;
    }
    return text;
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
    seatFromReply(askLobby("create", ""));
    return code_;
}

std::vector<std::string> OnlineClient::openMatches() {
    const std::string reply = askLobby("list", "");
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
    return seatFromReply(askLobby("join", code));
}

Seat OnlineClient::quick() {
    return seatFromReply(askLobby("quick", ""));
}

void OnlineClient::invite(const std::string& watcher) {
    const std::string reply = askLobby("invite", code_ + " " + watcher);
    if (reply != "ok")
        throw Refused(reply.empty() ? "no referee answered" : reply);
}

void OnlineClient::onPiece(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    const auto pieces = unframePieces(dataOf(m));
    if (!pieces)
        return;
    auto* self = static_cast<OnlineClient*>(closure);
    const std::string code = lastToken(natsMsg_GetSubject(m));
    for (const LogPiece& p : *pieces) self->arrive({Arrival::Kind::Piece, code, p, false});
}

// `ok MORE`, a newline and the pieces; anything else (a refusal, a busy referee) ends the read
// with nothing, to be asked again after the next silence.
void OnlineClient::onReadAnswer(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    auto* self = static_cast<OnlineClient*>(closure);
    const std::string code = lastToken(natsMsg_GetSubject(m));
    const std::string answer = dataOf(m);
    bool more = false;
    if (answer.rfind("ok ", 0) == 0 && answer.size() >= 5 && answer[4] == '\n') {
        if (const auto pieces = unframePieces(answer.substr(5))) {
            for (const LogPiece& p : *pieces) self->arrive({Arrival::Kind::Piece, code, p, false});
            more = answer[3] == '1';
        }
    }
    self->arrive({Arrival::Kind::ReadDone, code, {}, more});
}

// `ok MS`, or `ok none` while the match waits for its guest; anything else tells nothing.
void OnlineClient::onHereAnswer(natsConnection*, natsSubscription*, natsMsg* m, void* closure) {
    NatsPtr<natsMsg> owned(m);
    const std::string answer = dataOf(m);
    Arrival a{Arrival::Kind::Silence, lastToken(natsMsg_GetSubject(m)), {}, false, std::nullopt};
    if (answer != "ok none") {
        long long ms = -1;
        std::istringstream words(answer);
        std::string ok, rest;
        if (!(words >> ok >> ms) || ok != "ok" || ms < 0 || (words >> rest))
            return;
        a.silence = std::chrono::milliseconds(ms);
    }
    static_cast<OnlineClient*>(closure)->arrive(std::move(a));
}

void OnlineClient::onReconnected(natsConnection*, void* closure) {
    static_cast<OnlineClient*>(closure)->arrive({Arrival::Kind::Reconnected, {}, {}, false});
}

void OnlineClient::follow(const std::string& code, Seat seat) {
    if (sub_)
        natsSubscription_Unsubscribe(sub_.get());
    sub_.reset();
    code_ = code;
    seat_ = seat;
    game_ = MatchGame(bounds_);
    log_.clear();
    by_.clear();
    lastRead_ = 0;
    held_.clear();
    broken_ = false;
    watching_ = false;
    reading_ = false;
    quietFor_ = kFirstQuiet;
    lastHeard_ = Clock::now();
    hereSent_ = {};
    otherSilence_.reset();
    otherIn_.reset();
    subscribeMatch();
    // Subscribed first: a message appended while the log is read comes one way or the other.
    wantRead_ = true;
    askForMissing();
}

void OnlineClient::watch(const std::string& code) {
    follow(code, Seat::Host);
    watching_ = true;
    quietFor_ = kWatcherQuiet;
}

void OnlineClient::askForMissing() {
    if (reading_ || code_.empty())
        return;
    const std::string body = std::to_string(lastSeq());
    const natsStatus s = natsConnection_PublishRequest(
        nc_.get(), readSubject(code_, player_).c_str(), (readsInbox_ + "." + code_).c_str(),
        body.data(), static_cast<int>(body.size()));
    if (s != NATS_OK)
        return;  // asked again at the next drain
    reading_ = true;
    wantRead_ = false;
    readSent_ = Clock::now();
}

int OnlineClient::playHeld() {
    int played = 0;
    while (!held_.empty()) {
        const auto first = held_.begin();
        if (first->first <= lastSeq()) {
            held_.erase(first);  // had already, by another way
            continue;
        }
        if (first->second.prev != lastSeq())
            break;  // a gap before it
        // A message the game does not take would leave this side's game apart from the
        // referee's: nothing after it is played.
        const Played p = broken_ ? Played::Broken : game_.take(first->second.data);
        if (p == Played::Broken) {
            broken_ = true;
            held_.clear();
            break;
        }
        // A copy of an act played already is read past, and is no act of the log.
        if (p == Played::Applied) {
            log_.push_back({first->first, std::move(first->second.data)});
            by_.push_back(game_.lastBy());
            ++played;
        }
        lastRead_ = first->first;
        held_.erase(first);
    }
    return played;
}

int OnlineClient::drain() {
    const auto now = Clock::now();
    callAgainIfClosed(now);
    bool readEnded = false;
    while (auto a = arrived_.pop()) {
        if (a->kind == Arrival::Kind::Reconnected) {
            wantRead_ = true;
            continue;
        }
        if (a->code != code_)
            continue;  // of a match followed before
        if (a->kind == Arrival::Kind::Silence) {
            otherSilence_ = a->silence;
            silenceTold_ = now;
            otherIn_ = a->silence.has_value();
            continue;
        }
        if (a->kind == Arrival::Kind::ReadDone) {
            reading_ = false;
            readEnded = !a->more;
            wantRead_ = wantRead_ || a->more;
            continue;
        }
        if (a->piece.seq > lastSeq()) {
            lastHeard_ = now;
            if (!watching_)
                quietFor_ = kFirstQuiet;
            held_.emplace(a->piece.seq, std::move(a->piece));
        }
    }
    const int played = playHeld();
    // A gap: the messages before the held ones were lost, and are asked for; what a whole read
    // could not join to the log is no message of it, or one the next read will bring again.
    if (readEnded)
        held_.clear();
    else if (!held_.empty())
        wantRead_ = true;
    if (now - lastHeard_ >= quietFor_) {
        wantRead_ = true;
        lastHeard_ = now;
        if (!watching_)
            quietFor_ = std::min<std::chrono::milliseconds>(quietFor_ * 2, kLongestQuiet);
    }
    if (reading_ && now - readSent_ > kReadAnswered)
        reading_ = false;
    if (wantRead_ && !broken_)
        askForMissing();
    sayHere(now);
    return played;
}

void OnlineClient::sayHere(Clock::time_point now) {
    if (code_.empty() || watching_ || broken_ || game_.over() || now - hereSent_ < kHereEvery)
        return;
    hereSent_ = now;
    // Answered on the player's own inbox; a word lost costs two seconds of what is known.
    natsConnection_PublishRequest(nc_.get(), hereSubject(code_, player_).c_str(),
                                  (hereInbox_ + "." + code_).c_str(), nullptr, 0);
}

std::optional<std::chrono::milliseconds> OnlineClient::otherSilence() const {
    const auto since = Clock::now() - silenceTold_;
    if (!otherSilence_ || since > kSilenceKnown)
        return std::nullopt;
    return *otherSilence_ + std::chrono::duration_cast<std::chrono::milliseconds>(since);
}

bool OnlineClient::waitUntil(const std::function<bool(const MatchGame&)>& done,
                             std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
        drain();
        if (done(game_))
            return true;
        if (Clock::now() >= until)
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
    const std::uint64_t before = lastSeq();
    // This seat's first act in the log after `before`, when it is this one: sent by an attempt
    // whose answer was lost, or whose referee's append was answered late.
    const auto alreadyIn = [&]() -> std::optional<std::uint64_t> {
        for (size_t i = 0; i < log_.size(); ++i) {
            if (log_[i].seq <= before || by_[i] != seat_)
                continue;
            const auto act = readLogMessage(log_[i].data);
            if (act && actLine(act->move) == line)
                return log_[i].seq;
            return std::nullopt;
        }
        return std::nullopt;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        drain();
        if (const auto seq = alreadyIn())
            return "ok " + std::to_string(*seq);
        const std::uint64_t seen = lastSeq();
        std::string answer = ask(subject, std::to_string(seen) + " " + line, 2s);
        if (answer.rfind("busy", 0) == 0)
            answer.clear();  // as good as no answer: the act may or may not be in the log
        if (answer.rfind("ok ", 0) == 0) {
            // The answer holds the message appended: played at once, after the one it followed.
            const size_t nl = answer.find('\n');
            std::uint64_t seq = 0;
            if (nl != std::string::npos && (std::istringstream(answer.substr(3, nl - 3)) >> seq) &&
                seq > seen) {
                held_.emplace(seq, LogPiece{seq, seen, answer.substr(nl + 1)});
                playHeld();
            }
        }
        if (!answer.empty() && answer.rfind("stale", 0) != 0)
            return answer.substr(0, answer.find('\n'));
        // No answer, or the log moved on: once it is read here further, the act is either in
        // it or judged again against it.
        wantRead_ = true;
        waitUntil([&](const MatchGame&) { return lastSeq() > seen; }, answer.empty() ? 1s : 500ms);
    }
    return "refused no referee answered";
}

}  // namespace dolmir
