// lobby_asker.h: a lobby request by hand, its deadline on the clock the referee tells.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "referee/nats_handle.h"

namespace dolmir {

// The referee's answer to a lobby request on `nc` (whose replies come in the asker's own
// inbox), none when nothing came within `waitMs`. As a player's client does, it asks first with
// no deadline, and then again with one `waitMs` on from the clock the referee told; or with
// `deadline` as it is, once.
std::optional<std::string> askLobby(natsConnection* nc, const std::string& subject,
                                    const std::string& body, int waitMs,
                                    std::optional<std::int64_t> deadline = std::nullopt);

// Requests by one player that learn the referee's clock once, as a player's client does, so
// that each after the first is one request.
class LobbyAsker {
  public:
    explicit LobbyAsker(natsConnection* nc) : nc_(nc) {}
    std::optional<std::string> ask(const std::string& subject, const std::string& body = "",
                                   int waitMs = 10000);

  private:
    natsConnection* nc_;
    std::optional<std::int64_t> told_;
    std::chrono::steady_clock::time_point at_;
};

}  // namespace dolmir
