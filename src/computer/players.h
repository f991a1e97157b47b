// players.h: who can play a hero besides a person: the computer's three levels, and the plainer
// players the arena measures them against. Each is a pure function of the state.
#pragma once

#include <optional>
#include <string_view>

#include "game/rules_state.h"
#include "game/move.h"

namespace dolmir {

enum class Player {
    // "Новичок": the sensible build, and four battle actions in five at random, the others
    // greedy: beatable by a beginner, yet not random.
    Novice,
    // "Боец": the strongest build's artifacts as far as its split allows (the strongest build's
    // split one game in three, an even one otherwise), and the race in battle: a fair fight for
    // a player who knows the game.
    Fighter,
    // "Мастер": the strongest build's split, the strong build that wins most against what it
    // has seen of the other hero, and the race in battle.
    Master,
    Random,  // a random legal act, an even point split, random affordable artifacts
    Greedy,  // the act with the most damage expected now, and the sensible build
    Expert,  // greedy play with the strongest build of its class the arena's search found
};

inline constexpr Player kAllPlayers[] = {Player::Novice, Player::Fighter, Player::Master,
                                         Player::Random, Player::Greedy,  Player::Expert};

// The player behind the level group's item 0..2.
Player levelPlayer(int level);

// "novice", "fighter", "master", "random", "greedy", "expert".
std::string_view playerName(Player p);
std::optional<Player> playerByName(std::string_view name);

// What the player does for its hero on the state's screen: the class it selects on the class
// choice, its next training point, its next purchase or the shop's "Готово", or its battle
// action. Always a move the rules carry out; the same state gives the same move. Asked only for
// a hero with something to do there (the shopper, a hero with points left, the hero to act);
// none on the other screens.
std::optional<Move> decide(const RulesState& s, Hero h, Player p);

}  // namespace dolmir
