// handlers_bench.cpp: the cost of each click handler on the in-memory window, without any
// repaint. Each handler starts from the screen where a player would click it.
#include <benchmark/benchmark.h>

#include <sstream>

#include "memory_target.h"
#include "script_runner.h"
#include "shell/clicks.h"

namespace dolmir {
namespace {

std::string repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

const std::string kToGold = "click Newgame\n";
const std::string kToNames = kToGold + "click gold500\n";
const std::string kToClasses = kToNames + "click Savenames\n";
const std::string kToTraining = kToClasses + "select ChooseHero1 5\nselect ChooseHero2 1\nclick Saveclases\n";
const std::string kTrained =
    kToTraining + repeat("click KoncProkachka1", 20) + repeat("click LovkProkachka2", 20);
const std::string kShop1 = kTrained + "click KonecProkachka\n";
const std::string kShop2 = kShop1 + "click Art6\nclick Art2\nclick KonecShop1\n";
const std::string kBattle = kShop2 + "click Art15\nclick Art17\nclick KonecShop1\n";

struct Case {
    const char* name;
    const std::string* prelude;
    Ctl control;
};

const Case kCases[] = {
    {"NewgameClick", nullptr, Ctl::Newgame},
    {"Button3Click", nullptr, Ctl::Button3},
    {"Button4Click", nullptr, Ctl::Button4},
    {"Button2Click", nullptr, Ctl::Button2},
    {"gold300Click", &kToGold, Ctl::gold300},
    {"SavenamesClick", &kToNames, Ctl::Savenames},
    {"SaveclasesClick", &kToClasses, Ctl::Saveclases},
    {"SilaProkachka1Click", &kToTraining, Ctl::SilaProkachka1},
    {"KonecProkachkaClick", &kTrained, Ctl::KonecProkachka},
    {"Art3Click", &kShop1, Ctl::Art3},
    {"Art11Click", &kShop1, Ctl::Art11},
    {"KonecShop1Click/pass", &kShop1, Ctl::KonecShop1},
    {"KonecShop1Click/StartBattle", &kShop2, Ctl::KonecShop1},
    {"GolovaClick", &kBattle, Ctl::Golova},
    {"NogiClick", &kBattle, Ctl::Nogi},
    {"A7Click", &kBattle, Ctl::A7},
    {"A1Click", &kBattle, Ctl::A1},
    {"B8Click", &kBattle, Ctl::B8},
};

// The state and window where the handler is clicked; copied afresh for every click.
struct Scene {
    GameState s;
    MemoryWindow w;
};

Scene prepare(const std::string* prelude) {
    MemoryTarget t;
    if (prelude) {
        std::istringstream in(*prelude);
        std::ostringstream out, err;
        if (runScript(in, out, err, t) != 0) throw std::runtime_error(err.str());
    }
    return {t.s, t.window};
}

void BM_Handler(benchmark::State& st, const Case& c) {
    const Scene start = prepare(c.prelude);
    ScriptedRolls rolls(1);
    for (auto _ : st) {
        st.PauseTiming();
        Scene scene = start;
        Game g{scene.s, scene.w, rolls};
        st.ResumeTiming();
        Click(g, c.control);
        benchmark::DoNotOptimize(scene.s.hod);
    }
}

const bool kRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark(c.name, BM_Handler, c)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace dolmir

BENCHMARK_MAIN();
