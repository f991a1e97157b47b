// main.cpp: dolmir-referee, a referee of matches over NATS, running until it is stopped.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "referee/referee.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void stop(int) {
    stopping = 1;
}

int usage() {
    std::cerr << "usage: dolmir-referee [--server URL]... [--user NAME] [--password-env VAR]"
                 " [--nkey-seed FILE] [--ca FILE] [--replicas N] [--workers N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    dolmir::ServerAddress where;
    int replicas = 1;
    int workers = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--server") {
            where.urls.push_back(value);
        } else if (arg == "--user") {
            where.user = value;
        } else if (arg == "--password-env") {
            // From the environment, not the command line, which every user of the machine sees.
            const char* p = std::getenv(value.c_str());
            where.password = p ? p : "";
        } else if (arg == "--nkey-seed") {
            where.nkeySeedFile = value;
        } else if (arg == "--ca") {
            where.caFile = value;
        } else if (arg == "--workers") {
            workers = std::atoi(value.c_str());
            if (workers < 1 || workers > 64)
                return usage();
        } else if (arg == "--replicas") {
            replicas = std::atoi(value.c_str());
            if (replicas < 1 || replicas > 5)
                return usage();
        } else {
            return usage();
        }
    }
    if (where.urls.empty())
        where.urls.push_back("nats://127.0.0.1:4222");
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    // Started beside its server (by a script, or by systemd at boot), the referee may come
    // first: it calls again for half a minute.
    std::unique_ptr<dolmir::Referee> referee;
    for (int attempt = 0; !referee && !stopping; ++attempt) {
        try {
            referee = std::make_unique<dolmir::Referee>(where, replicas, workers);
        } catch (const std::exception& e) {
            if (attempt == 150) {
                std::cerr << "dolmir-referee: " << e.what() << "\n";
                return 1;
            }
            nats_Sleep(200);
        }
    }
    std::cout << "ready" << std::endl;
    while (!stopping) nats_Sleep(100);
    referee.reset();
    nats_Close();
    return 0;
}
