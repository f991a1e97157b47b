// seats.h: whose decision each move is in a game of two machines, and which moves travel.
#pragma once

#include "game/move.h"
#include "game/rules_state.h"

namespace dolmir {

// The host plays hero 1, the guest hero 2.
enum class Seat { Host = 1, Guest = 2 };

inline Hero heroOf(Seat s) {
    return s == Seat::Host ? Hero::one() : Hero::two();
}
inline Seat seatOf(Hero h) {
    return h == Hero::two() ? Seat::Guest : Seat::Host;
}
inline Seat otherSeat(Seat s) {
    return s == Seat::Host ? Seat::Guest : Seat::Host;
}

// The seat whose player makes the move now: a hero's own decisions are its player's; the
// shop's are the shopping hero's, the battle's the hero's whose turn it is; the decisions that
// move both heroes on (the gold, the buttons that close a screen) are the host's.
Seat ownerOf(const RulesState& s, const Move& m);

// A move both games play: what the screens of a game offer its players. The window's close,
// the computer's boxes and level, and the menus before and after the game are each machine's
// own, and never travel.
bool travels(const RulesState& s, const Move& m);

// A battle act: its rolls are drawn from both sides' secrets.
bool drawsRolls(const RulesState& s, const Move& m);

}  // namespace dolmir
