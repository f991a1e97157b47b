// log_pieces.h: a match's log messages as they travel to its players: each with its place in
// the stream and the place of the match's message before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dolmir {

// One message of a match's log; `prev` is the stream sequence of the match's message before
// it (0 before the first), so that a player who sees a `prev` it has not read knows it lacks
// messages.
struct LogPiece {
    std::uint64_t seq = 0;
    std::uint64_t prev = 0;
    std::string data;
};

// Each piece as `SEQ PREV SIZE` and a newline, then its SIZE bytes of data.
std::string framePieces(const std::vector<LogPiece>& pieces);
// The pieces back; none when the text is not such pieces, each after the one before it.
std::optional<std::vector<LogPiece>> unframePieces(const std::string& text);

}  // namespace dolmir
