// log_pieces.cpp: the framing of log messages, their sizes given so that data holds newlines.
#include "referee/log_pieces.h"

#include <charconv>

namespace dolmir {

std::string framePieces(const std::vector<LogPiece>& pieces) {
    std::string text;
    for (const LogPiece& p : pieces) {
        text += std::to_string(p.seq) + ' ' + std::to_string(p.prev) + ' ' +
                std::to_string(p.data.size()) + '\n';
        text += p.data;
    }
    return text;
}

namespace {

// A decimal number ending at `stop`, from `at` on; `at` moves past the stop.
bool number(const std::string& text, size_t& at, char stop, std::uint64_t& value) {
    const size_t end = text.find(stop, at);
    if (end == std::string::npos || end == at)
        return false;
    const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value);
    if (ec != std::errc() || ptr != text.data() + end)
        return false;
    at = end + 1;
    return true;
}

}  // namespace

std::optional<std::vector<LogPiece>> unframePieces(const std::string& text) {
    std::vector<LogPiece> pieces;
    size_t at = 0;
    while (at < text.size()) {
        LogPiece p;
        std::uint64_t size = 0;
        if (!number(text, at, ' ', p.seq) || !number(text, at, ' ', p.prev) ||
            !number(text, at, '\n', size) || size > text.size() - at)
            return std::nullopt;
        if (p.prev >= p.seq || (!pieces.empty() && p.prev != pieces.back().seq))
            return std::nullopt;
        p.data = text.substr(at, size);
        at += size;
        pieces.push_back(std::move(p));
    }
    return pieces;
}

}  // namespace dolmir
