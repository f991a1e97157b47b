// spell_buttons.h: a hero's spell buttons in battle and the one test of whether one can be cast.
#pragma once

#include <optional>

#include "game/hero_record.h"

namespace dolmir {

// The repeat codes of the two class-spell buttons follow the six slot buttons.
inline constexpr int kFirstClassSpellCode = kSlots + 1;

// A spell button a hero has: what the caster needs to cast it, and its repeat code (the slot
// 1..6, or 7 and 8 for the class spells), which a hero may not cast twice running.
struct SpellButton {
    int chel::*requirement;
    int required;
    int code;
};

// The button of the hero's class spell 1 or 2; none for a passive spell or none at all.
std::optional<SpellButton> classSpellButton(const chel& c, int spell);
// The button of the artifact in the hero's slot 1..6; none for an empty slot or an artifact
// without an active spell.
std::optional<SpellButton> slotButton(const chel& c, int slot);

// Whether the hero, on its turn, can cast the button's spell: judged on the values before the
// action's regeneration. Two copies of one artifact alternate freely, as the code is the slot.
// Written without branches: which buttons pass changes at random from action to action.
inline bool ready(const chel& c, const SpellButton& b) {
    return static_cast<bool>(static_cast<int>(c.*b.requirement >= b.required) &
                             static_cast<int>(c.lastSpell != b.code));
}

}  // namespace dolmir
