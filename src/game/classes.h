// classes.h: the seven hero classes, one row each: texts, base characteristics, passive bonus
// and the two spell buttons.
#pragma once

#include <array>
#include <span>

#include "game/bonus.h"
#include "game/hero_record.h"
#include "game/rolls.h"

namespace dolmir {

// A class's active spell.
struct ClassSpell {
    int cost = 0;  // MP
    // The spell's value for caster c against target t; nullptr for a passive spell.
    int (*value)(const chel& c, const chel& t, RollSource& rolls) = nullptr;
    bool heals = false;  // the value heals the caster instead of hurting the target
    int casterGain = 0;  // HP the caster gains after the blow
    const char* text = nullptr;
    const char* tail = nullptr;
};

// One of the class's two spell buttons in battle. The hints keep their own numbers even where
// the spells deal others.
struct ClassButton {
    const char* caption;
    const char* hint;
    ClassSpell spell;
};

struct ClasRow {
    int clas;
    const char* listText;     // item of the class lists
    const char* storedName;   // what ClasName1 / ClasName2 hold
    const char* description;  // the class's line on the class choice screen
    int Sila, Konc, Lovk;
    std::span<const Bonus> passive;  // what the class's passive spell adds once trained
    std::array<ClassButton, 2> buttons;
};

inline constexpr int kClassCount = 7;
// The spells of each class, its first and second (1..2).
inline constexpr int kClassSpells = 2;

// The row of class 1..7; nullptr for anything else (no class chosen yet).
const ClasRow* clasRow(int clas);

// The active spell of the class in that place (1 or 2); nullptr for a passive one or no class.
const ClassSpell* classSpell(int clas, int spell);

}  // namespace dolmir
