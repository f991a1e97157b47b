// game_state.h: a whole game: the rules' state and the texts the screens show of it.
#pragma once

#include <string>

#include "game/rules_state.h"

namespace dolmir {

// The battle log as the first start shows it: a caption line and nothing else.
inline const std::string kBattleLogCaption = std::string(27, ' ') + "История боя\n";
// The shop's count of purchases before any purchase of the game.
inline constexpr const char* kNothingBoughtLine = "уже куплено 0 артефактов";

// The texts the rules' moments leave behind (see Story): set at their own moments, so each may
// lag the number it shows.
struct GameTexts {
    chelMirrors p1Text;  // hero 1's mirrors
    chelMirrors p2Text;
    std::string ochki1Text;
    std::string ochki2Text;
    std::string ClasName1;
    std::string ClasName2;
    std::string artCountText;  // one mirror for both heroes: whoever was refreshed last
    std::string uronText;
    std::string zoneChanceText[kZones][2];  // indexed as zoneChance
    std::string zoneDamageText[kZones][2];

    // What the screens show beyond the mirrors above. None of it is printed by `state`.
    std::string boughtLine = kNothingBoughtLine;
    std::string turnLine;                 // whose turn it is, as the battle screen says it
    std::string winnerLine;               // the last winner's message
    std::string log = kBattleLogCaption;  // never cleared: battle after battle
    // The main menu offers to take up again the game left under way at the last close, until
    // a new game begins.
    bool resumeOffered = false;

    chelMirrors& heroText(Hero h) { return h == Hero::two() ? p2Text : p1Text; }
    const chelMirrors& heroText(Hero h) const { return h == Hero::two() ? p2Text : p1Text; }
    std::string& ochkiText(Hero h) { return h == Hero::two() ? ochki2Text : ochki1Text; }
    const std::string& ClasName(Hero h) const { return h == Hero::two() ? ClasName2 : ClasName1; }
};

struct GameState : RulesState, GameTexts {};

// The decimal text of a number, as every mirror holds it.
inline std::string num(int v) {
    return std::to_string(v);
}

}  // namespace dolmir
