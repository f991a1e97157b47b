// turns.h: when the computer plays: the act due from a hero the computer plays, screen by screen.
#pragma once

#include <array>
#include <optional>

#include "computer/players.h"
#include "game/move.h"
#include "game/rules_state.h"

namespace dolmir {

// The player the computer plays each hero as, or none for a hero a person plays. The window's
// come from its check boxes and level; the arena seats any player at either hero, so that its
// games take the computer's turns in the window's order.
using ComputerSeats = std::array<std::optional<Player>, 2>;

// The window's seats, by the settings in force.
ComputerSeats windowSeats(const RulesState& s);

// The act due now from a hero the computer plays: a training point once the other hero has
// spent its points (of two computer heroes, hero 1 first), a purchase or "Готово" while the hero
// shops, a battle action on the hero's turn. None when no computer hero has anything to do.
std::optional<Move> computerActDue(const RulesState& s, const ComputerSeats& seats);
inline std::optional<Move> computerActDue(const RulesState& s) {
    return computerActDue(s, windowSeats(s));
}

// The class the computer selects for its hero when the class choice's "Готово" is clicked,
// before the lists are read; none for a hero a person plays, or off the class choice. Hero 1's
// is selected first, so that hero 2's sees it.
std::optional<Move> computerClassChoice(const RulesState& s, Hero h, const ComputerSeats& seats);
inline std::optional<Move> computerClassChoice(const RulesState& s, Hero h) {
    return computerClassChoice(s, h, windowSeats(s));
}

// It is the turn of a hero the computer plays, in a battle under way.
bool computerBattleTurn(const RulesState& s);

// A battle action: the window leaves the computer's a moment before it acts.
bool isBattleAct(const Move& m);

}  // namespace dolmir
