// flood.cpp: connections to a host that never say a word and are kept open, then the real guest
// calling the host among them: when it got in, and what became of the silent connections.
// Usage: dolmir-bench-net-flood PORT COUNT
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "headless_game.h"

namespace {

// How long the guest may take to get in.
constexpr int kLimitMs = 30'000;

struct Silent {
    enum class State { Connecting, Open, Refused, Closed };
    int fd = -1;
    State state = State::Connecting;
    qint64 closedAt = 0;  // ms, once the host closed it
};

// Opens a connection that will never send a byte; the connection completes in the background.
Silent call(const sockaddr_in& host) {
    Silent s;
    s.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (s.fd < 0) {
        std::perror("socket");
        std::exit(1);
    }
    if (connect(s.fd, reinterpret_cast<const sockaddr*>(&host), sizeof host) == 0)
        s.state = Silent::State::Open;
    else if (errno != EINPROGRESS)
        s.state = Silent::State::Refused;
    return s;
}

// Notes the connections that completed, failed or were closed by the host since last time.
void look(std::vector<Silent>& silent, qint64 now) {
    std::vector<pollfd> fds;
    for (const Silent& s : silent)
        fds.push_back(
            {s.fd, static_cast<short>(s.state == Silent::State::Connecting ? POLLOUT : POLLIN), 0});
    poll(fds.data(), fds.size(), 0);
    for (std::size_t i = 0; i < silent.size(); ++i) {
        Silent& s = silent[i];
        if (fds[i].revents == 0)
            continue;
        if (s.state == Silent::State::Connecting) {
            int error = 0;
            socklen_t len = sizeof error;
            getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &len);
            s.state = error == 0 ? Silent::State::Open : Silent::State::Refused;
        } else if (s.state == Silent::State::Open) {
            char byte;
            if (recv(s.fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                s.state = Silent::State::Closed;
                s.closedAt = now;
            }
        }
    }
}

void report(const char* when, const std::vector<Silent>& silent) {
    int connecting = 0, open = 0, refused = 0, closedSoon = 0, closedLate = 0;
    for (const Silent& s : silent) {
        switch (s.state) {
            case Silent::State::Connecting:
                ++connecting;
                break;
            case Silent::State::Open:
                ++open;
                break;
            case Silent::State::Refused:
                ++refused;
                break;
            case Silent::State::Closed:
                ++(s.closedAt < 1000 ? closedSoon : closedLate);
                break;
        }
    }
    std::printf(
        "flood %s: %d still connecting, %d open, %d refused, closed by the host %d within 1 s "
        "and %d later\n",
        when, connecting, open, refused, closedSoon, closedLate);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: dolmir-bench-net-flood PORT COUNT\n");
        return 2;
    }
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_port = htons(static_cast<std::uint16_t>(std::atoi(argv[1])));
    host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int count = std::atoi(argv[2]);
    QElapsedTimer clock;
    clock.start();
    std::vector<Silent> silent;
    for (int i = 0; i < count; ++i) silent.push_back(call(host));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { look(silent, clock.elapsed()); });
    watch.start(5);

    qint64 joinedAt = -1;
    dolmir::HeadlessGame guest(dolmir::Seat::Guest, {.joined = [&] {
                                   joinedAt = clock.elapsed();
                                   QCoreApplication::quit();
                               }});
    guest.match.join("127.0.0.1", ntohs(host.sin_port));
    QTimer::singleShot(kLimitMs, &app, &QCoreApplication::quit);
    app.exec();
    look(silent, clock.elapsed());
    if (joinedAt < 0) {
        report("after 30 s", silent);
        std::printf("guest: did not get in within 30 s\n");
        return 1;
    }
    std::printf("guest: joined %lld ms after the first of %d silent connections\n", joinedAt,
                count);
    report("as the guest joined", silent);
    // The guest stays a moment, then leaves, and the host with it; the silent connections close
    // with this process.
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    app.exec();
    guest.match.leave();
    QTimer::singleShot(200, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}
