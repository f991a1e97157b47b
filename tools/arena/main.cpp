// main.cpp: dolmir-arena: games between two players, their win rates and speed, as usage.h says.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "arena.h"
#include "build_search.h"
#include "computer/duel_setup.h"
#include "exploit_line.h"
#include "mix_builds.h"
#include "game/classes.h"
#include "game/printed_text.h"
#include "heatmap.h"
#include "usage.h"

namespace {

using namespace dolmir;

// What the user typed, shown in a message: the control characters it may carry are printed
// rather than played on the terminal.
std::string quoted(const std::string& text) {
    return "'" + escapeForPrint(text) + "'";
}

// Ends the program with status 2. Being noreturn, it lets the parsers below finish on a call to it
// without returning a value.
[[noreturn]] void usage(const std::string& why) {
    std::cerr << "dolmir-arena: " << why << "\n" << kUsage;
    std::exit(2);
}

// The whole text must be a number: in "12x" strtol stops at the x, which is refused. Empty text
// needs its own test, as it also leaves `end` on the terminator. A number too big for a long comes
// back as the largest long and fails the range test, provided `high` is smaller.
long number(const std::string& text, long low, long high) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high)
        usage("not a number from " + std::to_string(low) + " to " + std::to_string(high) + ": " +
              quoted(text));
    return v;
}

// Takes only the amounts startingGolds lists, since a set-up with another would not get past the
// gold screen; the message names them all.
int gold(const std::string& text) {
    const std::vector<int> golds = startingGolds();
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || std::find(golds.begin(), golds.end(), v) == golds.end()) {
        std::string offered;
        for (int g : golds) {
            if (!offered.empty())
                offered += ", ";
            offered += std::to_string(g);
        }
        usage("no starting gold " + quoted(text) + ": the game offers " + offered);
    }
    return static_cast<int>(v);
}

// Anything but the two exact words ends the program, so a misspelt yes is not taken for a no.
bool yesOrNo(const std::string& option, const std::string& value) {
    if (value != "yes" && value != "no")
        usage(option + " takes yes or no, not " + quoted(value));
    return value == "yes";
}

Player player(const std::string& name) {
    if (const auto p = playerByName(name))
        return *p;
    usage("no player " + quoted(name));
}

// Narrower than player(): a name that --a or --b takes is still refused here unless it is one of
// these three levels.
Player level(const std::string& name) {
    for (const Player p : {Player::Novice, Player::Fighter, Player::Master}) {
        if (playerName(p) == name)
            return p;
    }
    usage("--exploit takes novice, fighter or master, not " + quoted(name));
}

// Set by Ctrl-C, read by the match's workers before each game.
std::atomic<bool> interrupted{false};
// A handler can interrupt a thread at any point; an atomic built on a lock might then wait for a
// lock that the interrupted thread holds.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void onInterrupt(int) {
    // Relaxed order is enough, as the flag announces no other data.
    interrupted.store(true, std::memory_order_relaxed);
}

