// net_shots.cpp: dolmir-net-screenshots: two game windows on one display playing with each other
// over 127.0.0.1, and a PNG of each network screen: the main menu with "Игра по сети", the host
// waiting, the guest with the host's game found, and a battle on the guest's side; given a
// server with a referee, the server screen with a friend's match listed, that match begun, and
// the host's window once the friend's has closed.
// Usage: dolmir-net-screenshots OUTPUT_FOLDER [SERVER_URL] (from the assets folder, under Xvfb)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>
#include <memory>

#include "qt_target.h"
#include "qtwindow/fonts.h"
#include "qtwindow/net_play.h"
#include "qtwindow/window_record.h"
#include "window_shot.h"

namespace {

using namespace dolmir;

// One machine's game, its records in a folder of its own.
struct Side {
    explicit Side(NetPlay::Options options)
        : record(t.form(), desktop, folder.path().toStdString()), net(t.form(), record, options) {}
    QTemporaryDir folder;
    QtTarget t;
    RecordingDesktop desktop;
    WindowRecord record;
    NetPlay net;
};

bool waitFor(const std::function<bool()>& ready, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// A click on the first line of a list, as the mouse makes it.
void clickFirstLine(QPlainTextEdit* list) {
    const QPointF at = list->cursorRect(QTextCursor(list->document())).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &release);
}

// A friend's match on the server: its host's first screen, and the server screen where the
// friend finds it.
template <typename Shot>
bool serverShots(const std::string& url, Shot& shot) {
    Side host({.port = 0, .lanPort = 0, .announce = false});
    auto friendPlace =
        std::make_unique<Side>(NetPlay::Options{.port = 0, .lanPort = 0, .announce = false});
    Side& friendSide = *friendPlace;
    host.t.form().move(0, 0);
    friendSide.t.form().move(820, 0);
    for (Side* side : {&host, &friendSide}) {
        side->t.click(Ctl::NetGame);
        side->t.click(Ctl::NetServer);
        side->t.type(Ctl::ServerAddress, url);
    }
    host.t.type(Ctl::ServerUser, "ratibor");
    host.t.click(Ctl::ServerCreate);
    if (!waitFor([&] { return host.t.state().screen == Screen::Gold; }))
        return std::cerr << "no match made on " << url << "\n", false;
    friendSide.t.type(Ctl::ServerUser, "velimira");
    friendSide.t.type(Ctl::ServerPassword, "password");
    const std::string code = host.t.form().netView().code;
    if (!waitFor([&] {
            return friendSide.t.shownText(Ctl::ServerLobby).find(code) != std::string::npos;
        }))
        return std::cerr << "the match is not listed\n", false;
    clickFirstLine(static_cast<QPlainTextEdit*>(friendSide.t.form().widget(Ctl::ServerLobby)));
    shot(friendSide, "net-server");
    waitFor([&] { return host.t.shownText(Ctl::NetStatus).find("Ваш ход") != std::string::npos; });
    shot(host, "net-server-game");
    // The friend comes in, and then the friend's window closes: the host's counts down the
    // friend's absence.
    friendSide.t.click(Ctl::ServerEnter);
    if (!waitFor([&] { return friendSide.t.state().screen == Screen::Gold; }))
        return std::cerr << "the friend did not come in\n", false;
    friendPlace.reset();
    if (!waitFor(
            [&] {
                return host.t.shownText(Ctl::NetStatus).find("не на связи") != std::string::npos;
            },
            15000))
        return std::cerr << "the friend's absence is not told\n", false;
    shot(host, "net-server-away");
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: dolmir-net-screenshots OUTPUT_FOLDER [SERVER_URL]\n";
        return 2;
    }
    QApplication app(argc, argv);
    installFontSubstitutes();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    const auto shot = [&](Side& side, const char* name) {
        ok = saveWindowShot(side.t.form(), out.filePath(QString(name) + ".png")) && ok;
    };
    // The host on the game's own port; the games found are heard on a port of their own, so
    // that the pictures do not depend on the network the display runs on.
    Side host({.port = net::kDefaultPort, .lanPort = 0, .announce = false});
    Side guest({.port = 0, .lanPort = 0, .announce = false});
    host.t.form().move(0, 0);
    guest.t.form().move(820, 0);
    QApplication::processEvents();
    shot(host, "net-menu");

