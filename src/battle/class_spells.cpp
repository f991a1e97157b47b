// class_spells.cpp: casting the class spells from the A7, A8, B7 and B8 buttons.
#include "battle/class_spells.h"

#include "battle/battle_end.h"
#include "battle/spell_buttons.h"
#include "battle/turn.h"
#include "game/battle_math.h"
#include "game/classes.h"

namespace dolmir {

// Checks and carries out a class spell. CastClassSpell asks CanCastClassSpell first, so the
// requirement is judged on MP before regeneration, then regenerates both heroes, passes the turn
// and applies the spell. The closing battle check runs even when the cast is refused.
bool CanCastClassSpell(const RulesState& s, Hero hero, int spell) {
    const chel& c = s.hero(hero);
    // A passive spell's button does nothing in battle.
    const std::optional<SpellButton> b = classSpellButton(c, spell);
    return b && s.hod == hero.number() && ready(c, *b);
}

void CastClassSpell(RulesState& s, Hero hero, int spell, RollSource& rolls, Story& story) {
    if (CanCastClassSpell(s, hero, spell)) {
        chel& c = s.hero(hero);
        chel& t = s.hero(hero.other());
        const ClassSpell& cs = *classSpell(c.Clas, spell);
        // With six slots the first code is 7, so spell 2 stores 7 - 1 + 2 = 8, the code ready
        // compares.
        c.lastSpell = kFirstClassSpellCode - 1 + spell;
        RegenerateBoth(s);
        PassTurn(s, hero.other(), story);
        const int v = cs.value(c, t, rolls);
        s.uron = v;
        takeFrom(c.MP, cs.cost);
        story.classSpellCast(hero, spell);
        if (cs.heals) {
            addTo(c.HP, v);
        } else {
            takeFrom(t.HP, v);
        }
        addTo(c.HP, cs.casterGain);
    }
    CheckBattleEnd(s, story);
}

}  // namespace dolmir
