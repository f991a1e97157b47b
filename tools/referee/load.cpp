// load.cpp: dolmir-referee-load, N matches at once against running referees: each plays both
// seats, at a player's pace, and the figures are printed when all have ended or time is up.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "computer/race.h"
#include "moves/apply.h"
#include "referee/act_line.h"
#include "referee/lobby_clock.h"
#include "referee/match_game.h"
#include "referee/nats_handle.h"
#include "referee/subjects.h"

namespace dolmir {
namespace {

using Clock = std::chrono::steady_clock;

struct Match {
    std::string code;
    std::string players[2];
    MatchGame game;
    std::uint64_t last = 0;
    bool waiting = false;  // an act is out
    bool done = false;
    Clock::time_point due;
    Clock::time_point sent;
    Clock::time_point hereDue;  // when its players next say they are there
    int acts = 0;
};

struct Load {
    std::mutex mutex;
    std::vector<Match> matches;
    std::vector<double> latencies;  // ms
    int refused = 0;
    std::atomic<long> sentToSeats{0};
    std::atomic<long> hereSent{0};
    std::atomic<long> hereAnswered{0};
    int finished = 0;
    std::mt19937 random{12345};
    int thinkMs = 500;
    int maxActs = 600;
    Clock::time_point finishedAt;

    Clock::time_point nextDue() {
        std::uniform_int_distribution<int> d(thinkMs / 2, thinkMs * 3 / 2);
        return Clock::now() + std::chrono::milliseconds(d(random));
    }
    // A legal act of whichever seat's it is: at random, but in battle as the computer's race
    // plays it, so that battles end.
    Move choose(const Match& m) {
        const RulesState& s = m.game.state();
        if (s.screen == Screen::Battle)
            return raceBattleAct(s);
        std::vector<Move> moves;
        for (const Move& mv : legalMoves(s)) {
            if (travels(s, mv))
                moves.push_back(mv);
        }
        if (moves.empty())
            return Move{Act::Name, Hero::one(), 0, "x"};
        return moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
    }
};

// A referee answers only in the asking player's own inbox, so many players on one connection
// each ask there. A request names its deadline on the referee's clock, which the referee tells
// in its answer to one that names none: asked once to learn it, then again.
std::string ask(natsConnection* nc, const std::string& subject, const std::string& player,
                const std::string& body) {
    const std::string inbox = inboxPrefix(player) + ".ask";
    natsSubscription* raw = nullptr;
    check(natsConnection_SubscribeSync(&raw, nc, inbox.c_str()), "lobby inbox");
    NatsPtr<natsSubscription> sub(raw);
    std::string deadline;
    for (;;) {
        natsMsg* request = nullptr;
        check(natsMsg_Create(&request, subject.c_str(), inbox.c_str(), body.data(),
                             static_cast<int>(body.size())),
              "lobby");
        NatsPtr<natsMsg> asked(request);
        if (!deadline.empty())
            natsMsgHeader_Set(request, kDeadlineHeader, deadline.c_str());
        check(natsConnection_PublishMsg(nc, request), "lobby");
        natsMsg* reply = nullptr;
        check(natsSubscription_NextMsg(&reply, sub.get(), 10000), "lobby");
        NatsPtr<natsMsg> owned(reply);
        const char* told = nullptr;
        const auto clock =
            natsMsgHeader_Get(reply, kClockHeader, &told) == NATS_OK ? clockOf(told) : std::nullopt;
        if (dataOf(reply) != kClockRefusal || !deadline.empty() || !clock)
            return dataOf(reply);
        deadline = std::to_string(*clock + 10000);
    }
}

// The answers of a connection's matches, each to an inbox ending with the match's index.
void onReply(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    NatsPtr<natsMsg> owned(msg);
    Load& load = *static_cast<Load*>(closure);
    const std::string subject = natsMsg_GetSubject(msg);
    const size_t index = std::stoul(subject.substr(subject.rfind('.') + 1));
    const std::string answer = dataOf(msg);
    std::lock_guard lock(load.mutex);
    if (index >= load.matches.size())
        return;
    Match& m = load.matches[index];
    m.waiting = false;
    const auto now = Clock::now();
    if (answer.rfind("ok ", 0) == 0) {
        load.latencies.push_back(std::chrono::duration<double, std::milli>(now - m.sent).count());
        const size_t nl = answer.find('\n');
        m.last = std::stoull(answer.substr(3, nl - 3));
        m.game.play(answer.substr(nl + 1));
        ++m.acts;
        if (m.game.over()) {
            m.done = true;
            ++load.finished;
            load.finishedAt = now;
        }
    } else {
        ++load.refused;
    }
    if (m.acts >= load.maxActs)
        m.done = true;
    m.due = load.nextDue();
}

long rssKiB(int pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    }
    return -1;
}

int run(int argc, char** argv) {
    ServerAddress where;
    int n = 10, seconds = 60;
    std::vector<int> referees;
    Load load;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--server")
            where.urls.push_back(value);
        else if (arg == "--nkey-seed")
            where.nkeySeedFile = value;
        else if (arg == "--ca")
            where.caFile = value;
        else if (arg == "--matches")
            n = std::atoi(value.c_str());
        else if (arg == "--seconds")
            seconds = std::atoi(value.c_str());
        else if (arg == "--think-ms")
            load.thinkMs = std::max(2, std::atoi(value.c_str()));
        else if (arg == "--referee-pid")
            referees.push_back(std::atoi(value.c_str()));
        else {
            std::cerr << "usage: dolmir-referee-load --server URL... [--nkey-seed FILE] [--ca FILE]"
                         " [--matches N] [--seconds S] [--think-ms MS] [--referee-pid PID]...\n";
            return 2;
        }
    }
    if (where.urls.empty())
        where.urls.push_back("nats://127.0.0.1:4222");

