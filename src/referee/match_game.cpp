// match_game.cpp: the rules judge each act; the log's messages are parsed as the records are.
#include "referee/match_game.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

#include "match/state_hash.h"
#include "moves/apply.h"
#include "moves/judge.h"
#include "referee/act_line.h"

namespace dolmir {

std::optional<std::string> MatchGame::refusal(Seat seat, const Move& m) const {
    if (over())
        return "the match is over";
    switch (const Verdict v = judge(s_, seat, m)) {
        case Verdict::Admitted:
            return std::nullopt;
        case Verdict::Local:
            return "not on offer";
        default:
            return verdictName(v);
    }
}

void MatchGame::carry(const Move& m, RollSource& rolls) {
    apply(s_, m, rolls);
    if (s_.screen == Screen::Battle)
        fought_ = true;
}

std::string MatchGame::carryOut(const Move& m, RollSource& rolls) {
    TappedRolls tapped(rolls);
    lastBy_ = ownerOf(s_, m);
    carry(m, tapped);
    std::string message;
    if (!tapped.drawn.empty()) {
        message = "rolls";
        for (int r : tapped.drawn) message += ' ' + std::to_string(r);
        message += '\n';
    }
    return message + actLine(m) + "\n" + stateLine(stateHash(s_));
}

std::string stateLine(std::uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("# state ") + hex;
}

std::optional<LoggedAct> readLogMessage(const std::string& message) {
    std::istringstream lines(message);
    std::string line;
    std::vector<int> rolls;
    std::optional<Move> act;
    std::optional<std::uint64_t> state;
    while (std::getline(lines, line)) {
        if (act && !state && line.rfind("# state ", 0) == 0 && line.size() == 24) {
            std::uint64_t h = 0;
            const char* first = line.data() + 8;
            const auto [ptr, ec] = std::from_chars(first, line.data() + line.size(), h, 16);
            if (ec != std::errc() || ptr != line.data() + line.size() || stateLine(h) != line)
                return std::nullopt;
            state = h;
            continue;
        }
        if (act)
            return std::nullopt;  // the act's line is the message's last but for its state
        if (line.rfind("rolls ", 0) == 0) {
            std::istringstream numbers(line.substr(6));
            int r = 0;
            while (numbers >> r) {
                if (r < 0 || r > 100)
                    return std::nullopt;
                rolls.push_back(r);
            }
            if (!numbers.eof())
                return std::nullopt;
        } else if (!(act = parseAct(line))) {
            return std::nullopt;
        }
    }
    if (!act)
        return std::nullopt;
    return LoggedAct{*act, std::move(rolls), state};
}

bool MatchGame::play(const std::string& message) {
    if (message == kLogOpening)
        return true;
    const auto act = readLogMessage(message);
    if (!act)
        return false;
    ScriptedRolls rolls;
    for (int r : act->rolls) rolls.queue(r);
    lastBy_ = ownerOf(s_, act->move);
    carry(act->move, rolls);
    return !act->state || *act->state == stateHash(s_);
}

}  // namespace dolmir
