// builds.cpp: classes, training splits and purchases, player by player.
#include "computer/builds.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "computer/build_mixtures.h"
#include "computer/build_table.h"
#include "computer/class_table.h"
#include "computer/tailor.h"
#include "computer/think_rolls.h"
#include "game/artifacts.h"
#include "game/classes.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

using F = Field;

double at(const Worth& w, Field f) {
    return w.perPoint[static_cast<size_t>(f)];
}

// What the artifact's bonuses are worth; a bonus that rounds counts its fraction.
double worthOf(const ArtRow& r, const Worth& w) {
    double v = 0;
    for (const Bonus& b : r.bonuses) v += at(w, b.field) * (b.toIntOf != 0.0 ? b.toIntOf : b.add);
    return v;
}

// The artifacts of tier 1 that raise ispart, and so may open further tiers on the spot.
constexpr int kOpeners[] = {4, 1, 5};

struct Knapsack {
    // best[k][g]: the most worth from at most k purchases costing at most g; pick[k][g]: the
    // artifact bought last for it, or 0 for none.
    std::vector<std::vector<double>> best;
    std::vector<std::vector<int>> pick;
};

bool isOpener(int n) {
    for (int o : kOpeners) {
        if (o == n)
            return true;
    }
    return false;
}

Knapsack fill(int slots, int gold, int tiers, const Worth& w) {
    Knapsack k;
    k.best.assign(static_cast<size_t>(slots + 1),
                  std::vector<double>(static_cast<size_t>(gold + 1)));
    k.pick.assign(static_cast<size_t>(slots + 1), std::vector<int>(static_cast<size_t>(gold + 1)));
    for (int n = 1; n <= slots; ++n) {
        const auto& prev = k.best[static_cast<size_t>(n - 1)];
        auto& cur = k.best[static_cast<size_t>(n)];
        auto& pick = k.pick[static_cast<size_t>(n)];
        for (int g = 0; g <= gold; ++g) {
            cur[static_cast<size_t>(g)] = prev[static_cast<size_t>(g)];
            for (int a = 1; a <= kArtifactCount; ++a) {
                const ArtRow& r = *artRow(a);
                if (r.tier > tiers || r.price > g || isOpener(a))
                    continue;
                const double v = prev[static_cast<size_t>(g - r.price)] + worthOf(r, w);
                if (v > cur[static_cast<size_t>(g)] + 1e-9) {
                    cur[static_cast<size_t>(g)] = v;
                    pick[static_cast<size_t>(g)] = a;
                }
            }
        }
    }
    return k;
}

int dearestPrice() {
    static const int dearest = [] {
        int most = 0;
        for (int a = 1; a <= kArtifactCount; ++a) most = std::max(most, artRow(a)->price);
        return most;
    }();
    return dearest;
}

std::vector<int> plan(const chel& h, int tiersOpen, const Worth& w) {
    const int slots = kSlots - h.artCount;
    // A hero's purchases cost no more than the dearest artifact in each slot: gold beyond that
    // buys nothing more.
    const int gold = std::min(h.dengi, kSlots * dearestPrice());
    std::vector<int> out;
    if (slots <= 0 || gold <= 0 || tiersOpen <= 0)
        return out;
    std::array<std::optional<Knapsack>, kTiers + 1> byTiers;
    double bestWorth = 0;
    std::array<int, 3> bestCounts{};
    int bestTiers = tiersOpen;
    for (int c0 = 0; c0 <= slots; ++c0) {
        for (int c1 = 0; c0 + c1 <= slots; ++c1) {
            for (int c2 = 0; c0 + c1 + c2 <= slots; ++c2) {
                const std::array<int, 3> counts = {c0, c1, c2};
                int cost = 0, ispart = h.ispart;
                double v = 0;
                for (size_t i = 0; i < 3; ++i) {
                    const ArtRow& r = *artRow(kOpeners[i]);
                    cost += counts[i] * r.price;
                    v += counts[i] * worthOf(r, w);
                    for (const Bonus& b : r.bonuses) {
                        if (b.field == F::ispart)
                            ispart += counts[i] * b.add;
                    }
                }
                if (cost > gold)
                    continue;
                const int tiers = std::max(tiersOpen, tiersOpenTo(ispart));
                auto& k = byTiers[static_cast<size_t>(tiers)];
                if (!k)
                    k = fill(slots, gold, tiers, w);
                v += k->best[static_cast<size_t>(slots - c0 - c1 - c2)]
                            [static_cast<size_t>(gold - cost)];
                if (v > bestWorth + 1e-9) {
                    bestWorth = v;
                    bestCounts = counts;
                    bestTiers = tiers;
                }
            }
        }
    }
    int left = slots, money = gold;
    for (size_t i = 0; i < 3; ++i) {
        for (int n = 0; n < bestCounts[i]; ++n) {
            out.push_back(kOpeners[i]);
            --left;
            money -= artRow(kOpeners[i])->price;
        }
    }
    if (const auto& k = byTiers[static_cast<size_t>(bestTiers)]) {
        for (int n = left; n > 0; --n) {
            const int a = k->pick[static_cast<size_t>(n)][static_cast<size_t>(money)];
            if (a == 0)
                continue;  // fewer purchases were worth as much
            out.push_back(a);
            money -= artRow(a)->price;
        }
    }
    return out;
}

