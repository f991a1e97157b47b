// main.cpp: dolmir-arena: plays games between two players and prints their win rates with 95%
// confidence intervals, per pair of classes and overall, and how many games a second, whole and
// with the set-ups taken out.
//   dolmir-arena [--a PLAYER] [--b PLAYER] [--gold 200|300|500] [--classes all|A,B]
//                [--games N] [--seed S] [--threads T] [--sides alternate|a1|a2]
//                [--max-acts N] [--builds own|sensible] [--heatmap FILE]
//   (--builds sensible builds both heroes as the greedy player does: the battle alone counts)
//   dolmir-arena --search-builds GAMES [--gold G] [--classes all|C,C] [--seed S] [--threads T]
//     searches the strongest build of each class (or of class C) at the gold, weighing each
//     build by GAMES games against each class's sensible build, and prints the table rows;
//     --search-each yes also against each class alone, and --search-against strongest against
//     the strongest builds instead (the rows of the builds that answer them).
// Players: novice, fighter, master (the computer's levels), random, greedy, expert.
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "arena.h"
#include "build_search.h"
#include "computer/duel_setup.h"
#include "game/classes.h"
#include "heatmap.h"

namespace {

using namespace dolmir;

[[noreturn]] void usage(const std::string& why) {
    std::cerr << "dolmir-arena: " << why
              << "\nusage: dolmir-arena [--a PLAYER] [--b PLAYER] [--gold 200|300|500]"
                 " [--classes all|A,B] [--games N] [--seed S] [--threads T]"
                 " [--sides alternate|a1|a2] [--max-acts N] [--builds own|sensible]"
                 " [--heatmap FILE]\n"
                 "players: novice, fighter, master, random, greedy, expert; classes 1..7\n";
    std::exit(2);
}

long number(const std::string& text, long low, long high) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high)
        usage("not a number from " + std::to_string(low) + " to " + std::to_string(high) + ": '" +
              text + "'");
    return v;
}

Player player(const std::string& name) {
    if (const auto p = playerByName(name))
        return *p;
    usage("no player '" + name + "'");
}

std::string percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5.1f%%", v * 100);
    return buf;
}

std::string rateLine(const GameResult& g) {
    const double n = g.aWins + g.draws + g.bWins;
    const Interval i = wilson(g.aWins, n);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%7.0f %7d %6d %7d   %s [%s, %s]   score %s", n, g.aWins,
                  g.draws, g.bWins, percent(g.aWins / n).c_str(), percent(i.low).c_str(),
                  percent(i.high).c_str(), percent((g.aWins + 0.5 * g.draws) / n).c_str());
    return buf;
}

