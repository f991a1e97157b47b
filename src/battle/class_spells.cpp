// class_spells.cpp: casting the class spells from the A7, A8, B7 and B8 buttons.
#include "battle/class_spells.h"

#include "battle/battle_end.h"
#include "battle/battle_math.h"
#include "battle/class_spell_table.h"
#include "battle/turn.h"

namespace dolmir {

namespace {
// The repeat codes of the two class-spell buttons follow the six slot buttons.
int spellCode(int spell) {
    return 6 + spell;
}

bool cast(Game& g, int hero, int spell) {
    GameState& s = g.s;
    chel& c = s.hero(hero);
    chel& t = s.hero(3 - hero);
    const ClassSpell* cs = classSpell(c.Clas, spell);
    if (cs == nullptr)
        return false;  // a passive spell: its button does nothing in battle
    // Judged on the values before this action's regeneration.
    if (s.hod != hero || c.MP < cs->cost || c.lastSpell == spellCode(spell))
        return false;

    c.lastSpell = spellCode(spell);
    RegenerateBoth(s);
    PassTurn(g, 3 - hero);
    const int v = cs->value(c, t, g.rolls);
    s.uron = v;
    s.uronText = num(v);
    takeFrom(c.MP, cs->cost);
    AppendLog(g, c.Name + cs->text + s.uronText + cs->tail);
    if (cs->heals) {
        addTo(c.HP, v);
    } else {
        takeFrom(t.HP, v);
    }
    addTo(c.HP, cs->casterGain);
    return true;
}
}  // namespace

void CastClassSpell(Game& g, int hero, int spell) {
    if (cast(g, hero, spell))
        ShowHpMp(g);
    CheckBattleEnd(g);
}

void A7Click(Game& g) {
    CastClassSpell(g, 1, 1);
}
void A8Click(Game& g) {
    CastClassSpell(g, 1, 2);
}
void B7Click(Game& g) {
    CastClassSpell(g, 2, 1);
}
void B8Click(Game& g) {
    CastClassSpell(g, 2, 2);
}

}  // namespace dolmir