// The plan is asked for before every purchase of a shop; most asks repeat.
std::vector<int> cachedPlan(const chel& h, int tiersOpen, const Worth& w) {
    using Key = std::tuple<const Worth*, int, int, int, int>;
    thread_local std::map<Key, std::vector<int>> plans;
    const Key key{&w, h.dengi, h.artCount, h.ispart, tiersOpen};
    const auto it = plans.find(key);
    if (it != plans.end())
        return it->second;
    if (plans.size() > 100'000)
        plans.clear();
    return plans[key] = plan(h, tiersOpen, w);
}

// Each bonus counted in the training points it would take to get it: a point of strength gives
// 25 HP, a fifth of a point of regeneration and a point of attack; one of concentration 20 MP, a
// fifth of mana regeneration and a third of defence; one of agility 2 evasion, 3 accuracy and a
// point of artifact use.
Worth makeSensible() {
    Worth w;
    auto set = [&w](Field f, double v) { w.perPoint[static_cast<size_t>(f)] = v; };
    set(F::Sila, 1);
    set(F::Konc, 1);
    set(F::Lovk, 1);
    set(F::HP, 1.0 / 25);
    set(F::HPreg, 5);
    set(F::Atak, 1);
    set(F::MP, 1.0 / 20);
    set(F::Mpreg, 5);
    set(F::Bron, 3);
    set(F::Uclon, 1.0 / 2);
    set(F::Toch, 1.0 / 3);
    set(F::ispart, 1);
    return w;
}

// The master's builds of its own class in its mixture against the other hero's class, the one
// drawn first: the same draw at every step of the game's set-up. None where no mixture was
// worked out.
std::vector<const Build*> masterBuilds(const RulesState& s, Hero h) {
    const chel& c = s.hero(h);
    std::vector<const Build*> mine;
    std::vector<double> weights;
    for (const MixedBuild* m :
         masterMixture(goldAtShopOpening(c), h.number(), s.hero(h.other()).Clas)) {
        if (m->clas == c.Clas) {
            mine.push_back(&m->build);
            weights.push_back(m->weight);
        }
    }
    if (mine.empty())
        return mine;
    ThinkRolls r(gameSeed(s, h) ^ 0x3c6ef372fe94f82bULL);
    std::swap(mine.front(), mine[drawWeighted(weights, r)]);
    return mine;
}

// Hero 2's builds to weigh against hero 1 as bought: those of its mixture for its class, the one
// drawn first, then those of its class in its mixtures against the other classes.
std::vector<const Build*> answerCandidates(const RulesState& s, Hero h) {
    std::vector<const Build*> out = masterBuilds(s, h);
    const chel& c = s.hero(h);
    for (int against = 1; against <= kClassCount; ++against) {
        for (const MixedBuild* m : masterMixture(goldAtShopOpening(c), h.number(), against)) {
            const bool known =
                std::any_of(out.begin(), out.end(), [m](const Build* b) { return *b == m->build; });
            if (m->clas == c.Clas && !known)
                out.push_back(&m->build);
        }
    }
    return out;
}

const Build* masterBuild(const RulesState& s, Hero h) {
    const std::vector<const Build*> mine = masterBuilds(s, h);
    return mine.empty() ? nullptr : mine.front();
}

// A fighter takes a strong class, and three games in five its strongest build; in the others
// it builds as a sensible player does: a fair fighter, now and then at its best.
bool fighterAtBest(const RulesState& s, Hero h) {
    return ThinkRolls(gameSeed(s, h)).below(5) < 3;
}

Split splitOf(const RulesState& s, Hero h, Player p) {
    switch (p) {
        case Player::Random:
        case Player::Novice:
        case Player::Greedy:
            return kEvenSplit;
        case Player::Fighter:
            if (!fighterAtBest(s, h))
                return kEvenSplit;
            break;
        case Player::Master:
            if (const Build* b = masterBuild(s, h))
                return b->split;
            break;
        case Player::Expert:
            break;
    }
    const chel& c = s.hero(h);
    if (const Build* b = strongestBuild(c.Clas, c.dengi))
        return b->split;
    return kEvenSplit;
}

// The next purchase of the sensible build, or "Готово".
Move sensiblePurchase(const RulesState& s, const chel& c) {
    const std::vector<int> next = cachedPlan(c, s.tiersOpen, sensibleWorth());
    return next.empty() ? move(Act::ShopDone) : move(Act::Buy, next.front());
}

// Follows a fixed list of purchases; "Готово" once it is done, or if the shop has left it.
Move followList(const RulesState& s, const chel& c, const std::vector<int>& arts) {
    const size_t done = static_cast<size_t>(c.artCount);
    for (size_t i = 0; i < done; ++i) {
        if (i >= arts.size() || c.Art[i] != arts[i])
            return move(Act::ShopDone);
    }
    if (done < arts.size()) {
        const int n = arts[done];
        if (CanBuy(s, n) && artRow(n)->tier <= s.tiersOpen)
            return move(Act::Buy, n);
    }
    return move(Act::ShopDone);
}

// Buys the listed artifacts the shop offers, in the list's order, skipping those it does not;
// then spends what is left as the sensible build would.
Move followWhatFits(const RulesState& s, const chel& c, const std::vector<int>& arts) {
    std::array<int, kArtifactCount + 1> left{};
    for (int n : arts) ++left[static_cast<size_t>(n)];
    for (int i = 0; i < c.artCount; ++i) --left[static_cast<size_t>(c.Art[static_cast<size_t>(i)])];
    for (int n : arts) {
        if (left[static_cast<size_t>(n)] > 0 && artRow(n)->tier <= s.tiersOpen && CanBuy(s, n))
            return move(Act::Buy, n);
    }
    return sensiblePurchase(s, c);
}

// The artifacts of the open tiers, cheapest first, for each number of open tiers: what a hero
// can pay for is the first of them, as many as cost no more than its gold.
struct ByPrice {
    std::array<std::array<std::uint8_t, kArtifactCount>, kTiers + 1> cheapestFirst{};
    // How many of them cost no more than each amount of gold, up to the dearest price.
    std::array<std::vector<std::uint8_t>, kTiers + 1> paidFor;
};

ByPrice makeByPrice() {
    ByPrice b;
    int dearest = 0;
    for (int n = 1; n <= kArtifactCount; ++n) dearest = std::max(dearest, artRow(n)->price);
    for (int tiers = 0; tiers <= kTiers; ++tiers) {
        std::vector<int> open;
        for (int n = 1; n <= kArtifactCount; ++n) {
            if (artRow(n)->tier <= tiers)
                open.push_back(n);
        }
        std::stable_sort(open.begin(), open.end(),
                         [](int a, int c) { return artRow(a)->price < artRow(c)->price; });
        auto& list = b.cheapestFirst[static_cast<size_t>(tiers)];
        auto& count = b.paidFor[static_cast<size_t>(tiers)];
        count.assign(static_cast<size_t>(dearest + 1), 0);
        for (size_t i = 0; i < open.size(); ++i) {
            list[i] = static_cast<std::uint8_t>(open[i]);
            for (int g = std::max(artRow(open[i])->price, 0); g <= dearest; ++g)
                ++count[static_cast<size_t>(g)];
        }
    }
    return b;
}

}  // namespace

