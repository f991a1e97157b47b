// lobby.cpp: the lobby's requests on the bucket's compare-and-set.
#include "referee/lobby.h"

#include <sys/random.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "referee/match_game.h"
#include "referee/match_log.h"
#include "referee/subjects.h"

namespace dolmir {

namespace {

constexpr const char* kWaitingKey = "waiting";

// The key of the codes a player has made with `create`: a dot is in no match code.
std::string openedKey(const std::string& player) {
    return "opened." + player;
}

std::string drawCode() {
    std::string code(6, 'A');
    for (char& c : code) {
        unsigned char byte = 0;
        while (getrandom(&byte, 1, 0) != 1 || byte >= 26 * 9) {
        }
        c = static_cast<char>('A' + byte % 26);
    }
    return code;
}

// "open HOST" or "full HOST GUEST WATCHER...".
std::string valueOf(const MatchSeats& s) {
    if (s.guest.empty())
        return "open " + s.host;
    std::string value = "full " + s.host + " " + s.guest;
    for (const std::string& w : s.watchers) value += " " + w;
    return value;
}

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

struct Entry {
    std::string value;
    std::uint64_t revision = 0;
};

std::optional<Entry> get(kvStore* kv, const std::string& key) {
    kvEntry* e = nullptr;
    const natsStatus s = kvStore_Get(&e, kv, key.c_str());
    if (s == NATS_NOT_FOUND)
        return std::nullopt;
    check(s, "lobby entry");
    NatsPtr<kvEntry> owned(e);
    return Entry{kvEntry_ValueString(e), kvEntry_Revision(e)};
}

}  // namespace

std::optional<Seat> MatchSeats::seatOf(const std::string& player) const {
    if (player == host)
        return Seat::Host;
    if (!guest.empty() && player == guest)
        return Seat::Guest;
    return std::nullopt;
}

bool MatchSeats::mayRead(const std::string& player) const {
    return seatOf(player) || std::find(watchers.begin(), watchers.end(), player) != watchers.end();
}

Lobby::Lobby(jsCtx* js) : js_(js) {
    check(js_KeyValue(&kv_, js, kLobbyBucket), "lobby bucket");
}

Lobby::~Lobby() {
    kvStore_Destroy(kv_);
}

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
        if (validCode(code) && validPlayer(watcher) && extra.empty())
            return invite(code, player, watcher);
    }
    return "refused bad request";
}

std::optional<MatchSeats> Lobby::seats(const std::string& code) {
    const auto e = get(kv_, code);
    return e ? seatsOf(e->value) : std::nullopt;
}

std::string Lobby::open(const std::string& player) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string code = drawCode();
        std::uint64_t rev = 0;
        if (kvStore_CreateString(&rev, kv_, code.c_str(), valueOf({player, {}}).c_str()) != NATS_OK)
            continue;  // the code is taken: draw another
        // A code whose lobby entry has expired may still have its month-old log: never reused.
        std::uint64_t seq = 0;
        if (appendToLog(js_, code, kLogOpening, 0, seq) == Appended::Done)
            return code;
        kvStore_Delete(kv_, code.c_str());
    }
    throw NatsError("no free match code", NATS_ERR);
}

std::vector<std::string> Lobby::stillOpen(const std::string& value, const std::string& player) {
    std::vector<std::string> open;
    std::istringstream words(value);
    for (std::string code; words >> code && open.size() < kMaxOpenPerPlayer;) {
        if (!validCode(code))
            continue;
        // A match that has its guest, or has left the bucket, no longer counts.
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
        const auto made = get(kv_, key);
        std::vector<std::string> codes = stillOpen(made ? made->value : "", player);
        if (codes.size() >= kMaxOpenPerPlayer)
            return "refused too many open matches";
        const std::string code = open(player);
        codes.push_back(code);
        std::string value;
        for (const std::string& c : codes) value += (value.empty() ? "" : " ") + c;
        std::uint64_t rev = 0;
        const natsStatus s =
            made ? kvStore_UpdateString(&rev, kv_, key.c_str(), value.c_str(), made->revision)
                 : kvStore_CreateString(&rev, kv_, key.c_str(), value.c_str());
        if (s == NATS_OK)
            return "ok " + code + " 1";
        // Another create of the player's came first: its match is counted before this one.
        kvStore_Delete(kv_, code.c_str());
    }
    return "refused busy";
}

// One watch of the bucket's values, stopped once a page is full: no request per key, and no
// reading on past the page however many matches are open. The last line, `more`, is no code
// and name, which clients that list only codes and names pass over.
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
        const auto s = validCode(code) ? seatsOf(kvEntry_ValueString(e)) : std::nullopt;
        if (!s || !s->guest.empty())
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
        const auto e = get(kv_, code);
        const auto s = e ? seatsOf(e->value) : std::nullopt;
        if (!s)
            return "refused no such match";
        if (const auto seat = s->seatOf(player))
            return "ok " + code + " " + std::to_string(static_cast<int>(*seat));
        // To anyone but its players a full match is as none: codes are not to be probed.
        if (!s->guest.empty())
            return "refused no such match";
        std::uint64_t rev = 0;
        if (kvStore_UpdateString(&rev, kv_, code.c_str(), valueOf({s->host, player}).c_str(),
                                 e->revision) == NATS_OK)
            return "ok " + code + " 2";
    }
    return "refused busy";
}

std::string Lobby::invite(const std::string& code, const std::string& player,
                          const std::string& watcher) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto e = get(kv_, code);
        auto s = e ? seatsOf(e->value) : std::nullopt;
        if (!s || !s->seatOf(player))
            return "refused not a player of this match";
        if (s->guest.empty())
            return "refused the match has no guest yet";
        if (s->mayRead(watcher))
            return "ok";
        if (s->watchers.size() >= kMaxWatchers)
            return "refused too many watchers";
        s->watchers.push_back(watcher);
        std::uint64_t rev = 0;
        if (kvStore_UpdateString(&rev, kv_, code.c_str(), valueOf(*s).c_str(), e->revision) ==
            NATS_OK)
            return "ok";
    }
    return "refused busy";
}

std::string Lobby::quick(const std::string& player) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto waiting = get(kv_, kWaitingKey);
        std::uint64_t rev = 0;
        if (waiting && !waiting->value.empty()) {
            const std::string code = waiting->value;
            const auto s = seats(code);
            if (s && s->host == player)
                return "ok " + code + " 1";  // asked again while waiting
            if (kvStore_UpdateString(&rev, kv_, kWaitingKey, "", waiting->revision) != NATS_OK)
                continue;  // another player took it first
            const std::string joined = join(code, player);
            if (joined.rfind("ok ", 0) == 0)
                return joined;
            continue;
        }
        const std::string code = open(player);
        const natsStatus s =
            waiting ? kvStore_UpdateString(&rev, kv_, kWaitingKey, code.c_str(), waiting->revision)
                    : kvStore_CreateString(&rev, kv_, kWaitingKey, code.c_str());
        if (s == NATS_OK)
            return "ok " + code + " 1";
        // Someone began to wait meanwhile: the match just opened is dropped, and the player
        // pairs with the one waiting.
        kvStore_Delete(kv_, code.c_str());
    }
    return "refused busy";
}

}  // namespace dolmir