// A bar on the terminal only; a pipe or a file gets the results alone.
void showProgress(long done, long total) {
    static const bool terminal = isatty(STDERR_FILENO) != 0;
    if (!terminal)
        return;
    const int width = 40;
    const int filled = static_cast<int>(width * done / std::max(1L, total));
    std::fprintf(stderr, "\r[%s%s] %ld/%ld", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), ' ').c_str(), done, total);
    if (done >= total)
        std::fprintf(stderr, "\r%*s\r", width + 30, "");
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    Match m;
    m.classes = allClassPairs();
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string heatmap;
    int searchGames = 0;
    bool showBuilds = false;
    bool searchEach = false;
    bool againstStrongest = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            usage("'" + arg + "' needs a value");
        const std::string value = argv[++i];
        if (arg == "--a") {
            m.a = player(value);
        } else if (arg == "--b") {
            m.b = player(value);
        } else if (arg == "--gold") {
            m.gold = static_cast<int>(number(value, 1, 100000));
        } else if (arg == "--classes") {
            if (value != "all") {
                const size_t comma = value.find(',');
                if (comma == std::string::npos)
                    usage("--classes takes all or A,B");
                m.classes = {{static_cast<int>(number(value.substr(0, comma), 1, 7)),
                              static_cast<int>(number(value.substr(comma + 1), 1, 7))}};
            }
        } else if (arg == "--games") {
            m.games = number(value, 1, 1'000'000'000);
        } else if (arg == "--seed") {
            m.seed = static_cast<std::uint64_t>(number(value, 0, 1'000'000'000'000));
        } else if (arg == "--threads") {
            threads = static_cast<int>(number(value, 1, 256));
        } else if (arg == "--sides") {
            if (value == "alternate") {
                m.sides = Sides::Alternate;
            } else if (value == "a1") {
                m.sides = Sides::AHeroOne;
            } else if (value == "a2") {
                m.sides = Sides::AHeroTwo;
            } else {
                usage("--sides takes alternate, a1 or a2");
            }
        } else if (arg == "--max-acts") {
            m.maxActs = static_cast<int>(number(value, 1, 100'000'000));
        } else if (arg == "--builds") {
            if (value != "own" && value != "sensible")
                usage("--builds takes own or sensible");
            m.sensibleBuilds = value == "sensible";
        } else if (arg == "--heatmap") {
            heatmap = value;
        } else if (arg == "--search-each") {
            searchEach = value == "yes";
        } else if (arg == "--search-against") {
            if (value != "sensible" && value != "strongest")
                usage("--search-against takes sensible or strongest");
            againstStrongest = value == "strongest";
        } else if (arg == "--show-builds") {
            showBuilds = value == "yes";
        } else if (arg == "--search-builds") {
            searchGames = static_cast<int>(number(value, 2, 100000));
        } else {
            usage("unknown option '" + arg + "'");
        }
    }

    if (showBuilds) {
        // The build each player makes for each class, in the first game of its pair.
        for (Player p : {m.a, m.b}) {
            for (int clas = 1; clas <= 7; ++clas) {
                GameState s = quietStart();
                ThinkRolls rolls(m.seed);
                setUpGame(s, m.gold, clas, clas, Builder{p, {}}, Builder{p, {}}, m.seed, rolls);
                const chel& h = s.p1;
                const Split split = trainedSoFar(h);
                std::printf("%-8s class %d gold %d: split %d/%d/%d, artifacts",
                            std::string(playerName(p)).c_str(), clas, m.gold, split.sila,
                            split.konc, split.lovk);
                for (int i = 0; i < h.artCount; ++i)
                    std::printf(" %d", h.Art[static_cast<size_t>(i)]);
                std::printf("; HP %d HPreg %d MP %d Mpreg %d Atak %d Bron %d Toch %d Uclon %d\n",
                            h.HP, h.HPreg, h.MP, h.Mpreg, h.Atak, h.Bron, h.Toch, h.Uclon);
            }
        }
        return 0;
    }
    if (searchGames > 0) {
        std::vector<int> classes;
        for (const auto& [a, b] : m.classes) {
            if (std::find(classes.begin(), classes.end(), a) == classes.end())
                classes.push_back(a);
        }
        for (int clas : classes) {
            for (int opponent = 0; opponent <= (searchEach ? 7 : 0); ++opponent) {
                SearchOptions o;
                o.gold = m.gold;
                o.clas = clas;
                o.opponent = opponent;
                o.againstStrongest = againstStrongest;
                o.gamesPerOpponent = opponent == 0 ? searchGames : 7 * searchGames;
                o.seed = m.seed;
                o.threads = threads;
                const std::vector<ScoredBuild> found = searchBuilds(o);
                const size_t keep = opponent == 0 ? 6 : 2;
                for (size_t i = 0; i < found.size() && i < keep; ++i) {
                    const Build& b = found[i].build;
                    std::printf("    {%d, %d, %d, {{%d, %d, %d}, {", clas, m.gold, opponent,
                                b.split.sila, b.split.konc, b.split.lovk);
                    for (size_t k = 0; k < b.arts.size(); ++k)
                        std::printf("%s%d", k ? ", " : "", b.arts[k]);
                    std::printf("}}%s},  // %.3f\n", againstStrongest ? ", true" : "",
                                found[i].score);
                }
                std::fflush(stdout);
            }
        }
        return 0;
    }

    const MatchResult r = runMatch(m, threads, [&m](long done) { showProgress(done, m.games); });

    const char* sides = m.sides == Sides::Alternate  ? "A and B take turns as hero 1"
                        : m.sides == Sides::AHeroOne ? "A is hero 1"
                                                     : "A is hero 2";
    std::cout << "A " << playerName(m.a) << " against B " << playerName(m.b) << ", gold " << m.gold
              << ", " << m.games << " games, seed " << m.seed << ", " << sides
              << (m.sensibleBuilds ? ", both with the sensible build" : "")
              << "; a battle of more than " << m.maxActs << " actions is a draw\n";
    std::cout << "class A / class B                          games  A wins  draws  B wins   "
                 "A win rate [95% interval]   score\n";
    if (r.pairs.size() > 1) {
        for (const PairResult& pr : r.pairs) {
            if (pr.games() == 0)
                continue;
            char head[96];
            std::snprintf(head, sizeof head, "%d / %d", pr.classA, pr.classB);
            std::cout << head << std::string(38 - std::string(head).size(), ' ')
                      << rateLine(pr.total) << "\n";
        }
    }
    std::cout << "overall" << std::string(31, ' ') << rateLine(r.overall.total) << "\n";
    const double battles = static_cast<double>(r.overall.games());
    // A game is its set-up and its battle; the figures per core are per second of CPU time. The
    // battles alone take what is left once the set-ups, timed apart, are taken out.
    const double setUp = setUpSeconds(m);
    std::printf(
        "%.0f games of one battle each in %.2f s on %d threads: %.0f battles a second, %.0f a "
        "second per core; %.1f actions a battle; the battles alone %.0f a second per core (a "
        "set-up takes %.2f us)\n",
        battles, r.seconds, threads, battles / std::max(1e-9, r.seconds),
        battles / std::max(1e-9, r.cpuSeconds),
        static_cast<double>(r.overall.total.acts) / std::max(1.0, battles),
        battles / std::max(1e-9, r.cpuSeconds - battles * setUp), setUp * 1e6);

    if (!heatmap.empty()) {
        // Painting needs fonts, and fonts need a GUI application, which needs no display.
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        QGuiApplication app(qtArgc, argv);
        const std::string title = std::string("A ") + std::string(playerName(m.a)) + " against B " +
                                  std::string(playerName(m.b)) + ", gold " +
                                  std::to_string(m.gold) + ", A's score by class";
        if (!drawHeatmap(r, title, heatmap)) {
            std::cerr << "dolmir-arena: cannot write '" << heatmap << "'\n";
            return 1;
        }
    }
    return 0;
}
