// lobby.h: the lobby's answers: matches made, listed, joined by code and paired at random.
#pragma once

#include <cstddef>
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

// The lobby lives in a key-value bucket (a key per match code, and one for the player waiting
// for a quick match), so that any referee answers any request and none holds it alone. Every
// change is a compare-and-set on the key's revision: two referees never give one seat twice.
class Lobby {
  public:
    explicit Lobby(jsCtx* js);
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    // The reply to `player`'s request of the lobby (`create`, `list`, `join CODE`, `quick`,
    // `invite CODE WATCHER` by a player of a full match):
    // `ok ...` or `refused WHY`. The player is the one its subject names, never one in the body.
    std::string answer(const std::string& request, const std::string& player,
                       const std::string& body);

    std::optional<MatchSeats> seats(const std::string& code);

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

    jsCtx* js_;
    kvStore* kv_ = nullptr;
};

}  // namespace dolmir
