// idle_host.cpp: a game that hosts and waits for its guest while connections that never say a
// word may come: when the guest joined, how many sockets the host held open at most, and its
// peak resident memory.
// Usage: dolmir-bench-net-host   (prints "listening<TAB>PORT" first; ends when its guest leaves)
#include <dirent.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "headless_game.h"

namespace {

// How long the host waits for its guest to come and leave.
constexpr int kLimitMs = 60'000;

// The sockets this process holds open: the listening one, the callers', the guest's.
int openSockets() {
    int n = 0;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return -1;
    while (const dirent* fd = readdir(fds)) {
        char target[64];
        const std::string path = std::string("/proc/self/fd/") + fd->d_name;
        const ssize_t len = readlink(path.c_str(), target, sizeof target - 1);
        if (len > 0 && std::string_view(target, static_cast<size_t>(len)).starts_with("socket:"))
            ++n;
    }
    closedir(fds);
    return n;
}

// The process's peak resident memory, as the kernel counts it.
long peakKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    qint64 joinedAt = -1;
    bool left = false;
    int mostSockets = 0;
    const auto count = [&] { mostSockets = std::max(mostSockets, openSockets()); };
    dolmir::HeadlessGame game(dolmir::Seat::Host, {.joined =
                                                       [&] {
                                                           joinedAt = clock.elapsed();
                                                           count();
                                                       },
                                                   .ended =
                                                       [&](const dolmir::net::Ending&) {
                                                           left = true;
                                                           QCoreApplication::quit();
                                                       }});
    std::string why;
    if (!game.match.host(0, why)) {
        std::fprintf(stderr, "dolmir-bench-net-host: cannot listen: %s\n", why.c_str());
        return 1;
    }
    std::printf("listening\t%u\n", game.match.port());
    std::fflush(stdout);
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, count);
    sample.start(10);
    QTimer::singleShot(kLimitMs, &app, &QCoreApplication::quit);
    app.exec();
    if (joinedAt < 0)
        std::printf("host: the guest never joined\n");
    else
        std::printf("host: the guest joined after %lld ms%s\n", joinedAt,
                    left ? " and left" : ", and never left");
    std::printf("host: open sockets at most %d (the listening one and the guest's among them)\n",
                mostSockets);
    std::printf("host: peak resident memory %ld KiB\n", peakKiB());
    return joinedAt >= 0 && left ? 0 : 1;
}
