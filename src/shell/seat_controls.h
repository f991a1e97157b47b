// seat_controls.h: which controls a window's player may use in a game with another machine,
// and what that game waits for, as its status line says it.
#pragma once

#include <string>

#include "game/game_state.h"
#include "moves/seats.h"
#include "shell/controls.h"
#include "shell/net_view.h"

namespace dolmir {

// The seat this window plays in a game with another machine, if it plays one.
inline bool playsOverNetwork(const NetView& net) {
    return net.hero == 1 || net.hero == 2;
}
inline Seat netSeat(const NetView& net) {
    return net.hero == 2 ? Seat::Guest : Seat::Host;
}

// Whether this window's player may use the control now: always outside a game with another
// machine; in one, only its own hero's decisions (a hero's buttons belong to that hero alone),
// the host the shared ones, no computer's box or level, and nothing once the other side has
// gone and the player has to choose what becomes of the game.
bool seatMayUse(const GameState& s, const NetView& net, Ctl c);

// The end of the status line of a player whose opponent has gone: the two ways it may go on.
inline constexpr const char* kChoiceLine = ": заберите победу или доиграйте с «Бойцом»";

// What the game waits for on this screen, for the seat: "Ваш ход", "Ход соперника", ...;
// `waiting` says this side's act has gone to the other side and waits for its part.
std::string waitLine(const RulesState& s, Seat seat, bool waiting);

}  // namespace dolmir
