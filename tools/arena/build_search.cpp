// build_search.cpp: hill climbing over splits and artifacts, every build weighed by games.
#include "build_search.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

#include "computer/duel_setup.h"
#include "computer/think_rolls.h"
#include "game/artifacts.h"
#include "game/classes.h"
#include "moves/apply.h"

namespace dolmir {

namespace {

// Finds strong builds for one class at one gold amount by hill climbing, with simulated battles as
// the measure. searchBuilds scores a set of knapsack-bought starting builds in parallel, then
// climbs from the best ones, stepping to the best neighbour until none beats the present score or
// the steps run out. Candidates pass through normalised, so that equal builds compare equal, and
// through buildFits, so that only builds within the rules are played. Scores come from a limited
// number of games and are noisy, so the leaders are weighed again with another seed before they
// are returned.
constexpr int kOpeners[] = {4, 1, 5};

bool isOpener(int n) {
    return std::find(std::begin(kOpeners), std::end(kOpeners), n) != std::end(kOpeners);
}

}  // namespace

// Sorts openers ahead of the rest and each group by number, so {7, 5, 2, 1} becomes {1, 5, 2, 7}.
// The order within kOpeners plays no part. Comparisons and the search's table of scores rely on
// this single order.
Build normalised(Build b) {
    std::stable_sort(b.arts.begin(), b.arts.end(), [](int x, int y) {
        // Openers must come first because buildFits buys in list order and tests each artifact
        // against the tiers open at that moment.
        if (isOpener(x) != isOpener(y))
            return isOpener(x);
        return x < y;
    });
    return b;
}

namespace {

// Scores many builds at once, one per thread at a time.
std::vector<double> scoreAll(const std::vector<Build>& builds, const SearchOptions& o, int games) {
    // Sized before the threads start, so each worker writes to elements of its own and needs no
    // lock.
    std::vector<double> scores(builds.size());
    // The counter hands out each index once; a thread that finishes early simply takes the next
    // build. o.threads must be at least 1, or no build is scored.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < o.threads; ++t) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < builds.size(); i = next++)
                scores[i] = scoreBuild(builds[i], o, games);
        });
    }
    // The workers use this function's locals by reference, so they must have ended before it
    // returns.
    for (auto& w : workers) w.join();
    return scores;
}

// Fields that are not listed keep the value a new Worth gives them.
Worth worthOf(std::initializer_list<std::pair<Field, double>> values) {
    Worth w;
    for (auto [f, v] : values) w.perPoint[static_cast<size_t>(f)] = v;
    return w;
}

// The hero's record at the shop's opening, for the knapsack's starts.
chel heroAfterTraining(int clas, int gold, const Split& split) {
    // Plays the opening moves on a scratch game, in the order the rules take them, so the hero has
    // the values a real one would have on reaching the shop.
    RulesState t;
    ThinkRolls rolls(1);
    apply(t, move(Act::NewGame), rolls);
    apply(t, move(Act::Gold, gold), rolls);
    apply(t, move(Act::SaveNames), rolls);
    // Classes are numbered from 1 here, while the move counts them from 0.
    apply(t, move(Act::ChooseClass, Hero::one(), clas - 1), rolls);
    apply(t, move(Act::SaveClasses), rolls);
    trainBySplit(t, Hero::one(), split);
    while (t.ochki2 > 0) apply(t, move(Act::Train, Hero::two(), 0), rolls);
    // Hero two's points were spent above merely to finish the training; only hero one's record is
    // returned.
    apply(t, move(Act::TrainingDone), rolls);
    return t.p1;
}

std::vector<Build> starts(const SearchOptions& o) {
    // Each split adds up to the 20 points buildFits demands. Eight splits with four worths give at
    // most 32 starts, fewer once misfits and duplicates are dropped.
    const Split splits[] = {{20, 0, 0},  {0, 20, 0},  {0, 0, 20}, {10, 10, 0},
                            {10, 0, 10}, {0, 10, 10}, {7, 7, 6},  {14, 0, 6}};
    // Different weights pull the knapsack towards different purchases, so the climbs begin far
    // apart and are less likely to end on the same peak.
    const Worth worths[] = {
        sensibleWorth(),
        worthOf({{Field::Atak, 12}, {Field::Toch, 4}, {Field::HP, 0.5}, {Field::Bron, 8}}),
        worthOf({{Field::MP, 1}, {Field::Mpreg, 20}, {Field::Konc, 5}, {Field::HP, 0.5}}),
        worthOf({{Field::Bron, 25}, {Field::HP, 1}, {Field::HPreg, 30}, {Field::Uclon, 5}}),
    };
    std::vector<Build> out;
    for (const Split& split : splits) {
        // Made once for each split, since training does not depend on the worths.
        const chel h = heroAfterTraining(o.clas, o.gold, split);
        for (const Worth& w : worths) {
            Build b{split, bestPurchases(h, tiersOpenTo(h.ispart), w)};
            b = normalised(b);
            if (buildFits(b, o.clas, o.gold) && std::find(out.begin(), out.end(), b) == out.end())
                out.push_back(b);
        }
    }
    return out;
}

}  // namespace

