// act_line.cpp: acts as record lines, read back with the controls' names and routes.
#include "referee/act_line.h"

#include <algorithm>
#include <charconv>

#include "shell/recorder.h"
#include "shell/routes.h"

namespace dolmir {

// Turns a player's move into one line of text and such a line back into a move, so that acts can
// travel as record lines. Names are written by typeCommand and other moves by scriptCommand, of
// which only clicks and selections are let through. The way back is strict: parseAct checks length
// and bytes first, then resolves the control, and gives no move as soon as one part does not fit.
std::string actLine(const Move& m) {
    if (m.act == Act::Name)
        return typeCommand(std::string(controlName(nameBox(m.hero))), m.text);
    const std::string line = scriptCommand(m);
    if (line.rfind("click ", 0) == 0 || line.rfind("select ", 0) == 0)
        return line;
    return {};
}

namespace {

std::optional<Ctl> named(const std::string& name) {
    Ctl c{};
    if (!controlByName(name, c))
        return std::nullopt;
    return c;
}

std::optional<int> number(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // The whole text must be a number: "12x" stops before the end, and "" or a value too large for
    // int is refused too. "-3" passes, as no range is checked here.
    if (s.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<Move> parseAct(const std::string& line) {
    if (line.size() > kMaxActLine)
        return std::nullopt;
    if (std::any_of(line.begin(), line.end(), [](char ch) {
            const auto byte = static_cast<unsigned char>(ch);
            // Compared as unsigned, so the bytes of UTF-8 letters, 0x80 and up, pass even where
            // char is signed.
            return byte < 0x20 || byte == 0x7F;
        }))
        return std::nullopt;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return std::nullopt;
    const std::string command = line.substr(0, blank);
    const std::string rest = line.substr(blank + 1);
    if (command == "click") {
        const auto c = named(rest);
        return c ? moveOfClick(*c) : std::nullopt;
    }
    const size_t gap = rest.find(' ');
    if (gap == std::string::npos)
        return std::nullopt;
    const auto c = named(rest.substr(0, gap));
    if (!c)
        return std::nullopt;
    // Everything after the second blank, further blanks included, is the argument, so a nickname
    // of several words stays whole; with nothing after that blank it is empty.
    const std::string arg = rest.substr(gap + 1);
    if (command == "select") {
        const auto hero = heroOfClassList(*c);
        const auto n = number(arg);
        if (!hero || !n)
            return std::nullopt;
        return Move{Act::ChooseClass, *hero, *n, {}};
    }
    if (command == "type") {
        const auto hero = heroOfNameBox(*c);
        if (!hero)
            return std::nullopt;
        return Move{Act::Name, *hero, 0, arg};
    }
    return std::nullopt;
}

}  // namespace dolmir
