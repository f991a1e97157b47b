// game_state.h: everything a game is: the heroes, the globals, and what the screens show of them.
#pragma once

#include <array>
#include <string>

#include "game/chel.h"
#include "game/hero.h"

namespace dolmir {

inline constexpr int kZones = 5;  // head, chest, belly, arms, legs

// The screens of the game; exactly one is on show at a time.
enum class Screen {
    MainMenu,
    Tutorial,
    Versions,
    Authors,
    Gold,
    Nicknames,
    Classes,
    Training,
    Shop,
    Battle,
};

// The two links of the versions screen.
enum class Link { Download, Mail };

// The battle log as the first start shows it: a caption line and nothing else.
inline const std::string kBattleLogCaption = std::string(27, ' ') + "История боя\n";
// What the nickname boxes hold at the first start.
inline constexpr const char* kFirstNames[2] = {"Player1", "Player2"};
// The computer's levels, weakest first, and the one selected at the first start.
inline constexpr int kLevels = 3;
inline constexpr int kFirstLevel = 1;
// The shop's count of purchases before any purchase of the game.
inline constexpr const char* kNothingBoughtLine = "уже куплено 0 артефактов";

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

    // What the screens show beyond the records above. None of it is printed by `state`.
    Screen screen = Screen::MainMenu;
    // The furthest screen of the game under way, or of the last one; the main menu before any.
    // A screen's texts follow the state while its game stage lasts, and keep their last look
    // after it.
    Screen stage = Screen::MainMenu;
    bool closed = false;  // the window has closed: the program ends
    // What the nickname boxes and the class lists hold; kept from game to game.
    std::array<std::string, 2> editName = {kFirstNames[0], kFirstNames[1]};
    std::array<int, 2> classChoice = {0, 0};
    bool tutorialTurned = false;  // a tutorial page has been turned since the start
    int tiersOpen = 0;            // the shop tiers on show to the shopping hero, 0..3
    std::string boughtLine = kNothingBoughtLine;
    std::string turnLine;    // whose turn it is, as the battle screen says it
    std::string winnerLine;  // the last winner's message
    bool winnerShown = false;
    std::array<int, 2> fullHP{}, fullMP{};  // HP and MP as the battle began: the gauges' scale
    std::string log = kBattleLogCaption;    // never cleared: battle after battle
    int linksOpened = 0;                    // links asked for since the start; the last one:
    Link lastLink = Link::Download;

    // The computer: what the nicknames screen's check boxes and level group hold, kept from game
    // to game, and what was in force when the names were last saved, by which it plays.
    std::array<bool, 2> computerBox = {false, false};
    int levelChoice = kFirstLevel;
    std::array<bool, 2> computer = {false, false};
    int computerLevel = kFirstLevel;

    // A copy the computer thinks on: the rules keep every number as always but write none of the
    // texts (the battle log, the mirrors, the turn line), which only a window would show.
    bool quiet = false;

    chel& hero(Hero h) { return h == Hero::two() ? p2 : p1; }
    const chel& hero(Hero h) const { return h == Hero::two() ? p2 : p1; }
    Hero turn() const { return Hero::of(hod); }
    Hero shopper() const { return Hero::of(shopHero); }
    int& ochki(Hero h) { return h == Hero::two() ? ochki2 : ochki1; }
    std::string& ochkiText(Hero h) { return h == Hero::two() ? ochki2Text : ochki1Text; }
    const std::string& ClasName(Hero h) const { return h == Hero::two() ? ClasName2 : ClasName1; }
    int ochkiOf(Hero h) const { return h == Hero::two() ? ochki2 : ochki1; }
    bool playedByComputer(Hero h) const { return computer[static_cast<size_t>(h.index())]; }
};

// The decimal text of a number, as every mirror holds it.
inline std::string num(int v) {
    return std::to_string(v);
}

}  // namespace dolmir
