// lobby.cpp: the lobby's requests on the bucket's compare-and-set.
#include "referee/lobby.h"

#include <sys/random.h>
#include <time.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <sstream>
#include <utility>

#include "referee/match_game.h"
#include "referee/match_log.h"
#include "referee/subjects.h"

namespace dolmir {

namespace {

constexpr const char* kWaitingKey = "waiting";
// The stream that holds the bucket, as the key-value layer names it.
const std::string kBucketStream = std::string("KV_") + kLobbyBucket;
// What a match that is not to be holds: no match's value.
constexpr const char* kGone = "gone";

// The key of the codes a player has made with `create`: a dot is in no match code.
std::string openedKey(const std::string& player) {
    return "opened." + player;
}

// "open HOST" or "full HOST GUEST WATCHER...".
std::string valueOf(const MatchSeats& s) {
    if (s.guest.empty())
        return "open " + s.host;
    std::string value = "full " + s.host + " " + s.guest;
    for (const std::string& w : s.watchers) value += " " + w;
    return value;
}

// Reads back what valueOf wrote, word by word, so a name holding a blank would be split in two.
// The state word must agree with the guest: "open A" and "full A B C" are read, the latter with C
// as a watcher, while "open A B", "full A" and an empty value give none.
std::optional<MatchSeats> seatsOf(const std::string& value) {
    std::istringstream words(value);
    std::string state;
    MatchSeats s;
    words >> state >> s.host >> s.guest;
    for (std::string w; words >> w;) s.watchers.push_back(w);
    if ((state == "open" && s.guest.empty()) || (state == "full" && !s.guest.empty()))
        return s;
    return std::nullopt;
}

// A change of the bucket's as a direct get of its stream has it.
struct Change {
    std::uint64_t seq = 0;
    std::string data;
    std::int64_t time = 0;  // ns since the epoch
    bool deleted = false;
};

// The stream's "2006-01-02T15:04:05.999999999Z", when the client did not read it itself.
std::int64_t timeOfStamp(const char* stamp) {
    std::tm t{};
    const char* rest = stamp ? strptime(stamp, "%Y-%m-%dT%H:%M:%S", &t) : nullptr;
    if (!rest)
        return 0;
    std::int64_t ns = static_cast<std::int64_t>(timegm(&t)) * 1'000'000'000;
    if (*rest == '.') {
        std::int64_t scale = 100'000'000;
        for (++rest; *rest >= '0' && *rest <= '9'; ++rest, scale /= 10) ns += (*rest - '0') * scale;
    }
    return ns;
}

// A change as the stream's message `m` holds it.
Change changeOf(natsMsg* m) {
    Change c{natsMsg_GetSequence(m), dataOf(m), natsMsg_GetTime(m)};
    if (c.time == 0) {
        const char* stamp = nullptr;
        if (natsMsgHeader_Get(m, "Nats-Time-Stamp", &stamp) == NATS_OK)
            c.time = timeOfStamp(stamp);
    }
    const char* op = nullptr;
    c.deleted = natsMsgHeader_Get(m, "KV-Operation", &op) == NATS_OK;
    return c;
}

std::optional<Change> directGet(jsCtx* js, const jsDirectGetMsgOptions& o) {
    natsMsg* m = nullptr;
    const natsStatus s = js_DirectGetMsg(&m, js, kBucketStream.c_str(), nullptr,
                                         const_cast<jsDirectGetMsgOptions*>(&o));
    if (s == NATS_NOT_FOUND)
        return std::nullopt;
    check(s, "lobby entry");
    NatsPtr<natsMsg> owned(m);
    return changeOf(m);
}

// The key's last change as the stream's leader has it: any replica answers a direct get, and
// one that has not yet stored a match just made would answer a join of it as no match.
std::optional<Change> lastChange(jsCtx* js, const std::string& subject) {
    natsMsg* m = nullptr;
    jsErrCode err = static_cast<jsErrCode>(0);
    const natsStatus s =
        js_GetLastMsg(&m, js, kBucketStream.c_str(), subject.c_str(), nullptr, &err);
    if (s == NATS_NOT_FOUND || err == JSNoMessageFoundErr)
        return std::nullopt;
    check(s, "lobby entry");
    NatsPtr<natsMsg> owned(m);
    return changeOf(m);
}

std::string subjectOf(const std::string& key) {
    return std::string("$KV.") + kLobbyBucket + "." + key;
}

// The key's first change after its revision `parent`: a change on that parent, the first, as
// any change on a later one follows it. Asked again for a moment when none has come: the
// stream's replicas answer direct gets, and one may not have the change yet.
std::optional<Change> firstChangeAfter(jsCtx* js, const std::string& subject,
                                       std::uint64_t parent) {
    jsDirectGetMsgOptions o;
    jsDirectGetMsgOptions_Init(&o);
    o.Sequence = parent + 1;
    o.NextBySubject = subject.c_str();
    for (int attempt = 0;; ++attempt) {
        if (auto c = directGet(js, o); c || attempt == 50)
            return c;
        nats_Sleep(10);
    }
}

// "PARENT VALUE": the parent, and the value. A value that names none (an older referee's) is
// taken as made on nothing.
std::pair<std::uint64_t, std::string> parentAndValue(const std::string& data) {
    const size_t blank = data.find(' ');
    const std::string first = data.substr(0, blank);
    if (first.empty() || first.size() > 19 ||
        first.find_first_not_of("0123456789") != std::string::npos)
        return {0, data};
    return {std::stoull(first), blank == std::string::npos ? "" : data.substr(blank + 1)};
}

}  // namespace

std::optional<Seat> MatchSeats::seatOf(const std::string& player) const {
    if (player == host)
        return Seat::Host;
    // While the match is open the guest is an empty string, which must not match an empty player
    // name.
    if (!guest.empty() && player == guest)
        return Seat::Guest;
    return std::nullopt;
}

bool MatchSeats::mayRead(const std::string& player) const {
    return seatOf(player) || std::find(watchers.begin(), watchers.end(), player) != watchers.end();
}

std::int64_t Lobby::systemNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Lobby::Lobby(jsCtx* js, WallClock now) : js_(js), now_(std::move(now)) {
    check(js_KeyValue(&kv_, js, kLobbyBucket), "lobby bucket");
}

Lobby::~Lobby() {
    kvStore_Destroy(kv_);
}

// Two gets whatever the key's history: its last change, whose parent is the one taken
// before it (a change not taken is never built on), and the first change on that parent, the
// one taken of them. A change's history is kept short (the bucket's) but long enough that the
// first change on the last parent is still in it.
Lobby::Entry Lobby::get(const std::string& key) {
    const std::string subject = subjectOf(key);
    const auto last = lastChange(js_, subject);
    Entry e;
    if (!last)
        return e;
    e.latest = e.revision = last->seq;
    if (last->deleted)
        return e;  // a new value is made on the deletion
    const auto [parent, value] = parentAndValue(last->data);
    Change taken = *last;
    if (const auto first = firstChangeAfter(js_, subject, parent);
        first && first->seq < last->seq && !first->deleted &&
        parentAndValue(first->data).first == parent)
        taken = *first;
    e.exists = true;
    e.value = parentAndValue(taken.data).second;
    e.revision = taken.seq;
    e.made = taken.time;
    return e;
}

std::optional<Lobby::Entry> Lobby::put(const std::string& key, const std::string& value,
                                       const Entry& on) {
    const std::string text = std::to_string(on.revision) + " " + value;
    std::uint64_t rev = 0;
    const natsStatus s =
        on.latest == 0 ? kvStore_CreateString(&rev, kv_, key.c_str(), text.c_str())
                       : kvStore_UpdateString(&rev, kv_, key.c_str(), text.c_str(), on.latest);
    if (s != NATS_OK)
        return std::nullopt;
    // Stored is not yet taken: another change on the same parent may have been stored first.
    const auto first = firstChangeAfter(js_, subjectOf(key), on.revision);
    if (!first || first->seq != rev)
        return std::nullopt;
    return Entry{true, value, rev, rev, first->time};
}

bool Lobby::stale(std::int64_t made) const {
    // The server's clock that stamped the change against this one's: an hour is long beside
    // the seconds they may differ by.
    return made > 0 &&
           now_() - made > std::chrono::duration_cast<std::chrono::nanoseconds>(kOpenFor).count();
}

// The player's name is checked before any request is looked at, since it is written into entries
// as a word. A known request with a malformed body falls through to the last refusal.
std::string Lobby::answer(const std::string& request, const std::string& player,
                          const std::string& body) {
    if (!validPlayer(player))
        return "refused bad request";
    if (request == "list")
        return list();
    if (request == "create")
        return create(player);
    if (request == "join" && validCode(body))
        return join(body, player);
    if (request == "quick")
        return quick(player);
    if (request == "invite") {
        std::istringstream words(body);
        std::string code, watcher, extra;
        words >> code >> watcher >> extra;
        // Exactly two words are taken: a third one lands in extra and refuses the request.
        if (validCode(code) && validPlayer(watcher) && extra.empty())
            return invite(code, player, watcher);
    }
    return "refused bad request";
}

std::optional<MatchSeats> Lobby::seats(const std::string& code) {
    const Entry e = get(code);
    auto s = e.exists ? seatsOf(e.value) : std::nullopt;
    if (s && s->guest.empty() && stale(e.made))
        return std::nullopt;  // waited too long for its guest: as no match
    return s;
}

void Lobby::drop(const std::string& code, const Entry& opened) {
    put(code, kGone, opened);
}

std::string Lobby::open(const std::string& player) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string code = drawCode();
        const Entry before = get(code);
        if (before.exists)
            continue;  // the code is taken: draw another
        const auto made = put(code, valueOf({player, {}}), before);
        if (!made)
            continue;
        // A code whose lobby entry has expired may still have its month-old log: never reused.
        std::uint64_t seq = 0;
        if (appendToLog(js_, code, kLogOpening, 0, seq) == Appended::Done)
            return code;
        drop(code, *made);
    }
    throw NatsError("no free match code", NATS_ERR);
}