std::vector<Build> neighbours(const Build& b, int clas, int gold) {
    std::vector<Build> out;
    // Drops what is no real step: the build itself, one the rules refuse, or one already listed.
    // Normalising first lets the comparisons see through a different order of artifacts.
    auto keep = [&](Build n) {
        n = normalised(n);
        if (!(n == b) && buildFits(n, clas, gold) &&
            std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    };
    // Pointers to members let one double loop cover all six directions between the
    // characteristics.
    int Split::*parts[] = {&Split::Sila, &Split::Konc, &Split::Lovk};
    for (auto from : parts) {
        for (auto to : parts) {
            if (from == to)
                continue;
            for (int k : {1, 3, 7}) {
                Build n = b;
                // No characteristic may go below zero. From 7/7/6, moving 7 from Sila to Konc
                // gives 0/14/6, but 7 cannot be taken from Lovk.
                if (n.split.*from < k)
                    continue;
                n.split.*from -= k;
                n.split.*to += k;
                keep(n);
            }
        }
    }
    for (size_t i = 0; i < b.arts.size(); ++i) {
        Build removed = b;
        removed.arts.erase(removed.arts.begin() + static_cast<long>(i));
        keep(removed);
        // The artifact's own number is tried too; that gives `b` again, which keep drops.
        for (int a = 1; a <= kArtifactCount; ++a) {
            Build n = b;
            n.arts[i] = a;
            keep(n);
        }
    }
    if (b.arts.size() < 6) {
        for (int a = 1; a <= kArtifactCount; ++a) {
            Build n = b;
            n.arts.push_back(a);
            keep(n);
        }
    }
    return out;
}

// Buys the artifacts in list order, as tiers may open on the way; an unsorted list can fail where
// its normalised form fits.
bool buildFits(const Build& b, int clas, int gold) {
    const ClasRow* row = clasRow(clas);
    const Split& s = b.split;
    if (row == nullptr || s.Sila < 0 || s.Konc < 0 || s.Lovk < 0 ||
        s.Sila + s.Konc + s.Lovk != 20 || b.arts.size() > static_cast<size_t>(kSlots))
        return false;
    int ispart = row->Lovk + s.Lovk, cost = 0;
    int tiers = tiersOpenTo(ispart);
    for (int n : b.arts) {
        const ArtRow* r = artRow(n);
        // Tested before the artifact's own bonus counts, so an artifact cannot open the tier it
        // belongs to.
        if (r == nullptr || r->tier > tiers)
            return false;
        cost += r->price;
        for (const Bonus& bonus : r->bonuses) {
            if (bonus.field == Field::ispart)
                ispart += bonus.add;
        }
        // A tier once open stays open, even if a later bonus lowers ispart.
        tiers = std::max(tiers, tiersOpenTo(ispart));
    }
    return cost <= gold;
}

double scoreBuild(const Build& b, const SearchOptions& o, int gamesPerOpponent) {
    // Each thread keeps one untouched state and copies it for every game, so nothing carries over
    // from the last.
    thread_local const RulesState fresh;
    double points = 0;
    int games = 0;
    for (int opponent = 1; opponent <= kClassCount; ++opponent) {
        if (o.opponent != 0 && opponent != o.opponent)
            continue;
        for (int g = 0; g < gamesPerOpponent; ++g) {
            // The same games for every build weighed: their differences are the builds'.
            const std::uint64_t seed = SeedMixer()
                                           .add(o.seed)
                                           .add(static_cast<std::uint64_t>(o.gold))
                                           .add(static_cast<std::uint64_t>(opponent))
                                           .add(static_cast<std::uint64_t>(g))
                                           .seed();
            // The build plays hero one in even games and hero two in odd ones; an even number of
            // games shares the sides equally.
            const bool first = g % 2 == 0;
            RulesState s = fresh;
            ThinkRolls rolls(seed);
            const Builder mine{Player::Greedy, b},
                theirs{o.againstStrongest ? Player::Expert : Player::Greedy, {}};
            setUpGame(s, o.gold, first ? o.clas : opponent, first ? opponent : o.clas,
                      first ? mine : theirs, first ? theirs : mine, seed, rolls);
            // Greedy plays both heroes whoever built them, so the score reflects the builds rather
            // than the play.
            const Outcome r = playBattle(s, Player::Greedy, Player::Greedy, rolls, 1000);
            if (r == Outcome::Draw) {
                points += 0.5;
            } else if ((r == Outcome::HeroOneWins) == first) {
                // With the build as hero two, `first` is false, and a decided game that hero one
                // did not win is a point for it.
                points += 1;
            }
            ++games;
        }
    }
    // Six wins, two draws and two losses give 7 / 10 = 0.7. At least one game must have been
    // played.
    return points / games;
}

std::vector<ScoredBuild> searchBuilds(const SearchOptions& o) {
    std::map<std::vector<int>, double> seen;  // split and artifacts, and the score found
    // The split fills the first three places, so keys of different builds cannot collide.
    auto key = [](const Build& b) {
        std::vector<int> k = {b.split.Sila, b.split.Konc, b.split.Lovk};
        k.insert(k.end(), b.arts.begin(), b.arts.end());
        return k;
    };
    std::vector<ScoredBuild> found;
    const std::vector<Build> first = starts(o);
    const std::vector<double> firstScores = scoreAll(first, o, o.gamesPerOpponent);
    std::vector<size_t> order(first.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted rather than builds, so `first` and `firstScores` stay in step.
    std::sort(order.begin(), order.end(),
              [&](size_t x, size_t y) { return firstScores[x] > firstScores[y]; });
    for (size_t i = 0; i < first.size(); ++i) found.push_back({first[i], firstScores[i]});

    for (int start = 0; start < o.starts && start < static_cast<int>(order.size()); ++start) {
        Build at = first[order[static_cast<size_t>(start)]];
        double score = firstScores[order[static_cast<size_t>(start)]];
        for (int step = 0; step < o.steps; ++step) {
            std::vector<Build> next;
            for (Build& n : neighbours(at, o.clas, o.gold)) {
                // The table is shared by the climbs, so a neighbour scored in an earlier step or
                // climb is neither played nor entered again.
                if (!seen.count(key(n)))
                    next.push_back(n);
            }
            const std::vector<double> scores = scoreAll(next, o, o.gamesPerOpponent);
            std::fprintf(stderr, "class %d start %d step %d: %zu neighbours, at %.3f\n", o.clas,
                         start, step, next.size(), score);
            // An index past the end stands for no better neighbour.
            size_t best = next.size();
            for (size_t i = 0; i < next.size(); ++i) {
                seen[key(next[i])] = scores[i];
                found.push_back({next[i], scores[i]});
                // The small margin keeps rounding from passing as a gain. At 0.600, neighbours of
                // 0.600, 0.650 and 0.650 yield the second.
                if (scores[i] > score + 1e-9 && (best == next.size() || scores[i] > scores[best]))
                    best = i;
            }
            if (best == next.size())
                break;
            at = next[best];
            score = scores[best];
        }
    }
    // The best of them weighed again on more games, which the climb did not choose by.
    std::sort(found.begin(), found.end(),
              [](const ScoredBuild& x, const ScoredBuild& y) { return x.score > y.score; });
    // The minimum keeps resize from padding a short list with blank builds.
    found.resize(std::min<size_t>(found.size(), 12));
    std::vector<Build> top;
    for (const ScoredBuild& f : found) top.push_back(f.build);
    SearchOptions fresh = o;
    // The highest of many noisy scores are partly luck, so other games are needed to judge them;
    // seed 1 becomes 7936.
    fresh.seed = o.seed * 7919 + 17;
    const std::vector<double> again = scoreAll(top, fresh, o.gamesPerOpponent * 4);
    for (size_t i = 0; i < found.size(); ++i) found[i].score = again[i];
    std::sort(found.begin(), found.end(),
              [](const ScoredBuild& x, const ScoredBuild& y) { return x.score > y.score; });
    return found;
}

}  // namespace dolmir