// The first Ctrl-C stops the match; the handler goes with it, so a second one ends the program
// at once. A job started in the background with Ctrl-C ignored keeps ignoring it.
void stopMatchOnInterrupt() {
    struct sigaction old {};
    // Called with no new action, sigaction only reports the present one. If it cannot be read or
    // is to ignore, nothing is changed.
    if (sigaction(SIGINT, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
        return;
    struct sigaction stop {};
    stop.sa_handler = onInterrupt;
    sigemptyset(&stop.sa_mask);
    // SA_RESETHAND puts the default action back as the handler is entered. SA_RESTART resumes
    // system calls the signal cut short, where they can be, rather than failing them.
    stop.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &stop, nullptr);
}

// The figures are all the arena makes: standard output that did not take them all (a full disc,
// a closed descriptor) ends with a failure, not a quiet success.
int finish(int status) {
    // Cleared first, so that a reason printed below comes from the flushing or closing here and
    // not from an earlier, unrelated call.
    errno = 0;
    std::cout.flush();
    // The figures go out through both std::cout and printf, so both are checked. ferror also
    // remembers a write that failed earlier, when this flush has nothing left to send.
    bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    // Some write errors are reported only on closing. Nothing can be printed to standard output
    // after this, so finish must be the last step before main returns.
    if (close(STDOUT_FILENO) != 0)
        written = false;
    if (written)
        return status;
    // A write that failed while the buffer filled, long before, leaves no reason behind.
    std::cerr << "dolmir-arena: cannot write the results"
              << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
    return 1;
}


// A match stopped before its first game has no rates to show.
std::string rateLine(const GameResult& g) {
    const int n = g.aWins + g.draws + g.bWins;
    char buf[160];
    // `at` is the length written so far, where the rates are appended. The widths match the column
    // heads in printFigures.
    int at = std::snprintf(buf, sizeof buf, "%7d %7d %6d %7d", n, g.aWins, g.draws, g.bWins);
    if (n > 0) {
        // The interval covers wins alone, while the score adds half the draws: 50 wins, 20 draws
        // and 30 losses give a win rate of 50% and a score of 60%.
        const Interval i = wilson(g.aWins, n);
        std::snprintf(buf + at, sizeof buf - static_cast<size_t>(at), "   %s [%s, %s]   score %s",
                      percent(g.aWins / double(n), 5).c_str(), percent(i.low, 5).c_str(),
                      percent(i.high, 5).c_str(),
                      percent((g.aWins + 0.5 * g.draws) / n, 5).c_str());
    }
    return buf;
}

// A bar on the terminal only; a pipe or a file gets the results alone.
const bool progressShown = isatty(STDERR_FILENO) != 0;
constexpr int kBarWidth = 40;

void showProgress(long done, long total) {
    if (!progressShown)
        return;
    // Integer division rounds down, so the bar is full only when all games are done: 250 of 1000
    // fills 10 of the 40 places.
    const int filled = static_cast<int>(kBarWidth * done / std::max(1L, total));
    // The carriage return goes back to the start of the line, so each call draws over the last.
    std::fprintf(stderr, "\r[%s%s] %ld/%ld", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarWidth - filled), ' ').c_str(), done, total);
    std::fflush(stderr);
}

// Overwrites the line with 70 spaces and returns to its start. A longer progress line would leave
// its tail behind, so one that grows needs a wider wipe.
void clearProgress() {
    if (progressShown)
        std::fprintf(stderr, "\r%*s\r", kBarWidth + 30, "");
}

void printFigures(const Match& m, const MatchResult& r, int threads) {
    const char* sides = m.sides == Sides::Alternate  ? "A and B take turns as hero 1"
                        : m.sides == Sides::AHeroOne ? "A is hero 1"
                                                     : "A is hero 2";
    const long played = r.overall.games();
    std::cout << "A " << playerName(m.a) << " against B " << playerName(m.b) << ", gold " << m.gold
              << ", ";
    // A match stopped early shows both numbers, such as "300 of 1000 games".
    if (played < m.games)
        std::cout << played << " of ";
    std::cout << m.games << " games, seed " << m.seed << ", " << sides
              << (m.sensibleBuilds ? ", both with the sensible build" : "")
              << "; a battle of more than " << m.maxActs << " actions is a draw\n";
    std::cout << "class A / class B                          games  A wins  draws  B wins   "
                 "A win rate [95% interval]   score\n";
    // With a single pair the overall line would only repeat its figures.
    if (r.pairs.size() > 1) {
        for (const PairResult& pr : r.pairs) {
            if (pr.games() == 0)
                continue;
            char head[96];
            std::snprintf(head, sizeof head, "%d / %d", pr.classA, pr.classB);
            // Pads to 38 characters: "7 / 7" takes 33 spaces, and "overall" below takes 31, so the
            // figures line up.
            std::cout << head << std::string(38 - std::string(head).size(), ' ')
                      << rateLine(pr.total) << "\n";
        }
    }
    std::cout << "overall" << std::string(31, ' ') << rateLine(r.overall.total) << "\n";
    const double battles = static_cast<double>(played);
    // A game is its set-up and its battle; the figures per core are per second of CPU time. The
    // battles alone take what is left once the set-ups, timed apart, are taken out.
    const double setUp = setUpSeconds(m);
    // Say 100000 battles took 10 s of CPU time at 20 us a set-up: 10000 a second per core, and
    // 12500 for the battles alone, as 2 s go to set-ups. The floors on the divisors avoid a
    // division by zero, or by a negative time when the set-up estimate exceeds the time measured.
    // std::cout and stdout are synchronised by default, so this line follows the table.
    std::printf(
        "%.0f games of one battle each in %.2f s on %d threads: %.0f battles a second, %.0f a "
        "second per core; %.1f actions a battle; the battles alone %.0f a second per core (a "
        "set-up takes %.2f us)\n",
        battles, r.seconds, threads, battles / std::max(1e-9, r.seconds),
        battles / std::max(1e-9, r.cpuSeconds),
        static_cast<double>(r.overall.total.acts) / std::max(1.0, battles),
        battles / std::max(1e-9, r.cpuSeconds - battles * setUp), setUp * 1e6);
}

