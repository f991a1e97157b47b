// art_spells.cpp: casting the artifact spells from the six slot buttons of each hero.
#include "battle/art_spells.h"

#include "battle/art_spell_table.h"
#include "battle/battle_end.h"
#include "battle/battle_math.h"
#include "battle/turn.h"

namespace dolmir {

namespace {
// Every damage lands: no hit roll, only the target's defence as a percentage.
int damageOf(const ArtSpell& a, const chel& c, const chel& t, RollSource& rolls) {
    switch (a.damage) {
        case ArtDamage::Fixed:
            return defended(t.Bron, a.power);
        case ArtDamage::Characteristic:
            return mulDiv(100LL - t.Bron, c.*a.characteristic, a.power, 100);
        case ArtDamage::AttackMultiple:
            return defended(t.Bron, mulDiv(rolls.roll() + 50LL, c.Atak, a.power, 100));
        case ArtDamage::None:
            break;
    }
    return 0;
}

bool cast(Game& g, int hero, int slot) {
    GameState& s = g.s;
    chel& c = s.hero(hero);
    chel& t = s.hero(3 - hero);
    const ArtSpell* a = artSpell(c.Art[static_cast<size_t>(slot - 1)]);
    if (a == nullptr)
        return false;
    // Judged on the values before this action's regeneration; the code is the slot, not the
    // artifact, so two copies of one artifact alternate freely.
    if (c.*a->requirement < a->required || s.hod != hero || c.lastSpell == slot)
        return false;

    c.lastSpell = slot;
    RegenerateBoth(s);
    PassTurn(g, 3 - hero);
    const bool hurts = a->damage != ArtDamage::None;
    if (hurts)
        s.uron = damageOf(*a, c, t, g.rolls);
    addTo(c.MP, a->casterMP);
    addTo(c.HP, a->casterHP);
    takeFrom(t.MP, a->targetMP);
    const char* textA = hero == 1 && slot == 2 && a->textAFromA2 ? a->textAFromA2 : a->textA;
    if (hurts) {
        s.uronText = num(s.uron);
        AppendLog(g, c.Name + textA + s.uronText + a->textB);
        takeFrom(t.HP, s.uron);  // after the entry, as the log reads
    } else {
        AppendLog(g, c.Name + textA);
    }
    return true;
}
}  // namespace

void UseArtSlot(Game& g, int hero, int slot) {
    if (cast(g, hero, slot))
        ShowHpMp(g);
    CheckBattleEnd(g);
}

void A1Click(Game& g) {
    UseArtSlot(g, 1, 1);
}
void A2Click(Game& g) {
    UseArtSlot(g, 1, 2);
}
void A3Click(Game& g) {
    UseArtSlot(g, 1, 3);
}
void A4Click(Game& g) {
    UseArtSlot(g, 1, 4);
}
void A5Click(Game& g) {
    UseArtSlot(g, 1, 5);
}
void A6Click(Game& g) {
    UseArtSlot(g, 1, 6);
}
void B1Click(Game& g) {
    UseArtSlot(g, 2, 1);
}
void B2Click(Game& g) {
    UseArtSlot(g, 2, 2);
}
void B3Click(Game& g) {
    UseArtSlot(g, 2, 3);
}
void B4Click(Game& g) {
    UseArtSlot(g, 2, 4);
}
void B5Click(Game& g) {
    UseArtSlot(g, 2, 5);
}
void B6Click(Game& g) {
    UseArtSlot(g, 2, 6);
}

}  // namespace dolmir
