// players.cpp: each player's choice on each screen.
#include "computer/players.h"

#include <array>

#include "computer/battle_play.h"
#include "computer/builds.h"

namespace dolmir {

namespace {
// In the order of the Player enumerators, because playerName uses the enumerator's value as the
// index; a new player needs its name at the same place.
constexpr std::array<std::string_view, 6> kNames = {"novice", "fighter", "master",
                                                    "random", "greedy",  "expert"};
}  // namespace

Player levelPlayer(int level) {
    switch (level) {
        case 0:
            return Player::Novice;
        case 2:
            return Player::Master;
        // Item 1, and any number outside 0..2, gives the middle level.
        default:
            return Player::Fighter;
    }
}

std::string_view playerName(Player p) {
    return kNames[static_cast<size_t>(p)];
}

std::optional<Player> playerByName(std::string_view name) {
    // The name must match exactly, case included; anything else gives none.
    for (Player p : kAllPlayers) {
        if (playerName(p) == name)
            return p;
    }
    return std::nullopt;
}

std::optional<Move> decide(const RulesState& s, Hero h, Player p) {
    switch (s.screen) {
        case Screen::Classes:
            // The move carries the list item, 0..6, not the class number 1..7.
            return move(Act::ChooseClass, h, chooseClass(s, h, p));
        case Screen::Training:
            return move(Act::Train, h, static_cast<int>(nextPoint(s, h, p)));
        case Screen::Shop:
            return shopAct(s, h, p);
        case Screen::Battle:
            // The hero asked about plays no part here: the state and the player alone settle the
            // act.
            return battleAct(s, p);
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace dolmir
