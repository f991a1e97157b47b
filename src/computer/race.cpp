// race.cpp: weighing each battle action by the race it is part of.
#include "computer/race.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/art_spells.h"
#include "battle/zones.h"
#include "computer/odds.h"
#include "game/battle_math.h"
#include "game/classes.h"
#include "moves/apply.h"

namespace dolmir {

namespace {

// The race's first reckoning spreads each hero's mana over this many turns, a battle of middling
// length, before the race itself says how long the battle will be.
constexpr double kFirstGuessTurns = 50;
// The rounds until a hero that heals faster than it is hurt falls: never, as far as any battle
// played goes.
constexpr double kNeverFalls = 1e6;
// The longest race reckoned. Without a bound a hero that never falls would spread its mana over
// kNeverFalls turns, and its spells would count for next to nothing a turn.
constexpr double kLongestRace = 400;
// Healing counts at least a quarter and at most four times a point dealt, however far one hero
// leads: a race far ahead would otherwise count healing for nothing, and one far behind for
// everything.
constexpr double kLeastHealWorth = 0.25;
constexpr double kMostHealWorth = 4.0;
// What a certain fall of the other hero now is worth: far above the damage or healing of a turn,
// so that any real chance of it comes first.
constexpr double kFellingWorth = 1e6;

// What one action does, on average and at its ends.
struct Effect {
    double hit = 1;            // chance the action lands
    double damage = 0;         // on a landing, at the middle roll
    double low = 0, high = 0;  // on a landing, at the lowest and highest roll
    double heal = 0;           // HP the caster gains
    double mana = 0;           // MP the caster spends (negative: gains)
};

Effect meleeEffect(const RulesState& s, const chel& c, const chel& t, Hero a, int z) {
    const Zone zone = static_cast<Zone>(z);
    Effect e;
    e.hit = meleeHitChance(s, a, z);
    e.damage = defended(t.Bron, RawZoneDamage(zone, c.Atak, kMiddleRoll));
    e.low = defended(t.Bron, RawZoneDamage(zone, c.Atak, kLowestRoll));
    e.high = defended(t.Bron, RawZoneDamage(zone, c.Atak, kHighestRoll));
    return e;
}

Effect spellEffect(const chel& c, const chel& t, const Move& m) {
    FixedRolls low(kLowestRoll), middle(kMiddleRoll), high(kHighestRoll);
    Effect e;
    if (m.act == Act::ClassSpell) {
        const ClassSpell& cs = *classSpell(c.Clas, m.n);
        const double v = cs.value(c, t, middle);
        if (cs.heals) {
            e.heal = v;
        } else {
            e.damage = v;
            e.low = cs.value(c, t, low);
            e.high = cs.value(c, t, high);
        }
        e.heal += cs.casterGain;
        e.mana = cs.cost;
        return e;
    }
    const ArtSpell& a = *SlotSpell(c, m.n);
    e.damage = ArtSpellDamage(a, c, t, middle);
    e.low = ArtSpellDamage(a, c, t, low);
    e.high = ArtSpellDamage(a, c, t, high);
    e.heal = a.casterHP;
    e.mana = -a.casterMP;
    return e;
}

// The chance that a landing blow takes the target's HP to its fall.
double fellChance(const Effect& e, double hp) {
    if (e.high < hp)
        return 0;
    if (e.low >= hp)
        return e.hit;
    return e.hit * (e.high - hp) / std::max(1.0, e.high - e.low);
}

// One hero's pace: the damage it deals a turn at melee, and what its mana adds over a number
// of turns.
struct Pace {
    double melee = 0;
    double perTurn = 0;  // melee and spells together, on average over the turns
};

// The spells a hero has, as they would serve it for the rest of the battle.
struct Plan {
    double gain;  // damage over a melee blow, per cast
    double cost;  // MP per cast
    int twins;    // buttons casting it: one cast every other turn per button
};

Pace paceOf(const RulesState& s, Hero a, double turns) {
    const chel& c = s.hero(a);
    const chel& t = s.hero(a.other());
    Pace p;
    for (int z = 0; z < kZones; ++z) {
        const Effect e = meleeEffect(s, c, t, a, z);
        p.melee = std::max(p.melee, e.hit * e.damage);
    }
    // A plan for each class spell and each artifact slot at most.
    std::array<Plan, kClassSpells + kSlots> plans{};
    int count = 0;
    auto addPlan = [&](double damage, double cost) {
        if (damage <= p.melee || cost <= 0)
            return;
        for (int i = 0; i < count; ++i) {
            if (plans[static_cast<size_t>(i)].gain == damage - p.melee &&
                plans[static_cast<size_t>(i)].cost == cost) {
                ++plans[static_cast<size_t>(i)].twins;
                return;
            }
        }
        plans[static_cast<size_t>(count++)] = {damage - p.melee, cost, 1};
    };
    FixedRolls middle(kMiddleRoll);
    for (int spell = 1; spell <= kClassSpells; ++spell) {
        if (const ClassSpell* cs = classSpell(c.Clas, spell); cs && !cs->heals)
            addPlan(cs->value(c, t, middle), cs->cost);
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        const ArtSpell* a = SlotSpell(c, slot);
        if (a != nullptr && a->requirement == &chel::MP)
            addPlan(ArtSpellDamage(*a, c, t, middle), a->required);
    }
    std::sort(plans.begin(), plans.begin() + count,
              [](const Plan& x, const Plan& y) { return x.gain * y.cost > y.gain * x.cost; });
    // Every turn's regeneration comes twice a round.
    double budget = std::max(0, c.MP) + 2.0 * c.Mpreg * turns;
    double turnsLeft = turns, extra = 0;
    for (int i = 0; i < count && turnsLeft > 0; ++i) {
        const Plan& pl = plans[static_cast<size_t>(i)];
        const double most = std::min(turnsLeft, turns * std::min(1.0, pl.twins / 2.0));
        const double casts = std::min(most, budget / pl.cost);
        extra += casts * pl.gain;
        budget -= casts * pl.cost;
        turnsLeft -= casts;
        if (casts < most)
            break;  // short of mana here
    }
    p.perTurn = p.melee + extra / std::max(1.0, turns);
    return p;
}

// Rounds until the hero falls at the other's pace, its own regeneration set against it.
double roundsToFall(const chel& h, double pace) {
    const double loss = pace - 2.0 * h.HPreg;
    if (loss <= 0)
        return kNeverFalls;
    return std::max(0.0, static_cast<double>(h.HP) - h.HPreg) / loss;
}

}  // namespace

Move raceBattleAct(const RulesState& s) {
    const Hero a = s.turn();
    const chel& c = s.hero(a);
    const chel& t = s.hero(a.other());
    // The race as it stands, at the pace of melee; then with the spells each can pay for.
    Pace mine = paceOf(s, a, kFirstGuessTurns), theirs = paceOf(s, a.other(), kFirstGuessTurns);
    double turns =
        std::clamp(std::min(roundsToFall(t, mine.perTurn), roundsToFall(c, theirs.perTurn)), 1.0,
                   kLongestRace);
    mine = paceOf(s, a, turns);
    theirs = paceOf(s, a.other(), turns);
    const double myFall = roundsToFall(c, theirs.perTurn);
    const double theirFall = roundsToFall(t, mine.perTurn);
    // A point of HP kept is worth as much as a point dealt when both fall at the same pace;
    // more when I fall sooner.
    const double healWorth =
        std::clamp(theirFall / std::max(1.0, myFall), kLeastHealWorth, kMostHealWorth);

    // Both heroes regenerate before the action lands.
    const double targetHP = t.HP + t.HPreg;
    const BattleActions acts = battleActions(s);
    int best = 0;
    double bestValue = -1e18;
    for (int i = 0; i < acts.count; ++i) {
        const Move m = acts[i];
        const Effect e = m.act == Act::Melee ? meleeEffect(s, c, t, a, m.n) : spellEffect(c, t, m);
        // Falls when its HP less its regeneration is not above 0: a blow of at least its HP.
        const double fell = fellChance(e, targetHP - t.HPreg);
        // The hero's own mana is spent freely: the arena found savers losing to spenders. Nor is
        // the other's mana burnt on purpose: aiming at the zones that burn more lost as many
        // mirror battles against greed as it won.
        const double value = e.hit * e.damage + healWorth * e.heal + kFellingWorth * fell;
        if (value > bestValue + 1e-9) {
            bestValue = value;
            best = i;
        }
    }
    return acts[best];
}

}  // namespace dolmir
