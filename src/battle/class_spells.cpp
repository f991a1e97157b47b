// class_spells.cpp: casting the class spells from the A7, A8, B7 and B8 buttons.
#include "battle/class_spells.h"

#include "battle/battle_end.h"
#include "battle/turn.h"
#include "game/battle_math.h"
#include "game/classes.h"

namespace dolmir {

namespace {
// The repeat codes of the two class-spell buttons follow the six slot buttons.
int spellCode(int spell) {
    return 6 + spell;
}
}  // namespace

bool CanCastClassSpell(const GameState& s, Hero hero, int spell) {
    const chel& c = s.hero(hero);
    const ClassSpell* cs = classSpell(c.Clas, spell);
    // A passive spell's button does nothing in battle. Judged on the values before this
    // action's regeneration.
    return cs != nullptr && s.hod == hero.number() && c.MP >= cs->cost &&
           c.lastSpell != spellCode(spell);
}

void CastClassSpell(GameState& s, Hero hero, int spell, RollSource& rolls) {
    if (CanCastClassSpell(s, hero, spell)) {
        chel& c = s.hero(hero);
        chel& t = s.hero(hero.other());
        const ClassSpell& cs = *classSpell(c.Clas, spell);
        c.lastSpell = spellCode(spell);
        RegenerateBoth(s);
        PassTurn(s, hero.other());
        const int v = cs.value(c, t, rolls);
        s.uron = v;
        takeFrom(c.MP, cs.cost);
        if (!s.quiet) {
            s.uronText = num(v);
            AppendLog(s, c.Name + cs.text + s.uronText + cs.tail);
        }
        if (cs.heals) {
            addTo(c.HP, v);
        } else {
            takeFrom(t.HP, v);
        }
        addTo(c.HP, cs.casterGain);
        RefreshHpMp(s);
    }
    CheckBattleEnd(s);
}

}  // namespace dolmir