std::vector<std::string> Lobby::stillOpen(const std::string& value, const std::string& player) {
    std::vector<std::string> open;
    std::istringstream words(value);
    for (std::string code; words >> code && open.size() < kMaxOpenPerPlayer;) {
        if (!validCode(code))
            continue;
        // A match that has its guest, or has left the lobby, no longer counts.
        const auto s = seats(code);
        if (s && s->guest.empty() && s->host == player)
            open.push_back(code);
    }
    return open;
}

// The player's codes are counted and the new one added on the compare-and-set of one key, so
// that creates at once, on any referees, never open more than the bound.
std::string Lobby::create(const std::string& player) {
    const std::string key = openedKey(player);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Entry made = get(key);
        std::vector<std::string> codes = stillOpen(made.exists ? made.value : "", player);
        if (codes.size() >= kMaxOpenPerPlayer)
            return "refused too many open matches";
        const std::string code = open(player);
        codes.push_back(code);
        std::string value;
        for (const std::string& c : codes) value += (value.empty() ? "" : " ") + c;
        if (put(key, value, made))
            return "ok " + code + " 1";
        // Another create of the player's came first: its match is counted before this one.
        drop(code, get(code));
    }
    return "refused busy";
}

// One watch of the bucket's values, stopped once a page is full: no request per key, and no
// reading on past the page however many matches are open. The last line, `more`, is no code
// and name, which clients that list only codes and names pass over. The watch gives each
// key's last change, which a join still checks: the list is only what a player chooses from.
std::string Lobby::list() {
    kvWatchOptions options;
    kvWatchOptions_Init(&options);
    options.IgnoreDeletes = true;
    kvWatcher* w = nullptr;
    std::string reply = "ok";
    if (kvStore_WatchAll(&w, kv_, &options) != NATS_OK)
        return reply;
    const std::unique_ptr<kvWatcher, void (*)(kvWatcher*)> owned(w, kvWatcher_Destroy);
    std::size_t listed = 0;
    for (;;) {
        kvEntry* e = nullptr;
        if (kvWatcher_Next(&e, w, 2000) != NATS_OK || !e)
            break;  // a null entry: every value the bucket held has come
        NatsPtr<kvEntry> entry(e);
        const std::string code = kvEntry_Key(e);
        const auto s =
            validCode(code) ? seatsOf(parentAndValue(kvEntry_ValueString(e)).second) : std::nullopt;
        if (!s || !s->guest.empty() || stale(kvEntry_Created(e)))
            continue;
        if (listed == kListPage) {
            reply += "\nmore";
            break;
        }
        reply += "\n" + code + " " + s->host;
        ++listed;
    }
    return reply;
}

