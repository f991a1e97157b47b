// turns.cpp: the computer's due acts.
#include "computer/turns.h"

namespace dolmir {

// Turns the state into the one move a computer hero owes now, or none. The seats say which heroes
// the computer plays and as what; the current screen then picks the hero to ask, and decide
// chooses its move. The state is only read here, so a caller carries the move out and asks again.
ComputerSeats windowSeats(const RulesState& s) {
    ComputerSeats seats;
    for (Hero h : kBothHeroes) {
        if (s.playedByComputer(h))
            seats[static_cast<size_t>(h.index())] = levelPlayer(s.computerLevel);
    }
    return seats;
}

std::optional<Move> computerActDue(const RulesState& s, const ComputerSeats& seats) {
    const auto seat = [&seats](Hero h) { return seats[static_cast<size_t>(h.index())]; };
    if (s.closed)
        return std::nullopt;
    switch (s.screen) {
        case Screen::Training:
            // A computer hero trains once the other hero has spent its points, having seen
            // them as a player sitting there would; of two computers, hero 1 first.
            for (Hero h : kBothHeroes) {
                const Hero o = h.other();
                // With points left on both sides, two computer heroes would wait for each other
                // forever; the second test lets hero 1 start, and hero 2 follows once hero 1 has 0
                // left.
                const bool otherDone = s.ochkiOf(o) == 0 || (seat(o) && h == Hero::one());
                if (seat(h) && s.ochkiOf(h) > 0 && otherDone)
                    return decide(s, h, *seat(h));
            }
            break;
        case Screen::Shop:
            if (const auto p = seat(s.shopper()))
                return decide(s, s.shopper(), *p);
            break;
        case Screen::Battle:
            if (const auto p = seat(s.turn()))
                return decide(s, s.turn(), *p);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Asked separately because computerActDue gives nothing on the class choice.
std::optional<Move> computerClassChoice(const RulesState& s, Hero h, const ComputerSeats& seats) {
    const auto& seat = seats[static_cast<size_t>(h.index())];
    if (s.closed || s.screen != Screen::Classes || !seat)
        return std::nullopt;
    return decide(s, h, *seat);
}

// Goes by the state's own settings, so seats handed to computerActDue don't count here.
bool computerBattleTurn(const RulesState& s) {
    return !s.closed && s.screen == Screen::Battle && s.playedByComputer(s.turn());
}

bool isBattleAct(const Move& m) {
    return m.act == Act::Melee || m.act == Act::ClassSpell || m.act == Act::ArtSlot;
}

}  // namespace dolmir