    host.t.click(Ctl::NetGame);
    host.t.click(Ctl::NetHost);
    shot(host, "net-host");

    guest.t.click(Ctl::NetGame);
    net::LanAnnouncer announcer(host.net.hostPort(), QHostInfo::localHostName().toStdString(),
                                guest.net.listener()->port(), QHostAddress::LocalHost);
    if (!waitFor([&] { return !guest.t.shownText(Ctl::NetFound).empty(); }))
        return std::cerr << "no game found\n", 1;
    auto* list = static_cast<QPlainTextEdit*>(guest.t.form().widget(Ctl::NetFound));
    clickFirstLine(list);
    shot(guest, "net-guest-found");

    guest.t.click(Ctl::NetJoin);
    if (!waitFor([&] { return guest.t.state().screen == Screen::Gold; }))
        return std::cerr << "the guest did not join\n", 1;
    const auto both = [&](const std::function<bool(const GameState&)>& ready) {
        return waitFor([&] { return ready(host.t.state()) && ready(guest.t.state()); });
    };
    host.t.click(Ctl::gold300);
    both([](const GameState& s) { return s.screen == Screen::Nicknames; });
    host.t.type(Ctl::EditName1, "Ратибор");
    guest.t.type(Ctl::EditName2, "Велимира");
    both([](const GameState& s) {
        return s.editName[0] == "Ратибор" && s.editName[1] == "Велимира";
    });
    host.t.click(Ctl::Savenames);
    both([](const GameState& s) { return s.screen == Screen::Classes; });
    host.t.select(Ctl::ChooseHero1, 5);
    guest.t.select(Ctl::ChooseHero2, 6);
    both([](const GameState& s) { return s.classChoice[0] == 5 && s.classChoice[1] == 6; });
    host.t.click(Ctl::Saveclases);
    both([](const GameState& s) { return s.screen == Screen::Training; });
    for (int i = 0; i < 20; ++i) {
        host.t.click(i % 2 ? Ctl::LovkProkachka1 : Ctl::SilaProkachka1);
        guest.t.click(i % 2 ? Ctl::KoncProkachka2 : Ctl::SilaProkachka2);
    }
    both([](const GameState& s) { return s.ochki1 == 0 && s.ochki2 == 0; });
    host.t.click(Ctl::KonecProkachka);
    both([](const GameState& s) { return s.screen == Screen::Shop; });
    host.t.click(Ctl::Art3);
    host.t.click(Ctl::KonecShop1);
    both([](const GameState& s) { return s.shopper() == Hero::two(); });
    guest.t.click(Ctl::Art9);
    guest.t.click(Ctl::KonecShop1);
    both([](const GameState& s) { return s.screen == Screen::Battle; });
    // A few blows each, and the host's turn again: the guest's side waits for it.
    for (int i = 0; i < 6; ++i) {
        const bool hosts = host.t.state().turn() == Hero::one();
        const std::size_t before = host.t.state().log.size();
        (hosts ? host : guest).t.click(hosts ? Ctl::Nogi : Ctl::Grud);
        both([before](const GameState& s) { return s.log.size() > before; });
    }
    if (host.t.state().turn() != Hero::one()) {
        const std::size_t before = host.t.state().log.size();
        guest.t.click(Ctl::Grud);
        both([before](const GameState& s) { return s.log.size() > before; });
    }
    shot(guest, "net-guest-battle");
    if (argc == 3 && !serverShots(argv[2], shot))
        return 1;
    return ok ? 0 : 1;
}