void showBuilds(const Match& m) {
    // The build each player makes for each class, in the first game of its pair.
    for (Player p : {m.a, m.b}) {
        for (int clas = 1; clas <= kClassCount; ++clas) {
            // A new state and new rolls for each class keep every line independent of those
            // printed before it.
            RulesState s;
            ThinkRolls rolls(m.seed);
            std::array<Split, 2> trained;
            // Both heroes get the same player and class, and only hero one's build is printed. The
            // split is collected through `trained`, as the hero's record shows characteristics
            // rather than the points put in them.
            setUpGame(s, m.gold, clas, clas, Builder{p, {}}, Builder{p, {}}, m.seed, rolls,
                      &trained);
            const chel& h = s.p1;
            const Split& split = trained[0];
            // A level chooses its own class: the one it took is shown, its list's beside it.
            std::printf("%-8s class %d", std::string(playerName(p)).c_str(), h.Clas);
            if (h.Clas != clas)
                std::printf(" (its list %d)", clas);
            std::printf(" gold %d: split %d/%d/%d, artifacts", m.gold, split.Sila, split.Konc,
                        split.Lovk);
            for (int i = 0; i < h.artCount; ++i) std::printf(" %d", h.Art[static_cast<size_t>(i)]);
            std::printf("; HP %d HPreg %d MP %d Mpreg %d Atak %d Bron %d Toch %d Uclon %d\n", h.HP,
                        h.HPreg, h.MP, h.Mpreg, h.Atak, h.Bron, h.Toch, h.Uclon);
        }
    }
}