    // A connection for every 100 matches, as players come from many machines.
    std::vector<NatsPtr<natsConnection>> connections;
    for (int i = 0; i < (n + 99) / 100; ++i)
        connections.push_back(connectTo(where, "load " + std::to_string(i)));
    load.matches.resize(static_cast<size_t>(n));
    const std::string run = std::to_string(std::random_device{}() % 100000);
    for (int i = 0; i < n; ++i) {
        Match& m = load.matches[static_cast<size_t>(i)];
        natsConnection* nc = connections[static_cast<size_t>(i / 100)].get();
        m.players[0] = "l" + run + "a" + std::to_string(i);
        m.players[1] = "l" + run + "b" + std::to_string(i);
        const std::string created = ask(nc, lobbySubject("create", m.players[0]), m.players[0], "");
        m.code = created.substr(3, 6);
        ask(nc, lobbySubject("join", m.players[1]), m.players[1], m.code);
        m.game.play(kLogOpening);
    }
    // One subscription a connection for its matches' answers, and one for every message the
    // referees send to the seats, as the players' clients are sent them.
    std::vector<NatsPtr<natsSubscription>> subs;
    for (size_t c = 0; c < connections.size(); ++c) {
        natsSubscription* sub = nullptr;
        // Every player's own inbox first: "_INBOX_NAME.load.RUN.CONNECTION.MATCH".
        const std::string inbox = "*.load." + run + "." + std::to_string(c) + ".*";
        check(natsConnection_Subscribe(&sub, connections[c].get(), inbox.c_str(), onReply, &load),
              "inbox");
        subs.emplace_back(sub);
        // The answers to the players' words that they are there, as a player's game asks.
        const std::string here = "*.load." + run + ".here." + std::to_string(c);
        check(natsConnection_Subscribe(
                  &sub, connections[c].get(), here.c_str(),
                  [](natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
                      NatsPtr<natsMsg> owned(msg);
                      if (dataOf(msg).rfind("ok ", 0) == 0)
                          ++*static_cast<std::atomic<long>*>(closure);
                  },
                  &load.hereAnswered),
              "presence");
        subs.emplace_back(sub);
    }
    natsSubscription* seats = nullptr;
    check(natsConnection_Subscribe(
              &seats, connections[0].get(), (std::string(kSubjectPrefix) + ".to.>").c_str(),
              [](natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
                  natsMsg_Destroy(msg);
                  ++*static_cast<std::atomic<long>*>(closure);
              },
              &load.sentToSeats),
          "seats");
    subs.emplace_back(seats);
    {
        NatsPtr<jsCtx> js;
        jsCtx* raw = nullptr;
        check(natsConnection_JetStream(&raw, connections[0].get(), nullptr), "jetstream");
        js.reset(raw);
        for (Match& m : load.matches) {
            natsMsg* last = nullptr;
            check(js_GetLastMsg(&last, raw, matchStream(partitionOf(m.code)).c_str(),
                                logSubject(m.code).c_str(), nullptr, nullptr),
                  "opening");
            m.last = natsMsg_GetSequence(last);
            natsMsg_Destroy(last);
        }
    }
    for (auto& c : connections) natsConnection_Flush(c.get());

