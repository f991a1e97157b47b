// builds.h: how each player builds its hero: the class, the split of the training points and
// the artifacts it buys.
#pragma once

#include <array>
#include <vector>

#include "computer/players.h"
#include "computer/think_rolls.h"
#include "game/bonus.h"
#include "game/hero_record.h"

namespace dolmir {

// Where a hero's 20 training points go.
struct Split {
    int Sila = 0, Konc = 0, Lovk = 0;
    bool operator==(const Split&) const = default;
};

// A hero's build: its split and its artifacts in the order bought.
struct Build {
    Split split;
    std::vector<int> arts;
    bool operator==(const Build&) const = default;
};

// The acts a hero's visit to the shop takes at most: a purchase for each slot and "Готово", and
// one to spare. Shopping for a player stops there, so that a purchase the shop refuses cannot
// keep it going.
inline constexpr int kMostShopActs = kSlots + 2;

// Points split as evenly as they go: 7, 7 and 6.
inline constexpr Split kEvenSplit = {7, 7, 6};

// What one point of each characteristic is worth to a player choosing artifacts, by Field.
struct Worth {
    std::array<double, 12> perPoint{};
};

// A sensible player's worth: each bonus counted in the training points it would take to get it.
const Worth& sensibleWorth();

// The item (0..6) the player selects in its hero's class list.
int chooseClass(const RulesState& s, Hero h, Player p);
// The characteristic the player trains next for its hero.
Primary nextPoint(const RulesState& s, Hero h, Player p);
// The split nextPoint trains the hero towards as the state stands, which stays the same while
// this hero alone trains. Points beyond it go into strength.
Split plannedSplit(const RulesState& s, Hero h, Player p);
// The player's next purchase for the shopping hero, or the shop's "Готово".
Move shopAct(const RulesState& s, Hero h, Player p);
// The random player's purchase for the shopping hero: one of the artifacts it can buy from the
// tiers on offer, each as likely, drawn from `picks`; "Готово" when there is none.
Move randomPurchase(const RulesState& s, ThinkRolls& picks);

// The points the hero has trained so far on top of its class's base.
Split trainedSoFar(const chel& h);

// The purchases worth most by `w` for the hero's gold and free slots, in the order to make them:
// first those that open further tiers, then the rest. `tiersOpen` are the tiers on offer now.
std::vector<int> bestPurchases(const chel& h, int tiersOpen, const Worth& w);
// The same, remembered by the worth's address: for a worth that lasts as long as the program.
std::vector<int> lastingPurchases(const chel& h, int tiersOpen, const Worth& w);

}  // namespace dolmir
