// melee.cpp: the melee attack on a zone by the hero whose turn it is.
#include "battle/melee.h"

#include "battle/battle_end.h"
#include "battle/battle_math.h"
#include "battle/turn.h"
#include "battle/zones.h"

namespace dolmir {

namespace {
void attack(Game& g, Zone z) {
    GameState& s = g.s;
    RegenerateBoth(s);
    const int a = s.hod == 2 ? 2 : 1;
    chel& attacker = s.hero(a);
    chel& defender = s.hero(3 - a);
    attacker.lastSpell = 0;  // any melee attack frees the attacker's spells again

    const ZoneRow& row = zoneRow(z);
    if (g.rolls.roll() <= s.zoneChance[zoneIndex(z)][a - 1]) {
        const int damage = defended(defender.Bron, RawZoneDamage(z, attacker.Atak, g.rolls.roll()));
        s.uron = damage;
        s.uronText = num(damage);
        takeFrom(defender.HP, damage);
        const int burn = ZoneBurn(z, damage);
        takeFrom(defender.MP, burn);
        AppendLog(g, attacker.Name + row.hitText + s.uronText + " едениц урона сжег(ла)" +
                         num(burn) + " маны противника ");
    } else {
        AppendLog(g, attacker.Name + row.missText);
    }
    PassTurn(g, 3 - a);
    CheckBattleEnd(g);
}
}  // namespace

void GolovaClick(Game& g) {
    attack(g, Zone::Head);
}
void GrudClick(Game& g) {
    attack(g, Zone::Chest);
}
void ZivotClick(Game& g) {
    attack(g, Zone::Belly);
}
void RukiClick(Game& g) {
    attack(g, Zone::Arms);
}
void NogiClick(Game& g) {
    attack(g, Zone::Legs);
}

}  // namespace dolmir
