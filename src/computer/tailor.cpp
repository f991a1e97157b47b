// tailor.cpp: weighing the candidate builds by battles against the other hero.
#include "computer/tailor.h"

#include <map>
#include <optional>
#include <tuple>

#include "computer/build_table.h"
#include "computer/duel.h"
#include "computer/think_rolls.h"
#include "game/artifacts.h"
#include "moves/apply.h"
#include "shop/shop.h"

namespace dolmir {

namespace {

// Battles played out for each candidate: enough to tell a poor match from a good one, few
// enough to decide well within a moment.
constexpr int kTrials = 16;

// The battle's first turn after the hero buys the rest of `arts`; none when the shop refuses
// any of them. The other hero, if still to shop, buys as the sensible build would.
std::optional<GameState> battleAfter(const GameState& s, Hero h, const std::vector<int>& arts) {
    GameState t = thinkingCopy(s);
    ThinkRolls none(0);  // the shop and the battle's start draw no rolls
    for (size_t i = static_cast<size_t>(t.hero(h).artCount); i < arts.size(); ++i) {
        const int before = t.hero(h).artCount;
        apply(t, move(Act::Buy, arts[i]), none);
        if (t.hero(h).artCount != before + 1)
            return std::nullopt;
    }
    apply(t, move(Act::ShopDone), none);
    for (int i = 0; i < 8 && t.screen == Screen::Shop; ++i)
        apply(t, *decide(t, t.shopper(), Player::Greedy), none);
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

// The hero's wins in battles played out from the battle's start, against greedy play; the rolls
// follow from the two records alone, so every step of the shop weighs alike.
int winsFrom(const GameState& start, Hero h) {
    const std::uint64_t seed =
        SeedMixer().add(recordSeed(start.p1)).add(recordSeed(start.p2)).seed();
    int wins = 0;
    for (int k = 0; k < kTrials; ++k) {
        GameState b = start;
        ThinkRolls rolls(seed + static_cast<std::uint64_t>(k));
        // The master plays as it will; the other hero as the plainest good player does.
        const Player me = Player::Master;
        const Outcome o = playBattle(b, h == Hero::one() ? me : Player::Greedy,
                                     h == Hero::two() ? me : Player::Greedy, rolls, 1000);
        wins += (o == Outcome::HeroOneWins && h == Hero::one()) ||
                (o == Outcome::HeroTwoWins && h == Hero::two());
    }
    return wins;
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

Move masterShopAct(const GameState& s, Hero h) {
    const chel& c = s.hero(h);
    const std::vector<const Build*> builds =
        candidateBuilds(c.Clas, goldAtShopOpening(c), s.hero(h.other()).Clas);
    // Every purchase asks again; each candidate's battles are the same at every step, since they
    // start from the same two records, so they are played once.
    using Key = std::tuple<std::uint64_t, std::uint64_t, int>;
    thread_local std::map<Key, int> weighed;
    if (weighed.size() > 10'000)
        weighed.clear();
    const Build* best = nullptr;
    int bestWins = -1;
    for (const Build* b : builds) {
        if (!startsWith(c, b->arts))
            continue;
        const std::optional<GameState> start = battleAfter(s, h, b->arts);
        if (!start)
            continue;
        const Key key{recordSeed(start->p1), recordSeed(start->p2), h.number()};
        auto it = weighed.find(key);
        if (it == weighed.end())
            it = weighed.emplace(key, winsFrom(*start, h)).first;
        if (it->second > bestWins) {
            bestWins = it->second;
            best = b;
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
