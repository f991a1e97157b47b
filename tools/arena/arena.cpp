// arena.cpp: playing the arena's games, spread over threads, and adding them up.
#include "arena.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "computer/duel_setup.h"
#include "computer/think_rolls.h"
#include "game/classes.h"
#include "moves/apply.h"

namespace dolmir {

namespace {

// Plays a match's games between two players on several threads and adds up wins, draws and acts
// for each class pair and overall. The seats, the requested classes and the seed follow from the
// match and the game's index alone, so workers can take games in any order. Each game resets its
// thread's own state, sets up both heroes and then fights the battle. The rest times the set-ups,
// lists the starting golds and gives a confidence interval for a win rate.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void add(GameResult& to, const GameResult& g) {
    to.aWins += g.aWins;
    to.draws += g.draws;
    to.bWins += g.bWins;
    to.acts += g.acts;
}

// Who plays which hero in a game of the match, and the game's seed.
struct Seating {
    Player p1, p2;
    bool aFirst;
    std::uint64_t seed;
    int class1, class2;
};

// The class list must not be empty, as the index is taken modulo its size. With 49 pairs and
// alternating sides, games 0 to 48 seat A as hero one and 49 to 97 as hero two. Game 50 thus plays
// pair 1 with A second.
Seating seating(const Match& m, long index) {
    const size_t pairs = m.classes.size();
    const auto [classA, classB] = m.classes[static_cast<size_t>(index) % pairs];
    bool aFirst = m.sides != Sides::AHeroTwo;
    if (m.sides == Sides::Alternate)
        aFirst = (static_cast<size_t>(index) / pairs) % 2 == 0;
    return {aFirst ? m.a : m.b,
            aFirst ? m.b : m.a,
            aFirst,
            SeedMixer().add(m.seed).add(static_cast<std::uint64_t>(index)).seed(),
            aFirst ? classA : classB,
            aFirst ? classB : classA};
}

// The state the thread plays its games on, at the main menu again.
RulesState& freshState() {
    // One state per thread, so workers share nothing here; the next call on the same thread wipes
    // what an earlier reference shows.
    thread_local RulesState s;
    s = RulesState{};
    return s;
}

void setUp(const Match& m, const Seating& g, RulesState& s, ThinkRolls& rolls) {
    // With sensible builds both heroes are built the same way whoever fights, so the players
    // differ only in the battle.
    const Player build1 = m.sensibleBuilds ? Player::Greedy : g.p1;
    const Player build2 = m.sensibleBuilds ? Player::Greedy : g.p2;
    setUpGame(s, m.gold, g.class1, g.class2, Builder{build1, {}}, Builder{build2, {}}, g.seed,
              rolls);
}

}  // namespace

std::vector<std::pair<int, int>> allClassPairs() {
    std::vector<std::pair<int, int>> out;
    for (int a = 1; a <= kClassCount; ++a) {
        for (int b = 1; b <= kClassCount; ++b) out.push_back({a, b});
    }
    return out;
}

GameResult playArenaGame(const Match& m, long index, std::pair<int, int>* played) {
    const Seating seat = seating(m, index);
    RulesState& s = freshState();
    ThinkRolls rolls(seat.seed);
    setUp(m, seat, s, rolls);
    // Reported as A's class, then B's, whichever seat A had, to match the order of the match's
    // pairs.
    if (played != nullptr) {
        *played = seat.aFirst ? std::pair{s.p1.Clas, s.p2.Clas} : std::pair{s.p2.Clas, s.p1.Clas};
    }

    GameResult g;
    // A second stream with its own seed: drawing from it does not advance the game's rolls.
    ThinkRolls picks(seat.seed ^ 0x6a09e667f3bcc909ULL);
    const Outcome o = playBattle(s, seat.p1, seat.p2, rolls, m.maxActs, &g.acts, &picks);
    // A won when hero one's win and A's seat agree: if hero two wins and A sat second, false
    // equals false. A draw can also come out true here, so it is tested first.
    const bool aWon = (o == Outcome::HeroOneWins) == seat.aFirst;
    if (o == Outcome::Draw) {
        g.draws = 1;
    } else if (aWon) {
        g.aWins = 1;
    } else {
        g.bWins = 1;
    }
    return g;
}

