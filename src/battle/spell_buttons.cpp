// spell_buttons.cpp: a hero's spell buttons, from its class and its slots.
#include "battle/spell_buttons.h"

#include "battle/art_spells.h"
#include "game/classes.h"

namespace dolmir {

std::optional<SpellButton> classSpellButton(const chel& c, int spell) {
    const ClassSpell* cs = classSpell(c.Clas, spell);
    if (cs == nullptr)
        return std::nullopt;
    return SpellButton{&chel::MP, cs->cost, kFirstClassSpellCode - 1 + spell};
}

std::optional<SpellButton> slotButton(const chel& c, int slot) {
    const ArtSpell* a = SlotSpell(c, slot);
    if (a == nullptr)
        return std::nullopt;
    return SpellButton{a->requirement, a->required, slot};
}

}  // namespace dolmir
