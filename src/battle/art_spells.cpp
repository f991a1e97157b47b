// art_spells.cpp: casting the artifact spells from the six slot buttons of each hero.
#include "battle/art_spells.h"

#include "battle/battle_end.h"
#include "battle/spell_buttons.h"
#include "battle/turn.h"
#include "game/artifacts.h"
#include "game/battle_math.h"

namespace dolmir {

// Every damage lands: no hit roll, only the target's defence as a percentage.
int ArtSpellDamage(const ArtSpell& a, const chel& c, const chel& t, RollSource& rolls) {
    // Draws from rolls in the AttackMultiple case alone, so the other spells leave the roll
    // sequence where it was.
    switch (a.damage) {
        case ArtDamage::Fixed:
            return defended(t.Bron, a.power);
        case ArtDamage::Characteristic:
            // The defence goes into the same product as the primary: a primary of 20, power 10 and
            // Bron 25 give 75 x 20 x 10 / 100 = 150.
            return mulDiv(100LL - t.Bron, c.*a.characteristic, a.power, 100);
        case ArtDamage::AttackMultiple:
            return defended(t.Bron, mulDiv(rolls.roll() + 50LL, c.Atak, a.power, 100));
        case ArtDamage::None:
            break;
    }
    return 0;
}

const ArtSpell* SlotSpell(const chel& c, int slot) {
    // Slots count from 1 and Art from 0, so the range is tested before the index is formed.
    if (slot < 1 || slot > kSlots)
        return nullptr;
    return artSpell(c.Art[static_cast<size_t>(slot - 1)]);
}

bool CanUseArtSlot(const RulesState& s, Hero hero, int slot) {
    const chel& c = s.hero(hero);
    const std::optional<SpellButton> b = slotButton(c, slot);
    return b && s.hod == hero.number() && ready(c, *b);
}

void UseArtSlot(RulesState& s, Hero hero, int slot, RollSource& rolls, Story& story) {
    if (CanUseArtSlot(s, hero, slot)) {
        chel& c = s.hero(hero);
        chel& t = s.hero(hero.other());
        // Not null here: CanUseArtSlot found its button through the same SlotSpell lookup.
        const ArtSpell& a = *SlotSpell(c, slot);
        // Set after the check, so that the same slot is refused until a melee attack or another
        // spell replaces the code.
        c.lastSpell = slot;
        RegenerateBoth(s);
        PassTurn(s, hero.other(), story);
        const bool hurts = a.damage != ArtDamage::None;
        if (hurts)
            s.uron = ArtSpellDamage(a, c, t, rolls);
        addTo(c.MP, a.casterMP);
        addTo(c.HP, a.casterHP);
        takeFrom(t.MP, a.targetMP);
        story.artSlotUsed(hero, slot);
        if (hurts)
            takeFrom(t.HP, s.uron);  // after the entry, as the log reads
    }
    // Runs for a refused cast too, and lifts negative HP or MP to 0.
    CheckBattleEnd(s, story);
}

}  // namespace dolmir
