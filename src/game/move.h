// move.h: a move: one thing a player can do in the window, as a value the rules carry out.
#pragma once

#include <string>

#include "game/hero.h"

namespace dolmir {

enum class Act {
    NewGame,        // the main menu's "Новая игра"
    Authors,        // "Авторы"
    Tutorial,       // "Обучение"
    Versions,       // "Версии"
    Exit,           // "Выход"
    Back,           // back to the main menu from the versions or authors screen
    TutorialPrev,   // "Назад"
    TutorialNext,   // "Далее"
    OpenLink,       // n: the link (Link)
    Gold,           // n: the amount
    Name,           // hero, text: what the hero's nickname box now holds
    ComputerBox,    // hero: the hero's "Играет компьютер" box, clicked
    ComputerLevel,  // n: the item selected in the computer's level group
    SaveNames,
    ChooseClass,  // hero, n: the item selected in the hero's class list
    SaveClasses,
    Train,  // hero, n: the characteristic (Primary)
    TrainingDone,
    Buy,       // n: the artifact, for the shopping hero
    ShopDone,  // the shop's "Готово"
    Melee,     // n: the zone, for the hero whose turn it is
    ClassSpell,  // hero, n: the hero's first or second class spell
    ArtSlot,     // hero, n: the hero's slot 1..6
    Escape,      // the Esc key
    CloseBox,    // the window's close box
    // hero, n: the hero's "Играет компьютер" box checked (1) or not (0), on show or not, as the
    // settings kept from the last launch leave it
    SetComputerBox,
    // hero: the hero whose player has gone from a game of two machines; the other one wins, as
    // the player left chose
    Forfeit,
};

// The three primary characteristics a training point goes into.
enum class Primary { Sila, Konc, Lovk };
inline constexpr int kPrimaries = 3;

struct Move {
    Act act = Act::NewGame;
    Hero hero = Hero::one();
    int n = 0;
    std::string text;

    bool operator==(const Move&) const = default;
};

inline Move move(Act act, int n = 0) {
    return Move{act, Hero::one(), n, {}};
}
inline Move move(Act act, Hero hero, int n = 0) {
    return Move{act, hero, n, {}};
}

}  // namespace dolmir