double setUpSeconds(const Match& m) {
    // The first games of the match (every pair of classes comes round from both sides every 98
    // games), timed a few times over: anything else the core does only adds to a time, so the
    // least one is the set-ups'.
    constexpr long kGames = 4'000;
    constexpr int kTimes = 5;
    constexpr double kMostSeconds = 0.2;
    double least = 0;
    for (int time = 0; time < kTimes; ++time) {
        const double start = threadCpuSeconds();
        long done = 0;
        while (done < std::min(m.games, kGames)) {
            const Seating seat = seating(m, done);
            RulesState& s = freshState();
            ThinkRolls rolls(seat.seed);
            setUp(m, seat, s, rolls);
            ++done;
            // The clock is read only once in 64 set-ups, to keep its cost out of the measured
            // time.
            if (done % 64 == 0 && threadCpuSeconds() - start > kMostSeconds)
                break;
        }
        const double each = (threadCpuSeconds() - start) / static_cast<double>(std::max(1L, done));
        least = time == 0 ? each : std::min(least, each);
    }
    return least;
}

// Blocks until every worker is done and calls progress on the caller's thread. It needs at least
// one thread. After a stop, the games already played still count, so the totals may cover fewer
// games than the match asked for.
MatchResult runMatch(const Match& m, int threads, const std::function<void(long)>& progress,
                     const std::atomic<bool>* stop) {
    const size_t pairs = m.classes.size();
    std::atomic<long> next{0}, done{0};
    std::atomic<int> working{threads};
    std::vector<std::vector<GameResult>> byThread(static_cast<size_t>(threads),
                                                  std::vector<GameResult>(pairs));
    constexpr long kChunk = 16;
    // Looked at before each game: a relaxed load costs next to nothing beside a game.
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    // When each worker ran out of games: the progress below looks only now and then.
    std::vector<std::chrono::steady_clock::time_point> finished(static_cast<size_t>(threads),
                                                                wallStart);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Each worker adds only to its own row, so no lock is needed; the rows are summed
            // after the join.
            auto& mine = byThread[static_cast<size_t>(t)];
            // Each fetch claims the next 16 games. With 40 games the claims start at 0, 16 and 32,
            // the last is cut to 8 games, and a claim of 48 ends the worker.
            for (long first = next.fetch_add(kChunk); first < m.games && !stopped();
                 first = next.fetch_add(kChunk)) {
                const long last = std::min(m.games, first + kChunk);
                long i = first;
                for (; i < last && !stopped(); ++i) {
                    // A computer hero chooses its own class: the game counts for the classes
                    // that fought, when the match goes round that pair.
                    std::pair<int, int> played;
                    const GameResult g = playArenaGame(m, i, &played);
                    const auto at = std::find(m.classes.begin(), m.classes.end(), played);
                    const size_t pair = at != m.classes.end()
                                            ? static_cast<size_t>(at - m.classes.begin())
                                            : static_cast<size_t>(i) % pairs;
                    add(mine[pair], g);
                }
                // Counts the games really played, which is fewer than the chunk when a stop came
                // in the middle.
                done += i - first;
            }
            finished[static_cast<size_t>(t)] = std::chrono::steady_clock::now();
            --working;
        });
    }
    while (working.load() > 0) {
        progress(done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (std::thread& w : workers) w.join();
    progress(done.load());

    MatchResult r;
    for (size_t p = 0; p < pairs; ++p) {
        PairResult pr;
        pr.classA = m.classes[p].first;
        pr.classB = m.classes[p].second;
        for (const auto& mine : byThread) add(pr.total, mine[p]);
        add(r.overall.total, pr.total);
        r.pairs.push_back(pr);
    }
    // Measured to the last worker's finish, as the loop above may sleep up to 200 ms beyond it.
    r.seconds = std::chrono::duration<double>(*std::max_element(finished.begin(), finished.end()) -
                                              wallStart)
                    .count();
    r.cpuSeconds = processCpuSeconds() - cpuStart;
    return r;
}

// Starts a new game on a scratch state and collects the amounts its legal moves offer, so the list
// follows the rules themselves.
std::vector<int> startingGolds() {
    RulesState s;
    ThinkRolls rolls(0);
    apply(s, move(Act::NewGame), rolls);
    std::vector<int> golds;
    for (const Move& offered : legalMoves(s)) {
        if (offered.act == Act::Gold)
            golds.push_back(offered.n);
    }
    return golds;
}

// The 95% Wilson score interval, which stays useful for few games and for rates near 0 or 1. For 8
// successes in 10 it gives about 0.49 to 0.94. With no games nothing is known, hence the whole
// range. Successes must lie between 0 and n, or the square root may get a negative number.
Interval wilson(double successes, double n) {
    if (n <= 0)
        return {0, 1};
    constexpr double z = 1.959963984540054;
    const double p = successes / n;
    const double d = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / d;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace dolmir
