// tailor.cpp: weighing a master hero 2's candidate builds by battles against hero 1 as bought.
#include "computer/tailor.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "computer/build_table.h"
#include "computer/builds.h"
#include "computer/duel.h"
#include "computer/think_rolls.h"
#include "game/artifacts.h"
#include "moves/apply.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

// Battles played out for each candidate against hero 1 as bought: enough to tell a poor match
// from a good one, few enough to decide well within a moment.
constexpr int kTrials = 48;
// The actions all the battles played out for one purchase may take, so that no purchase keeps
// the player waiting; counted in actions rather than time so that the choice stays the same.
constexpr long kThinkActs = 120'000;
// A battle played out longer than this is no win: a stalemate, counted as such.
constexpr int kPlayoutActs = 400;

// The battle's first turn after the hero buys the rest of `arts`; none when the shop refuses
// any of them.
std::optional<RulesState> battleAfter(const RulesState& s, Hero h, const std::vector<int>& arts) {
    RulesState t = s;
    // Battles played out in the head are seeded from the heroes' numbers alone, so a position
    // weighs the same whoever plays it.
    t.p1.Name.clear();
    t.p2.Name.clear();
    ThinkRolls none(0);  // the shop and the battle's start draw no rolls
    for (size_t i = static_cast<size_t>(t.hero(h).artCount); i < arts.size(); ++i) {
        const int before = t.hero(h).artCount;
        apply(t, move(Act::Buy, arts[i]), none);
        if (t.hero(h).artCount != before + 1)
            return std::nullopt;
    }
    apply(t, move(Act::ShopDone), none);
    return t;
}

// What the hero has bought this game is where `arts` starts.
bool startsWith(const chel& c, const std::vector<int>& arts) {
    if (static_cast<size_t>(c.artCount) > arts.size())
        return false;
    for (int i = 0; i < c.artCount; ++i) {
        if (c.Art[static_cast<size_t>(i)] != arts[static_cast<size_t>(i)])
            return false;
    }
    return true;
}

std::uint64_t recordSeed(const chel& h) {
    SeedMixer m;
    for (int v : {h.Clas, h.HP, h.MP, h.HPreg, h.Mpreg, h.Atak, h.Bron, h.Toch, h.Uclon, h.Sila,
                  h.Konc, h.Lovk})
        m.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    for (int a : h.Art) m.add(static_cast<std::uint64_t>(a));
    return m.seed();
}

struct Weighed {
    int wins = 0;
    long acts = 0;  // actions played out to find them
};

// The hero's wins in battles played out from the battle's start, the master against hero 1
// fighting as the plainest good player does; the rolls follow from the two records alone, so
// every step of the shop weighs alike.
Weighed winsFrom(const RulesState& start, Hero h) {
    const std::uint64_t seed =
        SeedMixer().add(recordSeed(start.p1)).add(recordSeed(start.p2)).seed();
    Weighed w;
    for (int k = 0; k < kTrials; ++k) {
        RulesState b = start;
        ThinkRolls rolls(seed + static_cast<std::uint64_t>(k));
        const Player me = Player::Master, other = Player::Greedy;
        const Outcome o = playBattle(b, h == Hero::one() ? me : other,
                                     h == Hero::two() ? me : other, rolls, kPlayoutActs, &w.acts);
        w.wins += (o == Outcome::HeroOneWins && h == Hero::one()) ||
                  (o == Outcome::HeroTwoWins && h == Hero::two());
    }
    return w;
}

// Ways of valuing bonuses besides the sensible one, each leaning on one answer to what the
// other hero may have bought: accuracy against dodging, defence against hard hitting, and
// regeneration for the long battles of little gold.
std::vector<Worth> leaningWorths() {
    std::vector<Worth> out;
    const std::pair<Field, double> leans[] = {
        {Field::Toch, 2.0}, {Field::Bron, 8.0}, {Field::HPreg, 12.0}};
    for (const auto& [field, weight] : leans) {
        Worth w = sensibleWorth();
        w.perPoint[static_cast<size_t>(field)] = weight;
        out.push_back(w);
    }
    return out;
}

