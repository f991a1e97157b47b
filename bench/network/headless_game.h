// headless_game.h: a game of two machines with no window on this side: the session on an
// in-memory window, and its match.
#pragma once

#include <ctime>

#include "net/net_match.h"
#include "shell/memory_window.h"
#include "shell/session.h"

namespace dolmir {

struct HeadlessGame {
    HeadlessGame(Seat seat, net::NetMatch::Events events)
        : rolls(static_cast<std::uint32_t>(std::time(nullptr))),
          session(window, rolls),
          match(session, seat, std::move(events)) {
        session.present();
    }

    MemoryWindow window;
    ClockRolls rolls;
    Session session;
    net::NetMatch match;
};

}  // namespace dolmir
