// computer_acts_bench.cpp: how long the computer thinks over each act, at each level, over whole
// games on the game's own state (texts and all) against opponents that build at random: the
// median and the worst act.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "computer/players.h"
#include "computer/think_rolls.h"
#include "moves/apply.h"

namespace dolmir {
namespace {

void BM_ComputerActs(benchmark::State& st) {
    const Player level = levelPlayer(static_cast<int>(st.range(0)));
    std::vector<double> ms;
    long game = 0;
    for (auto _ : st) {
        const int gold[] = {200, 300, 500};
        GameState s;
        ThinkRolls rolls(static_cast<std::uint64_t>(game));
        const Hero computer = game % 2 == 0 ? Hero::one() : Hero::two();
        s.editName = {"p" + std::to_string(game), "q" + std::to_string(game)};
        auto timed = [&](Hero h) {
            const auto start = std::chrono::steady_clock::now();
            const Move m = *decide(s, h, h == computer ? level : Player::Random);
            const auto end = std::chrono::steady_clock::now();
            if (h == computer)
                ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            apply(s, m, rolls);
        };
        apply(s, move(Act::NewGame), rolls);
        apply(s, move(Act::Gold, gold[game % 3]), rolls);
        apply(s, move(Act::SaveNames), rolls);
        apply(s, move(Act::ChooseClass, computer.other(), static_cast<int>(game / 3 % 7)), rolls);
        timed(computer);  // its class
        apply(s, move(Act::SaveClasses), rolls);
        while (s.ochki1 > 0) timed(Hero::one());
        while (s.ochki2 > 0) timed(Hero::two());
        apply(s, move(Act::TrainingDone), rolls);
        for (int i = 0; i < 8 && s.screen == Screen::Shop && s.shopHero == 1; ++i)
            timed(Hero::one());
        for (int i = 0; i < 8 && s.screen == Screen::Shop; ++i) timed(Hero::two());
        for (int act = 0; act < 1000 && s.screen == Screen::Battle; ++act) timed(s.turn());
        ++game;
    }
    std::sort(ms.begin(), ms.end());
    st.counters["acts"] = static_cast<double>(ms.size());
    st.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    st.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
}
// Levels 0, 1 and 2: "Новичок", "Боец", "Мастер"; 42 games each, every gold and class.
BENCHMARK(BM_ComputerActs)->DenseRange(0, 2)->Iterations(42)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dolmir

BENCHMARK_MAIN();
