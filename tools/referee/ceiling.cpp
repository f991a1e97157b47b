// ceiling.cpp: the engine's work for each act done as a referee does it, with no referee: the
// ceiling the referees' acts a second are measured against.
#include "ceiling.h"

#include <thread>

#include "referee/log_pieces.h"
#include "referee/match_log.h"
#include "referee/nats_handle.h"
#include "referee/subjects.h"
#include "referee/system_rolls.h"

namespace dolmir {

namespace {

// A match of its own: a new code whose log has its opening, as the lobby makes one.
void open(jsCtx* js, LoadMatch& m, const std::string& players) {
    m = LoadMatch();
    m.code = drawCode();
    m.players[0] = players + "a" + m.code;
    m.players[1] = players + "b" + m.code;
    check(appendToLog(js, m.code, kLogOpening, 0, m.last) == Appended::Done ? NATS_OK : NATS_ERR,
          "a match's opening");
    m.game.play(kLogOpening);
}

// Appends `message` after `m.last` as a referee does: the conditional append under an id of
// its own, its read back, and the message sent to both seats. The sequence it took; 0 when
// another message came first.
std::uint64_t append(natsConnection* nc, jsCtx* js, const LoadMatch& m, const std::string& message,
                     const std::string& id) {
    std::uint64_t seq = 0;
    if (appendToLog(js, m.code, message, m.last, seq, id) == Appended::Stale)
        return 0;
    if (firstAppendedAfter(js, m.code, m.last, seq).id != id)
        return 0;
    const std::string text = framePieces({{seq, m.last, message}});
    for (const std::string& player : m.players)
        natsConnection_Publish(nc, toSubject(player, m.code).c_str(), text.data(),
                               static_cast<int>(text.size()));
    return seq;
}

// Acts of the shares given, in turn, until `end`.
void work(std::vector<Load*> given, natsConnection* nc, const std::string& players, int thread,
          LoadClock::time_point end) {
    jsCtx* raw = nullptr;
    check(natsConnection_JetStream(&raw, nc, nullptr), "jetstream");
    NatsPtr<jsCtx> js(raw);
    SystemRolls rolls;
    long appends = 0;
    size_t cursor = static_cast<size_t>(thread);
    for (size_t turn = 0; LoadClock::now() < end; ++turn) {
        Load& load = *given[turn % given.size()];
        LoadMatch* m = nullptr;
        Move mv;
        {
            std::lock_guard lock(load.mutex);
            const auto now = LoadClock::now();
            for (size_t tried = 0; tried < load.matches.size() && !m; ++tried) {
                LoadMatch& candidate = load.matches[cursor++ % load.matches.size()];
                if (!candidate.waiting && (candidate.done || now >= candidate.due))
                    m = &candidate;
            }
            if (m) {
                m->waiting = true;
                m->sent = now;
                if (!m->done)
                    mv = load.choose(*m);
            }
        }
        if (!m) {
            if (turn % given.size() == given.size() - 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (m->done) {
            // Made anew outside the lock, and put in place once its log has its opening.
            LoadMatch fresh;
            open(js.get(), fresh, players);
            std::lock_guard lock(load.mutex);
            fresh.due = load.nextDue();
            *m = std::move(fresh);
            ++load.made;
            continue;
        }
        MatchGame next = m->game;
        const std::string message = next.carryOut(mv, rolls);
        const std::string id =
            "c" + players + "." + std::to_string(thread) + "." + std::to_string(++appends);
        const std::uint64_t seq = append(nc, js.get(), *m, message, id);
        std::lock_guard lock(load.mutex);
        m->waiting = false;
        if (seq)
            load.answered(*m, seq, message, LoadClock::now());
        else
            ++load.refused;
        m->due = load.nextDue();
    }
}

}  // namespace

void runCeiling(std::vector<std::unique_ptr<Load>>& shares, const ServerAddress& where, int threads,
                int replicas, std::chrono::seconds length, const std::string& run) {
    std::vector<NatsPtr<natsConnection>> connections;
    for (int i = 0; i < (threads + 63) / 64; ++i)
        connections.push_back(connectTo(where, "ceiling " + std::to_string(i)));
    {
        jsCtx* raw = nullptr;
        check(natsConnection_JetStream(&raw, connections[0].get(), nullptr), "jetstream");
        NatsPtr<jsCtx> js(raw);
        // The streams as a referee makes them.
        ensureStoreOnceReady(raw, replicas);
        for (auto& share : shares)
            for (LoadMatch& m : share->matches) open(raw, m, "c" + run);
    }
    const auto start = LoadClock::now();
    for (auto& share : shares) {
        share->start = start;
        for (LoadMatch& m : share->matches) m.due = share->nextDue();
    }
    // Each share has a thread or more of its own; fewer threads than shares take a few each.
    const auto end = start + length;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        std::vector<Load*> given;
        for (size_t i = static_cast<size_t>(t) % shares.size(); i < shares.size();
             i += static_cast<size_t>(threads))
            given.push_back(shares[i].get());
        workers.emplace_back(work, given, connections[static_cast<size_t>(t / 64)].get(), "c" + run,
                             t, end);
    }
    for (auto& w : workers) w.join();
}

}  // namespace dolmir
