// move_codec.cpp: move lines written from the controls' names and routes, and read back.
#include "match/move_codec.h"

#include <algorithm>
#include <charconv>

#include "game/printed_text.h"
#include "moves/judge.h"
#include "shell/layout.h"
#include "shell/routes.h"

namespace dolmir {

namespace {

// Accepts only ASCII digits, so a sign, a blank or an empty text gives none; leading zeros pass,
// "007" reading as 7.
std::optional<int> digits(std::string_view s) {
    int v = 0;
    const char* end = s.data() + s.size();
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The digits check alone does not bound the value: from_chars reports a number too large for
    // int through ec, and such a line is refused rather than cut to fit.
    const auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return v;
}

std::optional<Ctl> named(std::string_view name) {
    Ctl c{};
    if (!controlByName(name, c))
        return std::nullopt;
    return c;
}

// "word rest": rest is empty when there is no blank.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view s) {
    // Only the first blank splits, so further blanks stay in the rest: a nickname "a b" comes
    // through whole.
    const size_t blank = s.find(' ');
    if (blank == std::string_view::npos)
        return {s, {}};
    return {s.substr(0, blank), s.substr(blank + 1)};
}

std::string named(Ctl c) {
    return std::string(controlName(c));
}

}  // namespace

std::string typeCommand(const std::string& box, const std::string& text) {
    // The cast to unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative and count as control characters. As it is, they go out unescaped.
    const bool plain = std::none_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7F;
    });
    // A backslash alone keeps the text plain; that is sound because readMoveLine unescapes only
    // after "type-escaped".
    if (plain)
        return "type " + box + " " + text;
    return "type-escaped " + box + " " + escapeForPrint(text);
}

std::optional<std::string> moveLine(const Move& m) {
    if (canonical(m) != m)
        return std::nullopt;
    switch (m.act) {
        case Act::Name:
            return typeCommand(named(nameBox(m.hero)), m.text);
        case Act::ChooseClass:
            return "select " + named(classList(m.hero)) + " " + std::to_string(m.n);
        case Act::ComputerLevel:
            return "select " + named(Ctl::ComputerLevel) + " " + std::to_string(m.n);
        case Act::Escape:
            return "key Esc";
        case Act::CloseBox:
            return "close";
        case Act::SetComputerBox:
            return "check " + named(computerBox(m.hero)) + " " + std::to_string(m.n);
        case Act::Forfeit:
            return "forfeit " + std::to_string(m.hero.number());
        default:
            break;
    }
    // Acts without a line form of their own are written as the click that makes them; where no
    // control does, there is no line.
    if (const auto c = clickOfMove(m))
        return "click " + named(*c);
    return std::nullopt;
}

std::string scriptCommand(const Move& m) {
    if (m.act == Act::Name)
        return {};
    // Empty also stands for a move that moveLine refuses, so a caller cannot tell that from a
    // nickname by the result.
    return moveLine(m).value_or("");
}

std::optional<Move> readMoveLine(std::string_view line) {
    const auto [command, rest] = splitFirst(line);
    if (command == "key")
        return rest == "Esc" ? std::optional<Move>(move(Act::Escape)) : std::nullopt;
    // Compares the whole line, since splitFirst gives the same empty rest for "close" and for
    // "close" with a blank after it.
    if (command == "close")
        return line == "close" ? std::optional<Move>(move(Act::CloseBox)) : std::nullopt;
    if (command == "forfeit") {
        if (rest != "1" && rest != "2")
            return std::nullopt;
        return Move{Act::Forfeit, Hero::of(rest == "1" ? 1 : 2), 0, {}};
    }
    if (command == "click") {
        const auto c = named(rest);
        return c ? moveOfClick(*c) : std::nullopt;
    }
    const auto [name, arg] = splitFirst(rest);
    const auto c = named(name);
    // Equal sizes mean no blank followed the name, so the argument is missing. "type BOX " with
    // its final blank passes and types an empty nickname, just as typeCommand writes one.
    if (!c || name.size() == rest.size())
        return std::nullopt;
    if (command == "type" || command == "type-escaped") {
        const auto hero = heroOfNameBox(*c);
        if (!hero)
            return std::nullopt;
        if (command == "type")
            return Move{Act::Name, *hero, 0, std::string(arg)};
        const auto text = unescapeText(arg);
        return text ? std::optional<Move>(Move{Act::Name, *hero, 0, *text}) : std::nullopt;
    }
    const auto n = digits(arg);
    if (!n)
        return std::nullopt;
    if (command == "select") {
        // The number's range is not checked here; offered() refuses a class or level outside its
        // list when the move is applied.
        if (const auto hero = heroOfClassList(*c))
            return Move{Act::ChooseClass, *hero, *n, {}};
        if (*c == Ctl::ComputerLevel)
            return move(Act::ComputerLevel, *n);
        return std::nullopt;
    }
    if (command == "check") {
        const auto hero = heroOfComputerBox(*c);
        // digits() never yields a negative, so the upper bound alone leaves 0 and 1.
        if (!hero || *n > 1)
            return std::nullopt;
        return move(Act::SetComputerBox, *hero, *n);
    }
    return std::nullopt;
}

std::string moveVocabulary() {
    std::string words = "click select check type type-escaped key Esc close forfeit\n";
    // Each clickable control is listed with the act, hero and number its click makes, so
    // renumbering an act or reordering the table changes the text even when the names stay the
    // same.
    for (const ControlSpec& row : layoutTable()) {
        if (const auto m = moveOfClick(row.id))
            words += named(row.id) + " " + std::to_string(static_cast<int>(m->act)) + " " +
                     std::to_string(m->hero.number()) + " " + std::to_string(m->n) + "\n";
    }
    for (Hero h : kBothHeroes)
        words += named(nameBox(h)) + " " + named(classList(h)) + " " + named(computerBox(h)) + "\n";
    return words + named(Ctl::ComputerLevel) + "\n";
}

}  // namespace dolmir
