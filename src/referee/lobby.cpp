// lobby.cpp: the lobby's requests on the bucket's compare-and-set.
#include "referee/lobby.h"

#include <sys/random.h>

#include <algorithm>
#include <sstream>

#include "referee/match_game.h"
#include "referee/match_log.h"
#include "referee/subjects.h"

namespace dolmir {

namespace {

// Keeps each match as one entry of a key-value bucket, its code as the key and its seats as a line
// of words, and answers players' requests with short text replies. One more key, this one, holds
// the code of the match whose host waits for a quick pairing, or an empty value when nobody waits.
// Changes to an entry follow one pattern: read it with its revision, decide, write only if the
// revision still stands, and otherwise read again, a limited number of times. That way two
// requests at once cannot overwrite each other's seats.
constexpr const char* kWaitingKey = "waiting";

std::string drawCode() {
    std::string code(6, 'A');
    for (char& c : code) {
        unsigned char byte = 0;
        // Bytes from 234 up are drawn again: 234 is 9 times 26, so each letter comes from exactly
        // nine byte values. Taking 234 to 255 as well would favour the first 22 letters.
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

struct Entry {
    std::string value;
    std::uint64_t revision = 0;
};

// A missing key is an ordinary answer, none; other statuses go to check. The value is copied into
// the Entry before the library's entry is released on return.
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
    // While the match is open the guest is an empty string, which must not match an empty player
    // name.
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
    const auto e = get(kv_, code);
    return e ? seatsOf(e->value) : std::nullopt;
}

// Makes a match with the player as host and returns its code. The entry is created first, which
// succeeds only for a key not in use, and then the log is opened; if the log cannot be, the entry
// is deleted again so that no match is left without one.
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

std::string Lobby::create(const std::string& player) {
    return "ok " + open(player) + " 1";
}

std::string Lobby::list() {
    kvKeysList keys{};
    std::string reply = "ok";
    if (kvStore_Keys(&keys, kv_, nullptr) != NATS_OK)
        return reply;  // an empty bucket has no keys to list
    for (int i = 0; i < keys.Count; ++i) {
        const std::string code = keys.Keys[i];
        // The bucket also holds the waiting key, so keys that are not codes are passed over.
        if (!validCode(code))
            continue;
        const auto s = seats(code);
        // An entry may vanish or fill up between the listing of keys and this read; only matches
        // still open are told.
        if (s && s->guest.empty())
            reply += "\n" + code + " " + s->host;
    }
    kvKeysList_Destroy(&keys);
    return reply;
}

std::string Lobby::join(const std::string& code, const std::string& player) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto e = get(kv_, code);
        const auto s = e ? seatsOf(e->value) : std::nullopt;
        if (!s)
            return "refused no such match";
        // A player already seated gets the same seat again, so a repeated request does no harm,
        // even once the match is full.
        if (const auto seat = s->seatOf(player))
            return "ok " + code + " " + std::to_string(static_cast<int>(*seat));
        if (!s->guest.empty())
            return "refused the match is full";
        std::uint64_t rev = 0;
        // Writing no watchers loses none, since invite refuses a match without a guest. A failed
        // write counts as a change by someone else, and the next round judges the fresh entry.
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
        // Asked before the limit, so inviting someone who may read already succeeds even when the
        // watchers are at their greatest number, and adds no second entry.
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

// Pairs the player with the one waiting, or opens a match and waits in turn. The waiting key is
// emptied before the join, so that of several players who read the same code only one goes on to
// join it.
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
            // The waiting match had expired or was filled by its code meanwhile. Its code is
            // already cleared, so the next round finds the key empty, unless another player has
            // begun to wait, and opens a match.
            continue;
        }
        const std::string code = open(player);
        // A key that exists but is empty must be updated at its revision; one that was not found
        // can only be created. Both fail if another player wrote the key since it was read.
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