// Prints the rows class by class as they are found; stops once standard output fails, as there
// is no use searching on for rows nobody will read.
void printSearchedBuilds(const Match& m, int searchGames, bool searchEach, bool againstStrongest,
                         int threads) {
    // Only A's classes are searched, each once, in the order they first appear: --classes 3,5
    // searches class 3, and all 49 pairs come down to seven searches.
    std::vector<int> classes;
    for (const auto& [a, b] : m.classes) {
        if (std::find(classes.begin(), classes.end(), a) == classes.end())
            classes.push_back(a);
    }
    for (int clas : classes) {
        // Opponent 0, meaning all classes together, comes first; the single classes follow only
        // when asked for.
        for (int opponent = 0; opponent <= (searchEach ? kClassCount : 0); ++opponent) {
            SearchOptions o;
            o.gold = m.gold;
            o.clas = clas;
            o.opponent = opponent;
            o.againstStrongest = againstStrongest;
            // A search against one class plays as many games for a build as one against all: with
            // 10 games and seven classes, 70 either way.
            o.gamesPerOpponent = opponent == 0 ? searchGames : kClassCount * searchGames;
            o.seed = m.seed;
            o.threads = threads;
            const std::vector<ScoredBuild> found = dolmir::searchBuilds(o);
            // The list is sorted best first, so this keeps the top six for the general search and
            // the top two for a single opponent.
            const size_t keep = opponent == 0 ? 6 : 2;
            for (size_t i = 0; i < found.size() && i < keep; ++i) {
                const Build& b = found[i].build;
                // Each row has the form of a C++ braced initialiser, with the score in a comment
                // at its end.
                std::printf("    {%d, %d, %d, {{%d, %d, %d}, {", clas, m.gold, opponent,
                            b.split.Sila, b.split.Konc, b.split.Lovk);
                for (size_t k = 0; k < b.arts.size(); ++k)
                    std::printf("%s%d", k ? ", " : "", b.arts[k]);
                std::printf("}}%s},  // %.3f\n", againstStrongest ? ", true" : "", found[i].score);
            }
            // Flushed after each search, so finished rows survive if the program is ended during
            // the next one.
            if (std::fflush(stdout) != 0)
                return;
        }
    }
}

void showExploitProgress(int seat, const ExploitProgress& p) {
    if (!progressShown)
        return;
    // While searching there is a bare count; once there are games to confirm, the total is known
    // and a bar can be drawn.
    if (p.confirming == 0) {
        std::fprintf(stderr, "\rseat %d: %ld games searched", seat, p.searched);
    } else {
        // Shorter than the match's bar, to leave room for the seat within what is wiped.
        constexpr int kWidth = kBarWidth / 2;
        const int filled = static_cast<int>(kWidth * p.confirmed / std::max(1L, p.confirming));
        std::fprintf(stderr, "\rseat %d: confirming [%s%s] %ld/%ld", seat,
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), ' ').c_str(), p.confirmed,
                     p.confirming);
    }
    std::fflush(stderr);
}

// Searches each seat asked for in turn and prints its line as soon as it is found; a Ctrl-C ends
// the search under way with what it found, and starts no other.
void printExploits(ExploitOptions o, const std::vector<int>& seats, bool rows) {
    // The options are this function's own copy, so setting the seat does not reach the caller.
    for (int seat : seats) {
        o.seat = seat;
        const ExploitResult r = findBestResponse(
            o, [seat](const ExploitProgress& p) { showExploitProgress(seat, p); }, &interrupted);
        // Wiped before the result is printed, or on a terminal the result would start over the
        // remains of the progress line.
        clearProgress();
        std::cout << exploitLine(o, r) << std::endl;
        if (rows)
            std::cout << exploitRows(o, r);
        // Tested after printing, so that a search cut short still shows its result before the
        // remaining seats are skipped.
        if (interrupted.load())
            return;
    }
}

}  // namespace

