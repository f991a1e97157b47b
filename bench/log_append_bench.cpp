// log_append_bench.cpp: a battle-log entry costs as much near the millionth entry as near the
// first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "battle/turn.h"
#include "battle/zones.h"
#include "shell/memory_window.h"
#include "shell/present.h"

namespace dolmir {
namespace {

constexpr int kEntries = 1'000'000;
constexpr int kWindow = 10'000;  // appends timed at each end of the run
constexpr int kSlice = 100;      // appends per timed slice of a window

using Clock = std::chrono::steady_clock;

// Per-append costs of one window: the mean counts the rare growth of the log's buffer (a copy
// into fresh pages, spread over the appends since the last one), the median the usual append.
struct Window {
    std::vector<double> sliceNs;

    void add(Clock::duration d) {
        sliceNs.push_back(std::chrono::duration<double, std::nano>(d).count() / kSlice);
    }
    double mean() const {
        double sum = 0;
        for (double v : sliceNs) sum += v;
        return sum / static_cast<double>(sliceNs.size());
    }
    double median() {
        std::nth_element(sliceNs.begin(), sliceNs.begin() + sliceNs.size() / 2, sliceNs.end());
        return sliceNs[sliceNs.size() / 2];
    }
};

// Appends a million melee entries of every zone, hits and misses, timing the first and the last
// ten thousand in slices of a hundred.
void BM_MillionLogEntries(benchmark::State& state) {
    std::array<std::string, 2 * kZones> entries;
    for (int z = 0; z < kZones; ++z) {
        const ZoneRow& row = zoneRow(static_cast<Zone>(z));
        entries[2 * z] = std::string("Player1") + row.hitText + "48";
        entries[2 * z + 1] = std::string("Player2") + row.missText;
    }
    for (auto _ : state) {
        GameState s;
        const NetView net;
        MemoryWindow w;
        Presenter p;
        Window first, last;
        Clock::time_point mark = Clock::now();
        for (int i = 0; i < kEntries; ++i) {
            AppendLog(s, entries[static_cast<size_t>(i) % entries.size()]);
            p.present(s, net, w);
            if ((i + 1) % kSlice != 0)
                continue;
            const bool inFirst = i < kWindow;
            const bool inLast = i >= kEntries - kWindow;
            if (inFirst || inLast) {
                const Clock::time_point now = Clock::now();
                (inFirst ? first : last).add(now - mark);
                mark = now;
            } else if (i + 1 == kEntries - kWindow) {
                mark = Clock::now();
            }
        }
        state.counters["first_10k_mean_ns"] = first.mean();
        state.counters["last_10k_mean_ns"] = last.mean();
        state.counters["first_10k_median_ns"] = first.median();
        state.counters["last_10k_median_ns"] = last.median();
        state.counters["log_MB"] = static_cast<double>(w.caption(Ctl::Memo1).size()) / 1e6;
    }
}
BENCHMARK(BM_MillionLogEntries)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace dolmir

BENCHMARK_MAIN();
