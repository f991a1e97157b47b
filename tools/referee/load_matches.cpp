// load_matches.cpp: the pace of a load run's players, their acts, and the figures printed.
#include "load_matches.h"

#include <algorithm>

#include "computer/race.h"
#include "moves/apply.h"
#include "moves/seats.h"

namespace dolmir {

// Draws evenly from half to one and a half times `thinkMs`, so the mean pause is `thinkMs`: 500
// gives 250 to 750 ms from now. It advances `random`, which choose() shares, so the caller holds
// `mutex` once other threads are running.
LoadClock::time_point Load::nextDue() {
    std::uniform_int_distribution<int> d(thinkMs / 2, thinkMs * 3 / 2);
    return LoadClock::now() + std::chrono::milliseconds(d(random));
}

Move Load::choose(const LoadMatch& m) {
    const RulesState& s = m.game.state();
    if (s.screen == Screen::Battle)
        return raceBattleAct(s);
    std::vector<Move> moves;
    for (const Move& mv : legalMoves(s)) {
        if (travels(s, mv))
            moves.push_back(mv);
    }
    // With no move left to pick from, `moves.size() - 1` below would wrap round to a huge bound,
    // so a fixed act is returned first.
    if (moves.empty())
        return Move{Act::Name, Hero::one(), 0, "x"};
    return moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
}

// The caller holds `mutex` and has set `m.sent` when the act went out, as the latency is measured
// from it.
void Load::answered(LoadMatch& m, std::uint64_t seq, const std::string& message,
                    LoadClock::time_point now) {
    latencies.push_back(std::chrono::duration<double, std::milli>(now - m.sent).count());
    answeredAt.push_back(std::chrono::duration<float>(now - start).count());
    // The match's next act is sent against this sequence, so it has to move on with each message
    // played.
    m.last = seq;
    m.game.play(message);
    ++m.acts;
    // Tested before the bound, so a match that ends on its very last permitted act counts as
    // finished, not as stopped.
    if (m.game.over()) {
        m.done = true;
        ++finished;
    } else if (m.acts >= maxActs) {
        // Two healing heroes can fight for a long while: such a match stops here.
        m.done = true;
        ++bounded;
    }
}

std::vector<std::unique_ptr<Load>> shares(int matches, int thinkMs) {
    std::vector<std::unique_ptr<Load>> run;
    // 250 matches make shares of 100, 100 and 50, seeded 12345, 12445 and 12545; a count of zero
    // makes none.
    for (int first = 0; first < matches; first += 100) {
        auto& share = run.emplace_back(std::make_unique<Load>());
        share->matches.resize(static_cast<size_t>(std::min(100, matches - first)));
        share->thinkMs = thinkMs;
        share->random.seed(12345 + static_cast<unsigned>(first));
    }
    return run;
}

void report(const std::vector<std::unique_ptr<Load>>& run, double wall, std::chrono::seconds window,
            std::ostream& out) {
    std::vector<double> l;
    std::vector<float> answeredAt;
    size_t matches = 0;
    int refused = 0, finished = 0, bounded = 0, made = 0;
    for (const auto& share : run) {
        std::lock_guard lock(share->mutex);
        l.insert(l.end(), share->latencies.begin(), share->latencies.end());
        answeredAt.insert(answeredAt.end(), share->answeredAt.begin(), share->answeredAt.end());
        matches += share->matches.size();
        refused += share->refused;
        finished += share->finished;
        bounded += share->bounded;
        made += share->made;
    }
    const int maxActs = run.empty() ? 0 : run.front()->maxActs;
    std::sort(l.begin(), l.end());
    // The value at rank q of the sorted latencies: of 200, the median is index 100 and p99 index
    // 198. The clamp keeps q = 1 inside the list.
    const auto at = [&](double q) {
        return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<size_t>(q * l.size()))];
    };
    out << "matches " << matches << "  acts " << l.size() << " in " << wall << " s ("
        << l.size() / wall << " a second)  refused " << refused << "  ended " << finished
        << " and stopped at " << maxActs << " acts " << bounded << "  made anew " << made << "\n"
        << "act latency ms: median " << at(0.5) << "  p99 " << at(0.99) << "  max "
        << (l.empty() ? 0.0 : l.back()) << "\n";
    const double w = static_cast<double>(window.count());
    // Whole windows only: 150 s in windows of 60 s gives two, and acts answered from 120 s on are
    // left out of the counts below.
    const auto windows = static_cast<size_t>(wall / w);
    if (windows < 2)
        return;
    std::vector<size_t> counts(windows);
    for (float t : answeredAt) {
        const auto i = static_cast<size_t>(t / w);
        if (i < windows)
            ++counts[i];
    }
    out << "acts a second in each " << window.count() << " s:";
    for (size_t c : counts) out << " " << c / w;
    out << "\nlast against first: " << static_cast<double>(counts.back()) / counts.front() << "\n";
}

}  // namespace dolmir
