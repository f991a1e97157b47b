// melee.cpp: the melee attack on a zone by the hero whose turn it is.
#include "battle/melee.h"

#include "battle/battle_end.h"
#include "battle/turn.h"
#include "game/battle_math.h"

namespace dolmir {

void Melee(RulesState& s, Zone z, RollSource& rolls, Story& story) {
    RegenerateBoth(s);
    const Hero a = s.turn();
    chel& attacker = s.hero(a);
    chel& defender = s.hero(a.other());
    attacker.lastSpell = 0;  // any melee attack frees the attacker's spells again

    if (rolls.roll() <= s.zoneChance[zoneIndex(z)][a.index()]) {
        const int damage = defended(defender.Bron, RawZoneDamage(z, attacker.Atak, rolls.roll()));
        s.uron = damage;
        takeFrom(defender.HP, damage);
        const int burn = ZoneBurn(z, damage);
        takeFrom(defender.MP, burn);
        story.meleeHit(a, z, damage, burn);
    } else {
        story.meleeMissed(a, z);
    }
    PassTurn(s, a.other(), story);
    CheckBattleEnd(s, story);
}

}  // namespace dolmir
