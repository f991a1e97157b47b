// load.cpp: dolmir-referee-load, N matches at once against running referees: each plays both
// seats, at a player's pace, a match that ends made anew in its place, and the figures are
// printed when time is up. With --ceiling it plays the same matches with no referee, doing the
// engine's work of each act itself.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <latch>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ceiling.h"
#include "load_matches.h"
#include "moves/seats.h"
#include "referee/act_line.h"
#include "referee/lobby_clock.h"
#include "referee/match_game.h"
#include "referee/nats_handle.h"
#include "referee/subjects.h"

namespace dolmir {
namespace {

using Clock = LoadClock;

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

// The figures of the players' words that they are there, besides the load's own.
struct Words {
    std::atomic<long> sentToSeats{0};
    std::atomic<long> hereSent{0};
    std::atomic<long> hereAnswered{0};
};

struct Run {
    std::vector<std::unique_ptr<Load>> shares;
    Words words;
    std::string id;  // tells this run's players apart
};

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
    LoadMatch& m = load.matches[index];
    if (!m.waiting)
        return;
    m.waiting = false;
    if (answer.rfind("ok ", 0) == 0) {
        const size_t nl = answer.find('\n');
        load.answered(m, std::stoull(answer.substr(3, nl - 3)), answer.substr(nl + 1),
                      Clock::now());
    } else {
        ++load.refused;
    }
    m.due = load.nextDue();
}

// A match through the lobby, as two players make one: its code, its log's opening read.
void openMatch(natsConnection* nc, jsCtx* js, LoadMatch& m, const std::string& a,
               const std::string& b) {
    m = LoadMatch();
    m.players[0] = a;
    m.players[1] = b;
    const std::string created = ask(nc, lobbySubject("create", a), a, "");
    if (created.rfind("ok ", 0) != 0)
        throw std::runtime_error("create: " + created);
    m.code = created.substr(3, 6);
    const std::string joined = ask(nc, lobbySubject("join", b), b, m.code);
    if (joined.rfind("ok ", 0) != 0)
        throw std::runtime_error("join: " + joined);
    m.game.play(kLogOpening);
    natsMsg* last = nullptr;
    check(js_GetLastMsg(&last, js, matchStream(partitionOf(m.code)).c_str(),
                        logSubject(m.code).c_str(), nullptr, nullptr),
          "opening");
    m.last = natsMsg_GetSequence(last);
    natsMsg_Destroy(last);
}

// Reads one figure from Linux's /proc status. For a line "VmRSS:   5120 kB", atol skips the blanks
// after the field's name and stops at the unit, giving 5120. A process that is gone, or a field
// not found, gives -1.
long rssKiB(int pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    }
    return -1;
}