Move randomPurchase(const RulesState& s, ThinkRolls& picks) {
    // Asked before every purchase of every game the arena sets up: looked up, not listed.
    static const ByPrice byPrice = makeByPrice();
    const chel& c = s.hero(s.shopper());
    if (c.artCount >= kSlots || c.dengi < 0 || s.tiersOpen < 0)
        return move(Act::ShopDone);
    const size_t tiers = static_cast<size_t>(std::min(s.tiersOpen, kTiers));
    const std::vector<std::uint8_t>& paidFor = byPrice.paidFor[tiers];
    const int count = paidFor[std::min(static_cast<size_t>(c.dengi), paidFor.size() - 1)];
    if (count == 0)
        return move(Act::ShopDone);
    return move(Act::Buy, byPrice.cheapestFirst[tiers][static_cast<size_t>(picks.below(count))]);
}

namespace {
// The random player's purchase, seeded from the state.
Move randomPurchase(const RulesState& s) {
    ThinkRolls picks(stateSeed(s));
    return randomPurchase(s, picks);
}
}  // namespace

const Worth& sensibleWorth() {
    static const Worth w = makeSensible();
    return w;
}

std::vector<int> bestPurchases(const chel& h, int tiersOpen, const Worth& w) {
    return plan(h, tiersOpen, w);
}