std::string Lobby::join(const std::string& code, const std::string& player) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Entry e = get(code);
        auto s = e.exists ? seatsOf(e.value) : std::nullopt;
        if (s && s->guest.empty() && stale(e.made))
            s.reset();
        if (!s)
            return "refused no such match";
        if (const auto seat = s->seatOf(player))
            return "ok " + code + " " + std::to_string(static_cast<int>(*seat));
        // To anyone but its players a full match is as none: codes are not to be probed.
        if (!s->guest.empty())
            return "refused no such match";
        if (put(code, valueOf({s->host, player}), e))
            return "ok " + code + " 2";
    }
    return "refused busy";
}

std::string Lobby::invite(const std::string& code, const std::string& player,
                          const std::string& watcher) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Entry e = get(code);
        auto s = e.exists ? seatsOf(e.value) : std::nullopt;
        if (!s || !s->seatOf(player))
            return "refused not a player of this match";
        if (s->guest.empty())
            return "refused the match has no guest yet";
        if (s->mayRead(watcher))
            return "ok";
        if (s->watchers.size() >= kMaxWatchers)
            return "refused too many watchers";
        s->watchers.push_back(watcher);
        if (put(code, valueOf(*s), e))
            return "ok";
    }
    return "refused busy";
}

std::string Lobby::quick(const std::string& player) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Entry waiting = get(kWaitingKey);
        if (waiting.exists && !waiting.value.empty()) {
            const std::string code = waiting.value;
            const auto s = seats(code);
            if (s && s->host == player)
                return "ok " + code + " 1";  // asked again while waiting
            if (!put(kWaitingKey, "", waiting))
                continue;  // another player took it first
            const std::string joined = join(code, player);
            if (joined.rfind("ok ", 0) == 0)
                return joined;
            continue;
        }
        const std::string code = open(player);
        if (put(kWaitingKey, code, waiting))
            return "ok " + code + " 1";
        // Someone began to wait meanwhile: the match just opened is dropped, and the player
        // pairs with the one waiting.
        drop(code, get(code));
    }
    return "refused busy";
}

}  // namespace dolmir