// All options are read and checked before any work starts. Then one mode runs, the first asked for
// in this order: --exploit, --mix-builds, --show-builds, --search-builds, and otherwise the match
// itself. The returns after the options are read go through finish, except the one for a heat map
// that cannot be written, which comes before any figures.
int main(int argc, char* argv[]) {
    // Closed, its number would go to the next file opened (the heat map, one of Qt's own) and
    // the figures with it.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::cerr << "dolmir-arena: standard output is not open\n";
        return 1;
    }
    Match m;
    m.classes = allClassPairs();
    // hardware_concurrency may return 0 when the number is unknown; one thread is then used.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string heatmap;
    int searchGames = 0;
    bool showBuildsOnly = false;
    bool searchEach = false;
    bool againstStrongest = false;
    std::optional<Player> exploited;
    std::vector<int> seats = {1, 2};
    long mixGames = 0;
    bool exploitRowsToo = false;
    std::vector<std::string_view> given;
    using Set = std::function<void(const std::string&)>;
    // Each option has one setter that takes its value as text and writes to the locals above. When
    // an option is repeated, the last value stands.
    const std::map<std::string_view, Set> options = {
        {"--a", [&](const std::string& v) { m.a = player(v); }},
        {"--b", [&](const std::string& v) { m.b = player(v); }},
        {"--gold", [&](const std::string& v) { m.gold = gold(v); }},
        {"--classes",
         [&](const std::string& v) {
             if (v == "all") {
                 m.classes = allClassPairs();
                 return;
             }
             // Split at the first comma, with each half checked by number(): "3,5,6" leaves "5,6"
             // for B and is refused.
             const size_t comma = v.find(',');
             if (comma == std::string::npos)
                 usage("--classes takes all or A,B, not " + quoted(v));
             m.classes = {{static_cast<int>(number(v.substr(0, comma), 1, kClassCount)),
                           static_cast<int>(number(v.substr(comma + 1), 1, kClassCount))}};
         }},
        {"--games", [&](const std::string& v) { m.games = number(v, 1, 1'000'000'000); }},
        {"--seed",
         [&](const std::string& v) {
             // The range starts at 0, so the cast to unsigned cannot change the value.
             m.seed = static_cast<std::uint64_t>(number(v, 0, 1'000'000'000'000));
         }},
        {"--threads", [&](const std::string& v) { threads = static_cast<int>(number(v, 1, 256)); }},
        {"--sides",
         [&](const std::string& v) {
             if (v == "alternate") {
                 m.sides = Sides::Alternate;
             } else if (v == "a1") {
                 m.sides = Sides::AHeroOne;
             } else if (v == "a2") {
                 m.sides = Sides::AHeroTwo;
             } else {
                 usage("--sides takes alternate, a1 or a2, not " + quoted(v));
             }
         }},
        {"--max-acts",
         [&](const std::string& v) { m.maxActs = static_cast<int>(number(v, 1, 100'000'000)); }},
        {"--builds",
         [&](const std::string& v) {
             // Checked before the comparison below, which would otherwise take a misspelt word for
             // "own".
             if (v != "own" && v != "sensible")
                 usage("--builds takes own or sensible, not " + quoted(v));
             m.sensibleBuilds = v == "sensible";
         }},
        {"--heatmap", [&](const std::string& v) { heatmap = v; }},
        {"--search-builds",
         [&](const std::string& v) { searchGames = static_cast<int>(number(v, 2, 100000)); }},
        {"--search-each", [&](const std::string& v) { searchEach = yesOrNo("--search-each", v); }},
        {"--search-against",
         [&](const std::string& v) {
             if (v != "sensible" && v != "strongest")
                 usage("--search-against takes sensible or strongest, not " + quoted(v));
             againstStrongest = v == "strongest";
         }},
        {"--show-builds",
         [&](const std::string& v) { showBuildsOnly = yesOrNo("--show-builds", v); }},
        {"--exploit", [&](const std::string& v) { exploited = level(v); }},
        {"--seat", [&](const std::string& v) { seats = {static_cast<int>(number(v, 1, 2))}; }},
        {"--exploit-rows",
         [&](const std::string& v) { exploitRowsToo = yesOrNo("--exploit-rows", v); }},
        {"--mix-builds", [&](const std::string& v) { mixGames = number(v, 1, 100'000); }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Answered as soon as it is reached, so options after it are not checked, while a mistake
        // before it is reported first.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << kAbout;
            return finish(0);
        }
        const auto option = options.find(arg);
        if (option == options.end())
            usage("unknown option " + quoted(arg));
        if (i + 1 >= argc)
            usage(quoted(arg) + " needs a value");
        // Moves past the value, so it is not read as an option itself: "--heatmap --help" names a
        // file called --help.
        option->second(argv[++i]);
        // The map's key is kept rather than `arg`, because the list holds views and `arg` is gone
        // at the end of this pass.
        given.push_back(option->first);
    }

    // The search sets up its own games: an option of the match's would be quietly ignored.
    const std::string_view withExploit[] = {"--exploit",  "--gold",        "--seat",
                                            "--games",    "--seed",        "--threads",
                                            "--max-acts", "--exploit-rows"};
    // Checked once all options are read, so their order on the command line does not matter.
    for (std::string_view option : given) {
        const bool goesWith = std::find(std::begin(withExploit), std::end(withExploit), option) !=
                              std::end(withExploit);
        if (exploited && !goesWith)
            usage(std::string(option) + " does not go with --exploit");
        if (!exploited && option == "--seat")
            usage("--seat goes with --exploit only");
    }
    if (exploited) {
        ExploitOptions o;
        o.level = *exploited;
        o.gold = m.gold;
        o.seed = m.seed;
        o.threads = threads;
        o.maxActs = m.maxActs;
        // Only a number the user typed is passed on; otherwise the default in ExploitOptions
        // stands, not the match's 1000.
        if (std::find(given.begin(), given.end(), "--games") != given.end())
            o.games = m.games;
        stopMatchOnInterrupt();
        printExploits(o, seats, exploitRowsToo);
        // 130 is the shell's convention for a program ended by Ctrl-C: 128 plus signal 2.
        return finish(interrupted.load() ? 130 : 0);
    }

    // The option takes no less than 1, so 0 means it was not given.
    if (mixGames > 0) {
        const std::string_view withMix[] = {"--mix-builds", "--gold", "--seed", "--threads",
                                            "--max-acts"};
        for (std::string_view option : given) {
            if (std::find(std::begin(withMix), std::end(withMix), option) == std::end(withMix))
                usage(std::string(option) + " does not go with --mix-builds");
        }
        MixSearch x;
        x.gold = m.gold;
        x.games = mixGames;
        x.threads = threads;
        x.seed = m.seed;
        x.maxActs = m.maxActs;
        // No handler is installed on this path, so Ctrl-C keeps the action it had when the program
        // started.
        mixBuilds(x, std::cout);
        return finish(0);
    }
    if (showBuildsOnly) {
        showBuilds(m);
        return finish(0);
    }
    // As with the mix, 0 means the search was not asked for.
    if (searchGames > 0) {
        printSearchedBuilds(m, searchGames, searchEach, againstStrongest, threads);
        return finish(0);
    }
    if (!heatmap.empty()) {
        // Tried before the match, so a bad path costs no playing time.
        if (const std::string fault = heatmapFileFault(heatmap); !fault.empty()) {
            std::cerr << "dolmir-arena: cannot write the heat map " << quoted(heatmap) << ": "
                      << fault << "\n";
            return 2;
        }
    }

    // Installed only now, so that Ctrl-C during the earlier steps ends the program in the usual
    // way.
    stopMatchOnInterrupt();
    // When interrupted, runMatch still returns the games it finished, so the figures and the heat
    // map below are made from those.
    const MatchResult r = runMatch(
        m, threads, [&m](long done) { showProgress(done, m.games); }, &interrupted);
    clearProgress();
    printFigures(m, r, threads);

    int status = interrupted.load() ? 130 : 0;
    if (!heatmap.empty()) {
        // Painting needs fonts, and fonts need a GUI application, which needs no display.
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt is given the program's name alone, so it does not try to read the arena's options.
        // QGuiApplication keeps a reference to this count, which must therefore outlive it.
        int qtArgc = 1;
        // Created after the platform is chosen above, as Qt reads that variable while starting,
        // and before any text is painted.
        QGuiApplication app(qtArgc, argv);
        const std::string title = std::string("A ") + std::string(playerName(m.a)) + " against B " +
                                  std::string(playerName(m.b)) + ", gold " +
                                  std::to_string(m.gold) + ", A's score by class";
        if (!drawHeatmap(r, title, heatmap)) {
            std::cerr << "dolmir-arena: cannot write the heat map " << quoted(heatmap) << "\n";
            // A picture that failed replaces the status of an interrupted match, and the figures
            // already printed still stand.
            status = 1;
        }
    }
    return finish(status);
}