std::vector<int> lastingPurchases(const chel& h, int tiersOpen, const Worth& w) {
    return cachedPlan(h, tiersOpen, w);
}

Split trainedSoFar(const chel& h) {
    const ClasRow* row = clasRow(h.Clas);
    if (row == nullptr)
        return {};
    return {h.Sila - row->Sila, h.Konc - row->Konc, h.Lovk - row->Lovk};
}

int chooseClass(const RulesState& s, Hero h, Player p) {
    const int selected = s.classChoice[static_cast<size_t>(h.index())];
    const int gold = s.hero(h).dengi;
    ThinkRolls r(gameSeed(s, h));
    switch (p) {
        case Player::Random:
        case Player::Novice: return r.below(kClassCount);
        case Player::Fighter: return drawClass(strongClasses(gold, h.number()), r) - 1;
        case Player::Master: {
            // The other hero's class is selected as the class choice closes: the master draws
            // its build, and so its class, from its mixture against that class.
            const int against = s.classChoice[static_cast<size_t>(h.other().index())] + 1;
            std::vector<double> weights;
            const std::vector<const MixedBuild*> mix = masterMixture(gold, h.number(), against);
            for (const MixedBuild* m : mix) weights.push_back(m->weight);
            if (!mix.empty())
                return mix[drawWeighted(weights, r)]->clas - 1;
            return drawClass(strongClasses(gold, h.number()), r) - 1;
        }
        default: return selected;
    }
}

Split plannedSplit(const RulesState& s, Hero h, Player p) {
    return splitOf(s, h, p);
}

Primary nextPoint(const RulesState& s, Hero h, Player p) {
    const Split want = splitOf(s, h, p);
    const Split got = trainedSoFar(s.hero(h));
    if (got.Sila < want.Sila)
        return Primary::Sila;
    if (got.Konc < want.Konc)
        return Primary::Konc;
    if (got.Lovk < want.Lovk)
        return Primary::Lovk;
    return Primary::Sila;  // a split of fewer points than the hero has: the rest into strength
}

Move shopAct(const RulesState& s, Hero h, Player p) {
    const chel& c = s.hero(h);
    switch (p) {
        case Player::Random:
            return randomPurchase(s);
        case Player::Novice:
        case Player::Greedy:
            return sensiblePurchase(s, c);
        case Player::Master:
            // Hero 1 buys its drawn build, blind to what hero 2 will buy; hero 2 has seen hero
            // 1's and answers it, trying the drawn build first.
            if (const Build* b = masterBuild(s, h); b != nullptr && h == Hero::one())
                return followList(s, c, b->arts);
            return masterShopAct(s, h, answerCandidates(s, h));
        case Player::Fighter:
            if (const Build* b = strongestBuild(c.Clas, goldAtShopOpening(c));
                b != nullptr && fighterAtBest(s, h))
                return followWhatFits(s, c, b->arts);
            return sensiblePurchase(s, c);
        case Player::Expert:
            break;
    }
    if (const Build* b = strongestBuild(c.Clas, goldAtShopOpening(c)))
        return followList(s, c, b->arts);
    return sensiblePurchase(s, c);
}

}  // namespace dolmir