// The processor time a process has taken, user and system, in seconds.
double processorSeconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which may hold blanks, in its parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::atol(field.c_str());
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One share of the matches against the referees, on a connection of its own, as players come
// from many machines: the load sends each act as a player's game does and waits for the
// referee's answer; the players also say every two seconds that they are there.
void playShare(Run& r, size_t c, const ServerAddress& where, std::latch& made,
               std::chrono::seconds length) {
    Load& load = *r.shares[c];
    const size_t n = load.matches.size();
    NatsPtr<natsConnection> nc = connectTo(where, "load " + std::to_string(c));
    jsCtx* raw = nullptr;
    check(natsConnection_JetStream(&raw, nc.get(), nullptr), "jetstream");
    NatsPtr<jsCtx> js(raw);
    std::vector<int> renewed(n, 0);
    const auto playersOf = [&](size_t i) {
        const std::string tail =
            std::to_string(c) + "m" + std::to_string(i) + "g" + std::to_string(renewed[i]);
        return std::pair{"l" + r.id + "a" + tail, "l" + r.id + "b" + tail};
    };
    for (size_t i = 0; i < n; ++i) {
        const auto [a, b] = playersOf(i);
        openMatch(nc.get(), js.get(), load.matches[i], a, b);
    }
    std::vector<NatsPtr<natsSubscription>> subs;
    natsSubscription* sub = nullptr;
    // Every player's own inbox first: "_INBOX_NAME.load.RUN.SHARE.MATCH".
    const std::string inbox = "*.load." + r.id + "." + std::to_string(c) + ".*";
    check(natsConnection_Subscribe(&sub, nc.get(), inbox.c_str(), onReply, &load), "inbox");
    subs.emplace_back(sub);
    // The answers to the players' words that they are there, as a player's game asks.
    const std::string hereInbox = "*.load." + r.id + ".here." + std::to_string(c);
    check(natsConnection_Subscribe(
              &sub, nc.get(), hereInbox.c_str(),
              [](natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
                  NatsPtr<natsMsg> owned(msg);
                  if (dataOf(msg).rfind("ok ", 0) == 0)
                      ++*static_cast<std::atomic<long>*>(closure);
              },
              &r.words.hereAnswered),
          "presence");
    subs.emplace_back(sub);
    natsConnection_Flush(nc.get());

    // Every share begins at once, once all have made their matches.
    made.arrive_and_wait();
    const auto start = Clock::now();
    {
        std::lock_guard lock(load.mutex);
        load.start = start;
        for (size_t i = 0; i < n; ++i) {
            LoadMatch& m = load.matches[i];
            m.due = load.nextDue();
            // Each player's game says it is there every two seconds, the words spread out.
            m.hereDue =
                start + std::chrono::milliseconds(2000 * (c * 100 + i) / (r.shares.size() * 100));
        }
    }
    while (Clock::now() - start < length) {
        std::vector<size_t> ended;
        {
            std::lock_guard lock(load.mutex);
            const auto now = Clock::now();
            for (size_t i = 0; i < n; ++i) {
                LoadMatch& m = load.matches[i];
                if (m.done) {
                    ended.push_back(i);
                    continue;
                }
                if (now >= m.hereDue) {
                    m.hereDue += std::chrono::seconds(2);
                    for (const std::string& player : m.players) {
                        const std::string here =
                            inboxPrefix(player) + ".load." + r.id + ".here." + std::to_string(c);
                        natsConnection_PublishRequest(nc.get(), hereSubject(m.code, player).c_str(),
                                                      here.c_str(), nullptr, 0);
                        ++r.words.hereSent;
                    }
                }
                if (m.waiting || now < m.due)
                    continue;
                const Move mv = load.choose(m);
                const Seat seat = ownerOf(m.game.state(), mv);
                const std::string& player = m.players[seat == Seat::Host ? 0 : 1];
                const std::string subject = actSubject(m.code, player);
                const std::string body = std::to_string(m.last) + " " + actLine(mv);
                const std::string reply = inboxPrefix(player) + ".load." + r.id + "." +
                                          std::to_string(c) + "." + std::to_string(i);
                m.waiting = true;
                m.sent = now;
                natsConnection_PublishRequest(nc.get(), subject.c_str(), reply.c_str(), body.data(),
                                              static_cast<int>(body.size()));
            }
        }
        // A match that ended is made anew by new players, as players start their next: the
        // load stays the same however long the run.
        for (size_t i : ended) {
            ++renewed[i];
            const auto [a, b] = playersOf(i);
            LoadMatch fresh;
            try {
                openMatch(nc.get(), js.get(), fresh, a, b);
            } catch (const std::exception& e) {
                // Counted, and made again by new players on the next turn.
                std::lock_guard lock(load.mutex);
                ++load.refused;
                std::cerr << "dolmir-referee-load: a match made anew: " << e.what() << "\n";
                continue;
            }
            std::lock_guard lock(load.mutex);
            fresh.due = load.nextDue();
            fresh.hereDue = load.matches[i].hereDue;
            load.matches[i] = std::move(fresh);
            ++load.made;
        }
        nats_Sleep(1);
    }
    for (auto& s : subs) natsSubscription_Unsubscribe(s.get());
}

