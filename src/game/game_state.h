// game_state.h: everything a game remembers, gathered so each test can start from a fresh one.
#pragma once

#include <string>

#include "game/chel.h"

namespace dolmir {

inline constexpr int kZones = 5;  // head, chest, belly, arms, legs

struct GameState {
    chel p1;  // player 1's hero
    chel p2;  // player 2's hero

    int ochki1 = 20;
    int ochki2 = 20;
    std::string ochki1Text;
    std::string ochki2Text;
    std::string ClasName1;
    std::string ClasName2;
    std::string artCountText;  // one mirror for both heroes: whoever was refreshed last
    int shopHero = 1;
    int hod = 1;
    int uron = 0;
    std::string uronText;
    int stranica = 0;

    // Indexed [zone][attacker - 1]; filled once per battle.
    int zoneChance[kZones][2] = {};
    std::string zoneChanceText[kZones][2];
    std::string zoneDamageText[kZones][2];

    chel& hero(int n) { return n == 2 ? p2 : p1; }
    const chel& hero(int n) const { return n == 2 ? p2 : p1; }
};

// The decimal text of a number, as every mirror holds it.
inline std::string num(int v) {
    return std::to_string(v);
}

}  // namespace dolmir
