// act_line.h: a player's act as the one record line that makes it, and back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/move.h"
#include "shell/edit_limit.h"

namespace dolmir {

// The longest act a player may send: a nickname box's whole text, three bytes of UTF-8 a unit
// at most, and its line's words.
inline constexpr std::size_t kMaxActLine = 3 * kEditMaxLength + 64;

// The record line of an act that travels between players: `click ...`, `select ...` or
// `type ...`; empty for a move that no such line makes.
std::string actLine(const Move& m);

// The act a `click`, `select` or plain `type` line makes; none for any other line (a `rolls`
// line above all: the rolls are never a player's), an unknown control, a line too long, or a
// name holding a control character or longer than the nickname box takes.
std::optional<Move> parseAct(const std::string& line);

}  // namespace dolmir