    const auto start = Clock::now();
    for (size_t i = 0; i < load.matches.size(); ++i) {
        Match& m = load.matches[i];
        m.due = load.nextDue();
        // Each player's game says it is there every two seconds, the matches' words spread out.
        m.hereDue = start + std::chrono::milliseconds(2000 * i / load.matches.size());
    }
    for (;;) {
        bool all = true;
        {
            std::lock_guard lock(load.mutex);
            const auto now = Clock::now();
            for (size_t i = 0; i < load.matches.size(); ++i) {
                Match& m = load.matches[i];
                all = all && m.done;
                if (!m.done && now >= m.hereDue) {
                    m.hereDue += std::chrono::seconds(2);
                    for (const std::string& player : m.players) {
                        const std::string here = inboxPrefix(player) + ".load." + run + ".here." +
                                                 std::to_string(i / 100);
                        natsConnection_PublishRequest(connections[i / 100].get(),
                                                      hereSubject(m.code, player).c_str(),
                                                      here.c_str(), nullptr, 0);
                        ++load.hereSent;
                    }
                }
                if (m.done || m.waiting || now < m.due)
                    continue;
                const Move mv = load.choose(m);
                const Seat seat = ownerOf(m.game.state(), mv);
                const std::string& player = m.players[seat == Seat::Host ? 0 : 1];
                const std::string subject = actSubject(m.code, player);
                const std::string body = std::to_string(m.last) + " " + actLine(mv);
                const std::string inbox = inboxPrefix(player) + ".load." + run + "." +
                                          std::to_string(i / 100) + "." + std::to_string(i);
                m.waiting = true;
                m.sent = now;
                natsConnection_PublishRequest(connections[i / 100].get(), subject.c_str(),
                                              inbox.c_str(), body.data(),
                                              static_cast<int>(body.size()));
            }
        }
        if (all || Clock::now() - start > std::chrono::seconds(seconds))
            break;
        nats_Sleep(1);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    std::lock_guard lock(load.mutex);
    std::vector<double> l = load.latencies;
    std::sort(l.begin(), l.end());
    const auto at = [&](double q) {
        return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<size_t>(q * l.size()))];
    };
    std::cout << "matches " << n << "  finished " << load.finished << " in " << wall << " s  ("
              << load.finished / wall << " a second)  acts " << l.size() << " (" << l.size() / wall
              << " a second)  refused " << load.refused << "  sent to seats "
              << load.sentToSeats.load() << "  players' words that they are there "
              << load.hereSent.load() << " (answered " << load.hereAnswered.load() << ")\n"
              << "act latency ms: median " << at(0.5) << "  p99 " << at(0.99) << "  max "
              << (l.empty() ? 0.0 : l.back()) << "\n";
    // Two healing heroes can fight for ever: such a match stops at the bound of its acts.
    int bounded = 0;
    for (const Match& m : load.matches) bounded += !m.game.over() && m.acts >= load.maxActs;
    std::cout << "stopped at " << load.maxActs << " acts: " << bounded << "\n";
    for (int pid : referees)
        std::cout << "referee " << pid << ": resident " << rssKiB(pid, "VmRSS:") << " KiB, peak "
                  << rssKiB(pid, "VmHWM:") << " KiB\n";
    for (auto& s : subs) natsSubscription_Unsubscribe(s.get());
    return load.finished + bounded == n ? 0 : 1;
}

}  // namespace
}  // namespace dolmir

int main(int argc, char** argv) {
    try {
        return dolmir::run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "dolmir-referee-load: " << e.what() << "\n";
        return 1;
    }
}
