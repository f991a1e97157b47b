// rules_state.h: what the rules decide and read: the heroes, the globals, the screen, the inputs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/hero.h"
#include "game/hero_record.h"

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

// What the nickname boxes hold at the first start.
inline constexpr const char* kFirstNames[2] = {"Player1", "Player2"};
// The computer's levels, weakest first, and the one selected at the first start.
inline constexpr int kLevels = 3;
inline constexpr int kFirstLevel = 1;

// Everything the rules carry a game on: no text a screen alone shows. The computer thinks on
// plain copies of it, so whatever is added here is thought on too.
struct RulesState {
    chel p1;  // player 1's hero
    chel p2;  // player 2's hero

    int ochki1 = 20;
    int ochki2 = 20;
    int shopHero = 1;
    int hod = 1;
    int uron = 0;
    int stranica = 0;

    // Indexed [zone][attacker - 1]; filled once per battle.
    int zoneChance[kZones][2] = {};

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
    bool winnerShown = false;
    std::array<int, 2> fullHP{}, fullMP{};  // HP and MP as the battle began: the gauges' scale
    int linksOpened = 0;                    // links asked for since the start; the last one:
    Link lastLink = Link::Download;

    // The computer: what the nicknames screen's check boxes and level group hold, kept from game
    // to game, and what was in force when the names were last saved, by which it plays.
    std::array<bool, 2> computerBox = {false, false};
    int levelChoice = kFirstLevel;
    std::array<bool, 2> computer = {false, false};
    int computerLevel = kFirstLevel;
    // Mixed into the computer's own draws, so that two games of the same names and classes need
    // not play the same computer. The game draws a fresh one for each game; no move changes it,
    // and a record says where each took force.
    std::optional<std::uint64_t> computerSeed;

    chel& hero(Hero h) { return h == Hero::two() ? p2 : p1; }
    const chel& hero(Hero h) const { return h == Hero::two() ? p2 : p1; }
    Hero turn() const { return Hero::of(hod); }
    Hero shopper() const { return Hero::of(shopHero); }
    int& ochki(Hero h) { return h == Hero::two() ? ochki2 : ochki1; }
    int ochkiOf(Hero h) const { return h == Hero::two() ? ochki2 : ochki1; }
    bool playedByComputer(Hero h) const { return computer[static_cast<size_t>(h.index())]; }

    bool operator==(const RulesState&) const = default;
};

// A game is under way from "Новая игра" to the battle's end, unless the window has closed.
inline bool gameUnderWay(const RulesState& s) {
    return !s.closed && s.screen >= Screen::Gold && s.screen <= Screen::Battle;
}

}  // namespace dolmir
