// turns.cpp: the computer's due acts.
#include "computer/turns.h"

#include "computer/players.h"

namespace dolmir {

namespace {
Player playerInForce(const RulesState& s) {
    return levelPlayer(s.computerLevel);
}
}  // namespace

std::optional<Move> computerActDue(const RulesState& s) {
    if (s.closed)
        return std::nullopt;
    switch (s.screen) {
        case Screen::Training:
            // A computer hero trains once the other hero has spent its points, having seen
            // them as a player sitting there would; of two computers, hero 1 first.
            for (Hero h : kBothHeroes) {
                const Hero o = h.other();
                const bool otherDone =
                    s.ochkiOf(o) == 0 || (s.playedByComputer(o) && h == Hero::one());
                if (s.playedByComputer(h) && s.ochkiOf(h) > 0 && otherDone)
                    return decide(s, h, playerInForce(s));
            }
            break;
        case Screen::Shop:
            if (s.playedByComputer(s.shopper()))
                return decide(s, s.shopper(), playerInForce(s));
            break;
        case Screen::Battle:
            if (s.playedByComputer(s.turn()))
                return decide(s, s.turn(), playerInForce(s));
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<Move> computerClassChoice(const RulesState& s, Hero h) {
    if (s.closed || s.screen != Screen::Classes || !s.playedByComputer(h))
        return std::nullopt;
    return decide(s, h, playerInForce(s));
}

bool computerBattleTurn(const RulesState& s) {
    return !s.closed && s.screen == Screen::Battle && s.playedByComputer(s.turn());
}

bool isBattleAct(const Move& m) {
    return m.act == Act::Melee || m.act == Act::ClassSpell || m.act == Act::ArtSlot;
}

}  // namespace dolmir
