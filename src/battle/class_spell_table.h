// class_spell_table.h: the active spells of the seven classes.
#pragma once

#include "game/chel.h"
#include "game/rolls.h"

namespace dolmir {

struct ClassSpell {
    int clas;   // 1..7
    int spell;  // 1 or 2: the class's first or second button
    int cost;   // MP
    // The spell's value for caster c against target t; only the critical strike rolls.
    int (*value)(const chel& c, const chel& t, RollSource& rolls);
    bool heals;      // the value heals the caster instead of hurting the target
    int casterGain;  // HP the caster gains after the blow
    const char* text;
    const char* tail;
};

// The active spell of the class in that place; nullptr for the passive second spells of
// classes 1, 3, 4 and 5 and for anything else.
const ClassSpell* classSpell(int clas, int spell);

}  // namespace dolmir
