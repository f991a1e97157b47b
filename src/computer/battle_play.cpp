// battle_play.cpp: random, greedy and searching battle actions.
#include "computer/battle_play.h"

#include "battle/art_spells.h"
#include "battle/class_spells.h"
#include "battle/zones.h"
#include "computer/odds.h"
#include "computer/race.h"
#include "computer/random_battle.h"
#include "game/battle_math.h"
#include "game/classes.h"

namespace dolmir {

// Chooses a battle action for the hero whose turn it is. battleAct sends each kind of player to a
// random pick, to the greedy choice or to raceBattleAct. The greedy choice scores every action on
// offer with expectedDamage, which works on a constant state and a fixed middle roll, so scoring
// changes nothing and draws no random numbers.
double expectedDamage(const RulesState& s, const Move& m) {
    const Hero a = s.turn();
    const chel& c = s.hero(a);
    const chel& t = s.hero(a.other());
    FixedRolls middle(kMiddleRoll);
    switch (m.act) {
        case Act::Melee: {
            const Zone z = static_cast<Zone>(m.n);
            // Melee alone is weighted by a hit chance, since spells make no hit roll.
            return meleeHitChance(s, a, m.n) *
                   defended(t.Bron, RawZoneDamage(z, c.Atak, kMiddleRoll));
        }
        case Act::ClassSpell: {
            const ClassSpell* cs = classSpell(c.Clas, m.n);
            if (cs == nullptr || cs->heals)
                return 0;
            return cs->value(c, t, middle);
        }
        case Act::ArtSlot: {
            const ArtSpell* spell = SlotSpell(c, m.n);
            return spell == nullptr ? 0 : ArtSpellDamage(*spell, c, t, middle);
        }
        default:
            return 0;
    }
}

Move randomBattleAct(const RulesState& s, ThinkRolls& rolls) {
    return RandomBattlePlayer(s).pick(s, rolls);
}

Move greedyBattleAct(const RulesState& s) {
    const BattleActions acts = battleActions(s);
    int best = 0;
    // Starting below 0 lets an action worth 0 be chosen when none does damage.
    double most = -1;
    for (int i = 0; i < acts.count; ++i) {
        const double d = expectedDamage(s, acts[i]);
        // Strictly greater keeps the first of equals: 0, 30, 30 picks index 1.
        if (d > most) {
            most = d;
            best = i;
        }
    }
    // Needs at least one action on offer, as best starts at 0.
    return acts[best];
}

Move battleAct(const RulesState& s, Player p) {
    switch (p) {
        case Player::Random: {
            ThinkRolls rolls(stateSeed(s));
            return randomBattleAct(s, rolls);
        }
        case Player::Novice: {
            // Four actions in five are a beginner's guess, the rest plain greed.
            ThinkRolls rolls(stateSeed(s));
            // The draw is 0 to 4, and only 0 leads to greed. The random pick goes on with the same
            // rolls.
            if (rolls.below(5) != 0)
                return randomBattleAct(s, rolls);
            return greedyBattleAct(s);
        }
        case Player::Fighter:
        case Player::Master:
            return raceBattleAct(s);
        case Player::Greedy:
        case Player::Expert:
            break;
    }
    return greedyBattleAct(s);
}

}  // namespace dolmir
