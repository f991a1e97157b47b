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

// The end of the match is tested before the move is judged, so past the log's bounds even a move
// the rules would admit is refused.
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

// Both ways into the game, carryOut and take, end here, so the referee and a reader of its log
// count acts and apply them alike.
void MatchGame::carry(const Move& m, RollSource& rolls, std::size_t size) {
    ++acts_;
    bytes_ += size;
    apply(s_, m, rolls);
    // Stays set once a battle is seen: over() needs it to tell a match whose battle has ended from
    // one that has not reached its battle.
    if (s_.screen == Screen::Battle)
        fought_ = true;
}

std::string MatchGame::carryOut(const Move& m, RollSource& rolls) {
    TappedRolls tapped(rolls);
    // The owner and the count are read before carry, which changes the state and raises acts_: a
    // match's first act is written as after 0.
    lastBy_ = ownerOf(s_, m);
    std::string message = afterLine(acts_, lastBy_) + "\n";
    // The size goes in as 0 because the message is not finished yet; its bytes are added below,
    // once the state line is on it.
    carry(m, tapped, 0);
    if (!tapped.drawn.empty()) {
        message += "rolls";
        for (int r : tapped.drawn) message += ' ' + std::to_string(r);
        message += '\n';
    }
    message += actLine(m) + "\n" + stateLine(stateHash(s_));
    bytes_ += message.size();  // as a reader of the message counts it
    return message;
}

std::string afterLine(std::uint64_t acts, Seat by) {
    return "# after " + std::to_string(acts) + (by == Seat::Host ? " by host" : " by guest");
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
    std::optional<std::uint64_t> after;
    Seat by = Seat::Host;
    for (bool first = true; std::getline(lines, line); first = false) {
        if (first && line.rfind("# after ", 0) == 0) {
            // 8 is the length of "# after ". In "# after 12 by guest" the blank is at 10, so the
            // number is read from 8 up to 10 and the seat from the rest.
            const size_t blank = line.find(' ', 8);
            std::uint64_t n = 0;
            if (blank == std::string::npos)
                return std::nullopt;
            const auto [ptr, ec] = std::from_chars(line.data() + 8, line.data() + blank, n);
            if (ec != std::errc() || ptr != line.data() + blank)
                return std::nullopt;
            by = line.substr(blank) == " by guest" ? Seat::Guest : Seat::Host;
            if (afterLine(n, by) != line)
                return std::nullopt;  // one way of writing each: no sign, no leading nought
            after = n;
            continue;
        }
        // Taken only once and only after the act; a state line elsewhere falls through to the
        // checks below.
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
            // Running out of text is how the loop should end; stopping before that breaks the
            // message.
            if (!numbers.eof())
                return std::nullopt;
        } else if (!(act = parseAct(line))) {
            return std::nullopt;
        }
    }
    if (!act)
        return std::nullopt;
    return LoggedAct{after, by, *act, std::move(rolls), state};
}

Played MatchGame::take(const std::string& message) {
    if (message == kLogOpening) {
        bytes_ += message.size();
        return Played::Applied;
    }
    const auto act = readLogMessage(message);
    if (!act)
        return Played::Broken;
    // A log written before the messages named their place plays each message as the next act.
    if (act->after) {
        // Tested before the end and the owner, since a late copy may come when the match is over
        // or the turn has passed. With 5 acts played, "after 4" is skipped, "after 5" can be
        // played and "after 6" is broken.
        if (*act->after < acts_)
            return Played::Skipped;
        // No referee writes an act past the match's end, out of turn or beyond the next.
        if (*act->after > acts_ || over() || act->by != ownerOf(s_, act->move))
            return Played::Broken;
    }
    ScriptedRolls rolls;
    for (int r : act->rolls) rolls.queue(r);
    lastBy_ = ownerOf(s_, act->move);
    carry(act->move, rolls, message.size());
    // A message without a state line passes unchecked. On a mismatch nothing is rolled back: the
    // act, its count and its bytes stay in the game.
    return !act->state || *act->state == stateHash(s_) ? Played::Applied : Played::Broken;
}

}  // namespace dolmir