void againstReferees(Run& r, const ServerAddress& where, std::chrono::seconds length) {
    std::latch made(static_cast<std::ptrdiff_t>(r.shares.size()));
    std::vector<std::thread> threads;
    for (size_t c = 0; c < r.shares.size(); ++c)
        threads.emplace_back(playShare, std::ref(r), c, std::cref(where), std::ref(made), length);
    for (auto& t : threads) t.join();
}

int run(int argc, char** argv) {
    ServerAddress where;
    int n = 10, seconds = 60, window = 60, ceiling = 0;
    std::vector<int> referees;
    Run r;
    int thinkMs = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--server")
            where.urls.push_back(value);
        else if (arg == "--nkey-seed")
            where.nkeySeedFile = value;
        else if (arg == "--ca")
            where.caFile = value;
        else if (arg == "--matches")
            n = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--seconds")
            seconds = std::atoi(value.c_str());
        else if (arg == "--window")
            window = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--think-ms")
            thinkMs = std::max(2, std::atoi(value.c_str()));
        else if (arg == "--partitions")
            setPartitionCount(std::clamp(std::atoi(value.c_str()), 1, 64));
        else if (arg == "--ceiling")
            ceiling = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--referee-pid")
            referees.push_back(std::atoi(value.c_str()));
        else {
            std::cerr << "usage: dolmir-referee-load --server URL... [--nkey-seed FILE] [--ca FILE]"
                         " [--matches N] [--seconds S] [--window S] [--think-ms MS]"
                         " [--partitions N] [--ceiling THREADS] [--referee-pid PID]...\n";
            return 2;
        }
    }
    if (where.urls.empty())
        where.urls.push_back("nats://127.0.0.1:4222");
    r.id = std::to_string(std::random_device{}() % 100000);
    r.shares = shares(n, thinkMs);

    // Every message sent to the seats, taken as the players' clients are sent them.
    NatsPtr<natsConnection> seatsConnection = connectTo(where, "load seats");
    natsSubscription* seats = nullptr;
    check(natsConnection_Subscribe(
              &seats, seatsConnection.get(), (std::string(kSubjectPrefix) + ".to.>").c_str(),
              [](natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
                  natsMsg_Destroy(msg);
                  ++*static_cast<std::atomic<long>*>(closure);
              },
              &r.words.sentToSeats),
          "seats");
    NatsPtr<natsSubscription> seatsSub(seats);
    natsConnection_Flush(seatsConnection.get());

    std::vector<double> before;
    for (int pid : referees) before.push_back(processorSeconds(pid));
    const double loadBefore = processorSeconds(getpid());
    if (ceiling)
        runCeiling(r.shares, where, ceiling, 3, std::chrono::seconds(seconds), r.id);
    else
        againstReferees(r, where, std::chrono::seconds(seconds));
    const double wall =
        std::chrono::duration<double>(Clock::now() - r.shares.front()->start).count();

    std::cout << (ceiling ? "ceiling, " + std::to_string(ceiling) + " acts at once: "
                          : std::string("referees: "));
    report(r.shares, wall, std::chrono::seconds(window), std::cout);
    std::cout << "sent to seats " << r.words.sentToSeats.load()
              << "  players' words that they are there " << r.words.hereSent.load() << " (answered "
              << r.words.hereAnswered.load() << ")\n";
    std::cout << "the load itself: processor "
              << (processorSeconds(getpid()) - loadBefore) / wall * 100 << " % of a core\n";
    for (size_t i = 0; i < referees.size(); ++i) {
        const int pid = referees[i];
        std::cout << "referee " << pid << ": resident " << rssKiB(pid, "VmRSS:") << " KiB, peak "
                  << rssKiB(pid, "VmHWM:") << " KiB, processor "
                  << (processorSeconds(pid) - before[i]) / wall * 100 << " % of a core\n";
    }
    natsSubscription_Unsubscribe(seats);
    return 0;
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
