// act_line.cpp: a player's act as its move line, read back with no room for a stranger's
// control characters or lengths.
#include "referee/act_line.h"

#include <algorithm>

#include "match/move_codec.h"

namespace dolmir {

namespace {
bool travelling(const std::string& line) {
    return line.rfind("click ", 0) == 0 || line.rfind("select ", 0) == 0 ||
           line.rfind("type ", 0) == 0;
}
}  // namespace

std::string actLine(const Move& m) {
    const std::string line = moveLine(m).value_or("");
    return travelling(line) ? line : std::string();
}

std::optional<Move> parseAct(const std::string& line) {
    if (line.size() > kMaxActLine || !travelling(line))
        return std::nullopt;
    if (std::any_of(line.begin(), line.end(), [](char ch) {
            const auto byte = static_cast<unsigned char>(ch);
            return byte < 0x20 || byte == 0x7F;
        }))
        return std::nullopt;
    // The computer's level is each machine's own, though a `select` line sets it.
    const auto m = readMoveLine(line);
    if (m && m->act == Act::ComputerLevel)
        return std::nullopt;
    // A name longer than the nickname box takes could be typed on no player's window, and its
    // log would not play there.
    if (m && m->act == Act::Name && limitToEditBox(m->text).size() != m->text.size())
        return std::nullopt;
    return m;
}

}  // namespace dolmir
