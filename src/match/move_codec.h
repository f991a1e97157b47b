// move_codec.h: a move as the one line that a record, the wire between two games and the
// referee's log all write, and the move such a line makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/move.h"

namespace dolmir {

// The line that makes the move again: `click NAME`, `select NAME N`, `check NAME 0|1`,
// `type NAME TEXT` (`type-escaped NAME TEXT` when the text holds a control character),
// `key Esc`, `close` or `forfeit HERO`. None for a move that holds a field its act does not read: such a move
// is refused, never written with the field dropped.
std::optional<std::string> moveLine(const Move& m);

// The move a line makes; none for any other line (an unknown command or control, a number
// with more than digits in it, a bad escape).
std::optional<Move> readMoveLine(std::string_view line);

// The record's line for a move other than typing: moveLine's, empty for a nickname.
std::string scriptCommand(const Move& m);

// The line that types a nickname into a box: `type BOX TEXT`, or `type-escaped BOX TEXT` with
// the text escaped as the replay prints it when it holds a control character, so that no
// name can break its line in two or lose a carriage return at its end.
std::string typeCommand(const std::string& box, const std::string& text);

// Every word a move line may hold, in one text: two games read each other's lines alike only
// when theirs are the same, so it goes into the hash both compare.
std::string moveVocabulary();

}  // namespace dolmir
