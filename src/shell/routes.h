// routes.h: the move each control makes when clicked, and the control behind each move.
#pragma once

#include <optional>

#include "game/move.h"
#include "shell/controls.h"

namespace dolmir {

// The move a click on the control makes; none for a control a click does nothing on.
std::optional<Move> moveOfClick(Ctl c);
// The control whose click makes the move; none for typing, the class lists, keys and the close
// box, which no click makes.
std::optional<Ctl> clickOfMove(const Move& m);

// The hero's nickname box, "Играет компьютер" box and class list, and the hero whose box or
// list a control is.
Ctl nameBox(Hero h);
Ctl computerBox(Hero h);
Ctl classList(Hero h);
std::optional<Hero> heroOfNameBox(Ctl c);
std::optional<Hero> heroOfClassList(Ctl c);
std::optional<Hero> heroOfComputerBox(Ctl c);

}  // namespace dolmir
