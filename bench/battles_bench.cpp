// battles_bench.cpp: whole battles played by random legal moves on a bare game state, with no
// window: how many one core plays per second; and the parts of one action.
#include <benchmark/benchmark.h>

#include <random>

#include "computer/battle_play.h"
#include "battle/zones.h"
#include "computer/duel.h"
#include "moves/apply.h"

namespace dolmir {
namespace {

// The same random source as the game's, without the clock: the figures repeat from run to run.
struct SeededRolls : RollSource {
    explicit SeededRolls(std::uint32_t seed) : gen(seed) {}
    void reseedFromClock() override {}
    int roll() override { return static_cast<int>(gen() % 101u); }
    std::mt19937 gen;
};

// A new game of the given classes, points split evenly, played into the battle's first turn.
GameState battleStart(int class1, int class2) {
    GameState s;
    SeededRolls rolls(1);
    for (const Move& m : {move(Act::NewGame), move(Act::Gold, 300), move(Act::SaveNames),
                          move(Act::ChooseClass, Hero::one(), class1 - 1),
                          move(Act::ChooseClass, Hero::two(), class2 - 1),
                          move(Act::SaveClasses)}) {
        apply(s, m, rolls);
    }
    for (int i = 0; i < 20; ++i) {
        for (Hero h : kBothHeroes) apply(s, move(Act::Train, h, i % 3), rolls);
    }
    apply(s, move(Act::TrainingDone), rolls);
    apply(s, move(Act::ShopDone), rolls);
    apply(s, move(Act::ShopDone), rolls);
    s.log.clear();  // each battle's copy starts from an empty log
    return s;
}

// Every pair of classes; as GameState for games that write their texts, or as the rules' state
// alone for games nobody watches.
template <typename State = GameState>
std::vector<State> allStarts() {
    std::vector<State> starts;
    for (int c1 = 1; c1 <= 7; ++c1) {
        for (int c2 = 1; c2 <= 7; ++c2) starts.push_back(battleStart(c1, c2));
    }
    return starts;
}

// As the game plays: every legal move listed, the texts and the log written.
void BM_RandomBattles(benchmark::State& st) {
    const std::vector<GameState> starts = allStarts();
    std::mt19937 pick(7);
    SeededRolls rolls(11);
    std::int64_t battles = 0, acts = 0;
    for (auto _ : st) {
        GameState s = starts[static_cast<size_t>(battles) % starts.size()];
        for (int act = 0; act < 1000 && s.screen == Screen::Battle; ++act) {
            const std::vector<Move> legal = legalMoves(s);
            // The battle's own actions only: the close box ends the program, not the battle.
            size_t n = legal.size() - 1;
            apply(s, legal[pick() % n], rolls);
            ++acts;
        }
        ++battles;
        benchmark::DoNotOptimize(s.hod);
    }
    st.SetItemsProcessed(battles);
    st.counters["acts_per_battle"] = static_cast<double>(acts) / static_cast<double>(battles);
}
BENCHMARK(BM_RandomBattles)->Unit(benchmark::kMicrosecond);

// As the arena plays: the rules' state alone, no text written, the random player's picks from
// its own generator, no list of moves built.
void BM_RandomBattlesUnwatched(benchmark::State& st) {
    const std::vector<RulesState> starts = allStarts<RulesState>();
    ThinkRolls rolls(11), picks(7);
    std::int64_t battles = 0;
    long acts = 0;
    for (auto _ : st) {
        RulesState s = starts[static_cast<size_t>(battles) % starts.size()];
        playBattle(s, Player::Random, Player::Random, rolls, 1000, &acts, &picks);
        ++battles;
        benchmark::DoNotOptimize(s.hod);
    }
    st.SetItemsProcessed(battles);
    st.counters["acts_per_battle"] = static_cast<double>(acts) / static_cast<double>(battles);
}
BENCHMARK(BM_RandomBattlesUnwatched)->Unit(benchmark::kMicrosecond);

// The parts of one action nobody watches: the random pick, and a melee blow.
void BM_RandomPick(benchmark::State& st) {
    const RulesState s = allStarts<RulesState>()[9];
    ThinkRolls picks(3);
    for (auto _ : st) benchmark::DoNotOptimize(randomBattleAct(s, picks));
}
BENCHMARK(BM_RandomPick);

void BM_MeleeBlow(benchmark::State& st) {
    const RulesState start = allStarts<RulesState>()[9];
    RulesState s = start;
    ThinkRolls rolls(5);
    const Move blow = move(Act::Melee, 1);
    for (auto _ : st) {
        apply(s, blow, rolls);
        if (s.screen != Screen::Battle)
            s = start;
    }
}
BENCHMARK(BM_MeleeBlow);

void BM_RawZoneDamage(benchmark::State& st) {
    int r = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(RawZoneDamage(Zone::Chest, 57, r));
        r = r == 100 ? 0 : r + 1;
    }
}
BENCHMARK(BM_RawZoneDamage);

void BM_ZoneBurn(benchmark::State& st) {
    int d = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(ZoneBurn(Zone::Arms, d));
        d = d == 1000 ? 0 : d + 1;
    }
}
BENCHMARK(BM_ZoneBurn);

}  // namespace
}  // namespace dolmir

BENCHMARK_MAIN();