// The hero bought what the strongest build of its class buys (its characteristics now hold the
// artifacts' bonuses too, so the split cannot be read back from them).
bool builtAsStrongest(const chel& h) {
    const Build* b = strongestBuild(h.Clas, goldAtShopOpening(h));
    return b != nullptr && startsWith(h, b->arts) &&
           static_cast<size_t>(h.artCount) == b->arts.size();
}

// The builds to weigh: those of the master's mixtures, the strong ones found for the class, then
// what the hero has bought followed by the purchases each way of valuing bonuses would make now.
std::vector<Build> candidates(const RulesState& s, Hero h, const std::vector<const Build*>& mixed) {
    const chel& c = s.hero(h);
    std::vector<Build> out;
    const auto add = [&out](const Build& b) {
        if (std::find(out.begin(), out.end(), b) == out.end())
            out.push_back(b);
    };
    for (const Build* b : mixed) add(*b);
    // Facing the strongest build of hero 1's class, the builds found to answer it; then those
    // found against its class.
    const int gold = goldAtShopOpening(c);
    const chel& other = s.hero(h.other());
    if (builtAsStrongest(other)) {
        for (const Build* b : answersTo(c.Clas, gold, other.Clas)) add(*b);
    }
    for (const Build* b : candidateBuilds(c.Clas, gold, other.Clas)) add(*b);
    thread_local const std::vector<Worth> worths = leaningWorths();
    std::vector<int> bought(c.Art.begin(), c.Art.begin() + std::clamp(c.artCount, 0, kSlots));
    std::vector<const Worth*> ways = {&sensibleWorth()};
    for (const Worth& w : worths) ways.push_back(&w);
    for (const Worth* w : ways) {
        Build b;
        b.arts = bought;
        for (int n : lastingPurchases(c, s.tiersOpen, *w)) b.arts.push_back(n);
        out.push_back(std::move(b));
    }
    return out;
}

}  // namespace

int goldAtShopOpening(const chel& h) {
    int gold = h.dengi;
    for (int i = 0; i < h.artCount && i < kSlots; ++i) {
        if (const ArtRow* r = artRow(h.Art[static_cast<size_t>(i)]))
            gold += r->price;
    }
    return gold;
}

Move masterShopAct(const RulesState& s, Hero h, const std::vector<const Build*>& mixed) {
    const chel& c = s.hero(h);
    const std::vector<Build> builds = candidates(s, h, mixed);
    // Every purchase asks again; each candidate's battles are the same at every step, since they
    // start from the same two records, so they are played once.
    using Key = std::tuple<std::uint64_t, std::uint64_t, int>;
    thread_local std::map<Key, Weighed> weighed;
    if (weighed.size() > 10'000)
        weighed.clear();
    const Build* best = nullptr;
    int bestWins = -1;
    long spent = 0;  // counted alike whether weighed now or before, so every step cuts alike
    for (const Build& build : builds) {
        if (spent > kThinkActs)
            break;
        if (!startsWith(c, build.arts))
            continue;
        const std::optional<RulesState> start = battleAfter(s, h, build.arts);
        if (!start)
            continue;
        const Key key{recordSeed(start->p1), recordSeed(start->p2), h.number()};
        auto it = weighed.find(key);
        if (it == weighed.end())
            it = weighed.emplace(key, winsFrom(*start, h)).first;
        spent += it->second.acts;
        if (it->second.wins > bestWins) {
            bestWins = it->second.wins;
            best = &build;
        }
        if (bestWins == kTrials)
            break;  // none can do better
    }
    if (best == nullptr)
        return move(Act::ShopDone);
    const size_t done = static_cast<size_t>(c.artCount);
    if (done < best->arts.size())
        return move(Act::Buy, best->arts[done]);
    return move(Act::ShopDone);
}

}  // namespace dolmir
