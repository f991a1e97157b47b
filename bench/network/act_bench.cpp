// act_bench.cpp: one battle act of a game of two machines over loopback, from the acting
// player's click until the other game's window has painted it, beside the plain round trip of a
// small frame between two sockets on the same loopback.
// Usage: dolmir-bench-net-act [ACTS]   (from the assets folder; 1,000 acts without a number)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/state_dump.h"
#include "moves/apply.h"
#include "net/net_match.h"
#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "shell/routes.h"

namespace {

using dolmir::Ctl;
using dolmir::Seat;

// A pause before each timed act or frame, as a player's click comes long after the screen: the
// other side's commitment to the act has arrived by then, and both timings start from a quiet
// loop.
constexpr int kPauseMs = 3;
// The largest message of a battle act (an act with its 32-byte secret) is about this long.
constexpr int kFrameBytes = 64;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "dolmir-bench-net-act: %s\n", why.c_str());
    std::exit(1);
}

// Runs the event loop as the game runs it, asleep until something comes, until `ready`.
void waitFor(const std::function<bool()>& ready, const char* what) {
    QElapsedTimer t;
    t.start();
    QTimer wake;  // a wait that nothing ends must still look at its clock
    wake.start(100);
    while (!ready()) {
        if (t.elapsed() > 10'000)
            fail(std::string("waited 10 s for ") + what);
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void quietPause() {
    QEventLoop loop;
    QTimer::singleShot(kPauseMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the paint events of one window's widgets once armed.
class PaintWatch : public QObject {
  public:
    void arm(const QWidget* window) {
        window_ = window;
        painted_ = false;
    }
    bool painted() const { return painted_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == window_)
            painted_ = true;
        return false;
    }

  private:
    const QWidget* window_ = nullptr;
    bool painted_ = false;
};

// One game's window with its match.
struct Side {
    explicit Side(Seat seat) : target(), match(target.form().session(), seat, {}) {}
    dolmir::QtTarget target;
    dolmir::net::NetMatch match;
    const dolmir::GameState& state() const { return target.state(); }
    const dolmir::net::DuelLink& link() const { return match.link(); }
};

struct Figures {
    std::vector<double> shown, painted;  // ms from the click
};

// Both sides have every move either made, and neither waits for the other.
void settle(Side& host, Side& guest) {
    waitFor(
        [&] {
            return host.link().applied() == guest.link().applied() && !host.link().busy() &&
                   !guest.link().busy();
        },
        "both sides to agree");
}

// From the main menu to the battle's first turn, each side clicking only its own controls.
void playToBattle(Side& host, Side& guest) {
    host.target.click(Ctl::Newgame);
    host.target.click(Ctl::gold200);
    host.target.type(Ctl::EditName1, "A");
    settle(host, guest);
    guest.target.type(Ctl::EditName2, "B");
    settle(host, guest);
    host.target.click(Ctl::Savenames);
    host.target.select(Ctl::ChooseHero1, 5);
    settle(host, guest);
    guest.target.select(Ctl::ChooseHero2, 0);
    settle(host, guest);
    host.target.click(Ctl::Saveclases);
    settle(host, guest);
    for (int i = 0; i < 20; ++i) {
        host.target.click(Ctl::SilaProkachka1);
        guest.target.click(Ctl::LovkProkachka2);
    }
    settle(host, guest);
    host.target.click(Ctl::KonecProkachka);
    settle(host, guest);
    host.target.click(Ctl::Art3);
    host.target.click(Ctl::KonecShop1);
    settle(host, guest);
    guest.target.click(Ctl::Art9);
    guest.target.click(Ctl::KonecShop1);
    settle(host, guest);
    if (host.state().screen != dolmir::Screen::Battle)
        fail("the game did not reach the battle");
}

// A battle act on offer to the hero whose turn it is, picked at random among those a click
// makes.
Ctl pickAct(const dolmir::GameState& s, std::mt19937& pick) {
    const dolmir::BattleActions acts = dolmir::battleActions(s);
    std::vector<Ctl> clicks;
    for (int i = 0; i < acts.count; ++i) {
        if (const auto c = dolmir::clickOfMove(acts[i]))
            clicks.push_back(*c);
    }
    if (clicks.empty())
        fail("no battle act on offer");
    return clicks[pick() % clicks.size()];
}

// One whole game over loopback; the battle's acts timed until `wanted` acts are timed in all.
void playGame(Figures& f, PaintWatch& watch, std::mt19937& pick, std::size_t wanted) {
    Side host(Seat::Host);
    Side guest(Seat::Guest);
    std::string why;
    if (!host.match.host(0, why))
        fail("cannot listen: " + why);
    guest.match.join("127.0.0.1", host.match.port());
    waitFor([&] { return host.match.connected() && guest.match.connected(); }, "the guest");
    playToBattle(host, guest);
    while (host.state().screen == dolmir::Screen::Battle && f.shown.size() < wanted) {
        quietPause();
        const bool hostActs = dolmir::seatOf(host.state().turn()) == Seat::Host;
        Side& actor = hostActs ? host : guest;
        Side& other = hostActs ? guest : host;
        const Ctl act = pickAct(actor.state(), pick);
        const std::uint64_t before = other.link().applied();
        watch.arm(&other.target.form());
        QElapsedTimer t;
        t.start();
        actor.target.click(act);
        waitFor([&] { return other.link().applied() > before; }, "the act on the other side");
        f.shown.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        waitFor([&] { return watch.painted(); }, "the other window's paint");
        f.painted.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        settle(host, guest);
    }
    settle(host, guest);
    if (dolmir::dumpState(host.state()) != dolmir::dumpState(guest.state()))
        fail("the two games differ after the battle");
    if (host.match.over() && host.match.ending()->why != dolmir::net::Bye::Finished)
        fail("the match ended before its time");
}

// The round trip of a small frame between two sockets of this process over loopback, with the
// same event loop and pauses as the acts.
std::vector<double> roundTrips(int count) {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        fail("cannot listen: " + server.errorString().toStdString());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    waitFor([&] { return server.hasPendingConnections(); }, "the loopback connection");
    std::unique_ptr<QTcpSocket> echo(server.nextPendingConnection());
    waitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, "the connection");
    QObject::connect(echo.get(), &QTcpSocket::readyRead, [&] { echo->write(echo->readAll()); });
    const QByteArray frame(kFrameBytes, 'x');
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        quietPause();
        qint64 got = 0;
        QElapsedTimer t;
        t.start();
        client.write(frame);
        waitFor(
            [&] {
                got += client.readAll().size();
                return got >= kFrameBytes;
            },
            "the frame back");
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

struct Spread {
    double median, p99, worst;
};

Spread spread(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

void print(const char* what, const Spread& s) {
    std::printf("%-58s median %6.3f ms, 99th %6.3f ms, worst %6.3f ms\n", what, s.median, s.p99,
                s.worst);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dolmir::installFontSubstitutes();
    const std::size_t wanted = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000;
    if (wanted == 0)
        fail("usage: dolmir-bench-net-act [ACTS]");
    PaintWatch watch;
    app.installEventFilter(&watch);
    Figures f;
    std::mt19937 pick(1);
    int games = 0;
    while (f.shown.size() < wanted) {
        playGame(f, watch, pick, wanted);
        ++games;
    }
    const Spread rtt = spread(roundTrips(static_cast<int>(wanted)));
    const Spread shown = spread(f.shown);
    const Spread painted = spread(f.painted);
    std::printf("%zu battle acts in %d games over loopback, two windows in one process\n", wanted,
                games);
    print("round trip of a 64-byte frame between two sockets:", rtt);
    print("act from the click to the other side's state:", shown);
    print("act from the click to the other window's paint:", painted);
    std::printf("beyond the round trip (median, worst): %.3f ms, %.3f ms\n",
                painted.median - rtt.median, painted.worst - rtt.median);
    return 0;
}
