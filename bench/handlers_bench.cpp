// handlers_bench.cpp: the cost of each click handler on the in-memory window, without any
// repaint. Each handler starts from the screen where a player would click it.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <stdexcept>

#include "moves/apply.h"
#include "script/memory_target.h"
#include "script/script_runner.h"
#include "shell/present.h"
#include "shell/routes.h"

namespace dolmir {
namespace {

// Each copy ends in its own newline, so the result can be appended to a script directly:
// repeat("click A", 2) gives two complete lines, and zero times gives an empty string.
std::string repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

// Each longer prelude extends a shorter one, so a change to an early step reaches every later
// screen. They must stay in this order, because a string built from one defined further down would
// read it before its construction.
const std::string kTutorial = "click Button3\n";
const std::string kTutorialPage1 = kTutorial + "click Dalse\n";
const std::string kVersions = "click Button4\n";
const std::string kToGold = "click Newgame\n";
const std::string kToNames = kToGold + "click gold500\n";
const std::string kToClasses = kToNames + "click Savenames\n";
const std::string kToTraining =
    kToClasses + "select ChooseHero1 5\nselect ChooseHero2 1\nclick Saveclases\n";
const std::string kTrained =
    kToTraining + repeat("click KoncProkachka1", 20) + repeat("click LovkProkachka2", 20);
const std::string kShop1 = kTrained + "click KonecProkachka\n";
// KonecShop1 is clicked once for each hero: the first click, here, passes the shop to the second
// hero, and the one that ends kBattle starts the battle.
const std::string kShop2 = kShop1 + "click Art6\nclick Art2\nclick KonecShop1\n";
const std::string kBattle = kShop2 + "click Art15\nclick Art17\nclick KonecShop1\n";

// A null prelude means the click is made on a fresh target, with no script run first. Otherwise it
// points at one of the constants above, which outlive every benchmark.
struct Case {
    const char* name;
    const std::string* prelude;
    Ctl control;
};

// The part after a slash tells apart clicks whose cost depends on the situation: KonecShop1 is
// listed twice, from kShop1 and from kShop2.
const Case kCases[] = {
    {"NewgameClick", nullptr, Ctl::Newgame},
    {"Button3Click", nullptr, Ctl::Button3},
    {"Button4Click", nullptr, Ctl::Button4},
    {"Button2Click", nullptr, Ctl::Button2},
    {"DalseClick", &kTutorial, Ctl::Dalse},
    {"NazadClick", &kTutorialPage1, Ctl::Nazad},
    {"Button5Click", &kVersions, Ctl::Button5},
    {"StaticText1Click", &kVersions, Ctl::StaticText1},
    {"StaticText2Click", &kVersions, Ctl::StaticText2},
    {"Button1Click", nullptr, Ctl::Button1},
    {"gold200Click", &kToGold, Ctl::gold200},
    {"gold300Click", &kToGold, Ctl::gold300},
    {"gold500Click", &kToGold, Ctl::gold500},
    {"SavenamesClick", &kToNames, Ctl::Savenames},
    {"SaveclasesClick", &kToClasses, Ctl::Saveclases},
    {"SilaProkachka1Click", &kToTraining, Ctl::SilaProkachka1},
    {"KoncProkachka1Click", &kToTraining, Ctl::KoncProkachka1},
    {"LovkProkachka1Click", &kToTraining, Ctl::LovkProkachka1},
    {"SilaProkachka2Click", &kToTraining, Ctl::SilaProkachka2},
    {"KoncProkachka2Click", &kToTraining, Ctl::KoncProkachka2},
    {"LovkProkachka2Click", &kToTraining, Ctl::LovkProkachka2},
    {"KonecProkachkaClick", &kTrained, Ctl::KonecProkachka},
    {"Art3Click", &kShop1, Ctl::Art3},
    {"Art11Click", &kShop1, Ctl::Art11},
    {"KonecShop1Click/pass", &kShop1, Ctl::KonecShop1},
    {"KonecShop1Click/StartBattle", &kShop2, Ctl::KonecShop1},
    {"GolovaClick", &kBattle, Ctl::Golova},
    {"GrudClick", &kBattle, Ctl::Grud},
    {"ZivotClick", &kBattle, Ctl::Zivot},
    {"RukiClick", &kBattle, Ctl::Ruki},
    {"NogiClick", &kBattle, Ctl::Nogi},
    {"A7Click", &kBattle, Ctl::A7},
    {"A8Click/passive", &kBattle, Ctl::A8},
    {"A1Click", &kBattle, Ctl::A1},
    {"A2Click", &kBattle, Ctl::A2},
    {"A3Click/empty", &kBattle, Ctl::A3},
    {"B7Click/outOfTurn", &kBattle, Ctl::B7},
    {"B1Click/outOfTurn", &kBattle, Ctl::B1},
};

// The game where the control is clicked, and the window drawn from it; copied afresh for every
// click.
struct Scene {
    GameState s;
    NetView net;  // no game with another machine
    MemoryWindow w;
    Presenter p;
};

// Plays the prelude on a new in-memory target and copies the result out, since the target ends
// with this function. A script that fails throws its error text, so no click is timed from a
// screen that was never reached.
Scene prepare(const std::string* prelude) {
    MemoryTarget t;
    if (prelude) {
        std::istringstream in(*prelude);
        std::ostringstream out, err;
        if (runScript(in, out, err, t) != 0)
            throw std::runtime_error(err.str());
    }
    Scene scene{t.session.state(), t.session.netView(), t.window, Presenter()};
    scene.p.present(scene.s, scene.net, scene.w);  // the presenter learns what the window shows
    return scene;
}

// The rules alone: the move carried out on the state.
void BM_Apply(benchmark::State& st, const Case& c) {
    const Scene start = prepare(c.prelude);
    // The result is dereferenced unchecked, so every control in kCases must be one whose click
    // makes a move.
    const Move m = *moveOfClick(c.control);
    ScriptedRolls rolls(1);
    // The optional lets emplace destroy the old copy and build the next while the clock is paused;
    // a state declared inside the loop would be destroyed in timed code.
    std::optional<GameState> s;
    for (auto _ : st) {
        st.PauseTiming();
        s.emplace(start.s);  // the copy, and the last one's clean-up, stay out of the timing
        st.ResumeTiming();
        apply(*s, m, rolls);
        benchmark::DoNotOptimize(s->hod);
    }
}

// The move and the window brought up to date after it.
void BM_ApplyAndPresent(benchmark::State& st, const Case& c) {
    const Scene start = prepare(c.prelude);
    const Move m = *moveOfClick(c.control);
    ScriptedRolls rolls(1);
    std::optional<Scene> scene;
    for (auto _ : st) {
        st.PauseTiming();
        // State, window and presenter are replaced together, so what the presenter remembers still
        // matches the window it updates.
        scene.emplace(start);
        st.ResumeTiming();
        apply(scene->s, m, rolls);
        scene->p.present(scene->s, scene->net, scene->w);
        benchmark::DoNotOptimize(scene->s.hod);
    }
}

// Registration happens while this constant is initialised, before main. Each case gives two
// benchmarks, such as apply/GrudClick and apply+present/GrudClick, and the difference between them
// is roughly the cost of updating the window.
const bool kRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("apply/") + c.name).c_str(), BM_Apply, c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("apply+present/") + c.name).c_str(),
                                     BM_ApplyAndPresent, c)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace dolmir

BENCHMARK_MAIN();
