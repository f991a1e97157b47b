// art_spells.cpp: casting the artifact spells from the six slot buttons of each hero.
#include "battle/art_spells.h"

#include "battle/battle_end.h"
#include "battle/turn.h"
#include "game/artifacts.h"
#include "game/battle_math.h"

namespace dolmir {

// Every damage lands: no hit roll, only the target's defence as a percentage.
int ArtSpellDamage(const ArtSpell& a, const chel& c, const chel& t, RollSource& rolls) {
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

const ArtSpell* SlotSpell(const chel& c, int slot) {
    if (slot < 1 || slot > 6)
        return nullptr;
    return artSpell(c.Art[static_cast<size_t>(slot - 1)]);
}

bool CanUseArtSlot(const GameState& s, Hero hero, int slot) {
    const chel& c = s.hero(hero);
    const ArtSpell* a = SlotSpell(c, slot);
    // Judged on the values before this action's regeneration; the code is the slot, not the
    // artifact, so two copies of one artifact alternate freely.
    return a != nullptr && c.*a->requirement >= a->required && s.hod == hero.number() &&
           c.lastSpell != slot;
}

void UseArtSlot(GameState& s, Hero hero, int slot, RollSource& rolls) {
    if (CanUseArtSlot(s, hero, slot)) {
        chel& c = s.hero(hero);
        chel& t = s.hero(hero.other());
        const ArtSpell& a = *SlotSpell(c, slot);
        c.lastSpell = slot;
        RegenerateBoth(s);
        PassTurn(s, hero.other());
        const bool hurts = a.damage != ArtDamage::None;
        if (hurts)
            s.uron = ArtSpellDamage(a, c, t, rolls);
        addTo(c.MP, a.casterMP);
        addTo(c.HP, a.casterHP);
        takeFrom(t.MP, a.targetMP);
        const char* textA =
            hero == Hero::one() && slot == 2 && a.textAFromA2 ? a.textAFromA2 : a.textA;
        if (hurts) {
            if (!s.quiet) {
                s.uronText = num(s.uron);
                AppendLog(s, c.Name + textA + s.uronText + a.textB);
            }
            takeFrom(t.HP, s.uron);  // after the entry, as the log reads
        } else if (!s.quiet) {
            AppendLog(s, c.Name + textA);
        }
        RefreshHpMp(s);
    }
    CheckBattleEnd(s);
}

}  // namespace dolmir
