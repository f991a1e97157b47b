// main.cpp: dolmir-referee, a referee of matches over NATS, running until it is stopped.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "game/printed_text.h"
#include "referee/referee.h"
#include "referee/subjects.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void stop(int) {
    stopping = 1;
}

// A count given on the command line, whole and within [low, high].
std::optional<int> countOf(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    return n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const dolmir::ProgramInfo program{
        "dolmir-referee",
        nullptr,
        {{"--server", "URL", true},
         {"--user", "NAME"},
         {"--password-env", "VARIABLE"},
         {"--nkey-seed", "FILE"},
         {"--ca", "FILE"},
         {"--replicas", "N"},
         {"--workers", "N"},
         {"--partitions", "N"},
         {"--serve", "LIST"}},
        "Referees Dolmir's matches over a NATS service with JetStream: answers the lobby and\n"
        "judges every act, until it is stopped. --server names a node (nats://127.0.0.1:4222\n"
        "without it), once for each node of a cluster; --replicas (1-5) the copies of the\n"
        "matches' streams; --workers (1-64) the acts judged at once in each partition;\n"
        "--partitions (1-64, 4 without it) the servers' count of partitions of matches;\n"
        "--serve the partitions served, as 0,2,3 (all without it). Stopped, it hands its\n"
        "requests over to the other referees. See dolmir-referee(8)."};
    const dolmir::CommandLine line =
        dolmir::readCommandLine(argc, argv, program, std::cout, std::cerr);
    if (line.exitNow)
        return *line.exitNow;
    dolmir::ServerAddress where;
    where.urls = line.all("--server");
    if (const std::string* user = line.value("--user"))
        where.user = *user;
    if (const std::string* variable = line.value("--password-env")) {
        // From the environment, not the command line, which every user of the machine sees.
        const char* p = std::getenv(variable->c_str());
        where.password = p ? p : "";
    }
    if (const std::string* seed = line.value("--nkey-seed"))
        where.nkeySeedFile = *seed;
    if (const std::string* ca = line.value("--ca"))
        where.caFile = *ca;
    int replicas = 1;
    int workers = 4;
    dolmir::Partitions partitions;
    for (const auto& [option, low, high, out] :
         {std::tuple{"--replicas", 1, 5, &replicas}, std::tuple{"--workers", 1, 64, &workers},
          std::tuple{"--partitions", 1, dolmir::kMostPartitions, &partitions.count}}) {
        const std::string* text = line.value(option);
        if (!text)
            continue;
        const auto n = countOf(*text, low, high);
        if (!n) {
            std::cerr << "dolmir-referee: " << option << " takes a whole number from " << low
                      << " to " << high << ", not " << dolmir::quoteForPrint(*text) << "\n";
            return 2;
        }
        *out = *n;
    }
    if (const std::string* list = line.value("--serve")) {
        const auto served = dolmir::partitionList(*list, partitions.count);
        if (!served) {
            std::cerr << "dolmir-referee: --serve takes partitions from 0 to "
                      << partitions.count - 1 << " apart by commas, each once, not "
                      << dolmir::quoteForPrint(*list) << "\n";
            return 2;
        }
        partitions.served = *served;
    }
    if (where.urls.empty())
        where.urls.push_back("nats://127.0.0.1:4222");
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    // Started beside its server (by a script, or by systemd at boot), the referee may come
    // first: it calls again for half a minute. A connection the server has closed for good is
    // called anew the same way.
    std::unique_ptr<dolmir::Referee> referee;
    while (!stopping) {
        for (int attempt = 0; !referee && !stopping; ++attempt) {
            try {
                referee = std::make_unique<dolmir::Referee>(where, replicas, workers, partitions);
            } catch (const dolmir::PartitionMismatch& e) {
                // Calling again would not change the servers' configuration.
                std::cerr << "dolmir-referee: " << e.what() << "\n";
                return 1;
            } catch (const std::exception& e) {
                if (attempt == 150) {
                    std::cerr << "dolmir-referee: " << e.what() << "\n";
                    return 1;
                }
                nats_Sleep(200);
            }
        }
        if (!referee)
            break;
        std::cout << "ready" << std::endl;
        while (!stopping && !referee->closed()) nats_Sleep(100);
        if (!stopping) {
            std::cerr << "dolmir-referee: the server closed the connection; calling again\n";
            referee.reset();
        }
    }
    // Stopped (systemd's SIGTERM): the requests taken are answered, the rest go to the other
    // referees of the queue groups, before the connection closes.
    if (referee && !referee->closed() && !referee->drain(20'000))
        std::cerr << "dolmir-referee: stopped before every request taken was answered\n";
    referee.reset();
    nats_Close();
    return 0;
}
