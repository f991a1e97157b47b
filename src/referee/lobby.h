// lobby.h: the lobby's answers: matches made, listed, joined by code and paired at random.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "moves/seats.h"
#include "referee/nats_handle.h"

namespace dolmir {

// Who sits where in a match, no guest while the match is open, and whom its players let
// watch it.
struct MatchSeats {
    std::string host;
    std::string guest;
    std::vector<std::string> watchers;
    std::optional<Seat> seatOf(const std::string& player) const;
    // A player of the match, or one let watch it, may read its log.
    bool mayRead(const std::string& player) const;
};

// The most watchers a match lets in: its lobby entry stays small.
inline constexpr std::size_t kMaxWatchers = 16;
// The most matches a player has open, waiting for their guests, at once: no one player fills
// the lobby's store.
inline constexpr std::size_t kMaxOpenPerPlayer = 3;
// The most open matches `list` answers with, well within the server's largest message however
// many are open; a last line `more` when there are more.
inline constexpr std::size_t kListPage = 50;
// How long a match waits for its guest: past that it is neither listed nor joined, and no
// longer counts among its host's open matches.
inline constexpr std::chrono::seconds kOpenFor{3600};

// The lobby lives in a key-value bucket (a key per match code, one per player for the codes it
// opened, and one for the player waiting for a quick match), so that any referee answers any
// request and none holds it alone. Every change is a compare-and-set on the key's revision,
// and names the revision it was made on, its parent. A clustered server may store two changes
// on one revision when both are in flight at once, so the compare-and-set alone could give one
// seat twice: of the changes on one parent, the first in the stream's order is the one taken,
// and a writer whose change is not taken acts as one whose compare-and-set failed.
class Lobby {
  public:
    // The clock of the stamps its changes bear, in nanoseconds since 1970: the system's but
    // in tests, which move it on.
    using WallClock = std::function<std::int64_t()>;
    explicit Lobby(jsCtx* js, WallClock now = systemNow);
    static std::int64_t systemNow();
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    // The reply to `player`'s request of the lobby (`create`, `list`, `join CODE`, `quick`,
    // `invite CODE WATCHER` by a player of a full match):
    // `ok ...` or `refused WHY`. The player is the one its subject names, never one in the body.
    std::string answer(const std::string& request, const std::string& player,
                       const std::string& body);

    std::optional<MatchSeats> seats(const std::string& code);

    // A key's value as taken: the first change on each parent, in the stream's order.
    struct Entry {
        bool exists = false;         // false: no value, or deleted
        std::string value;           // without its parent
        std::uint64_t revision = 0;  // the change taken, the parent of the next
        std::uint64_t latest = 0;    // the key's last change, on which a compare-and-set is
        std::int64_t made = 0;       // when the change taken was stored, in ns since the epoch
    };
    Entry get(const std::string& key);
    // `value` put on `key` in place of `on`; the entry it makes when its change is the one
    // taken, none when another came first.
    std::optional<Entry> put(const std::string& key, const std::string& value, const Entry& on);

  private:
    std::string create(const std::string& player);
    std::string list();
    std::string join(const std::string& code, const std::string& player);
    std::string quick(const std::string& player);
    std::string invite(const std::string& code, const std::string& player,
                       const std::string& watcher);
    // A new open match of `player`'s, its log begun; its code.
    std::string open(const std::string& player);
    // The codes in `value` that are still open matches of `player`'s, waiting for their guests.
    std::vector<std::string> stillOpen(const std::string& value, const std::string& player);
    // A match just opened that is not to be, put out of the lobby.
    void drop(const std::string& code, const Entry& opened);
    // Whether an open match made at `made` has waited too long for its guest.
    bool stale(std::int64_t made) const;

    jsCtx* js_;
    WallClock now_;
    kvStore* kv_ = nullptr;
};

}  // namespace dolmir
