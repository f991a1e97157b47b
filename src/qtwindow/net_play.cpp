// net_play.cpp: the network screen's buttons, the match's events turned into the status line
// and the window's state, and what a player left alone does with the game.
#include "qtwindow/net_play.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>

#include "qtwindow/join_address.h"
#include "qtwindow/line_clicks.h"
#include "qtwindow/main_window.h"
#include "qtwindow/unfinished_game.h"
#if DOLMIR_WITH_SERVER
#include "qtwindow/server_play.h"
#endif
#include "qtwindow/window_record.h"
#include "shell/routes.h"
#include "shell/seat_controls.h"

namespace dolmir {

namespace {

// The computer's level a missing player's hero is given: "Боец".
constexpr int kFighterLevel = 1;

}  // namespace

NetPlay::NetPlay(TForm1& form, WindowRecord& record, Options options)
    : form_(form),
      record_(record),
      options_(options),
      ownNickname_(form, options.settings),
      away_(std::chrono::milliseconds(0), std::chrono::milliseconds(options.graceMs),
            [this](AwayCountdown::Change c) { awayChanged(c); }) {
#if DOLMIR_WITH_SERVER
    server_ =
        std::make_unique<ServerPlay>(form_, record_,
                                     ServerPlay::Options{.settings = options_.settings,
                                                         .lobbyRefreshMs = options_.lobbyRefreshMs,
                                                         .graceMs = options_.graceMs});
#endif
    form_.setOwnClicks([this](Ctl c) { return click(c); });
    // Esc leaves the network screen as "Назад" does, rather than the game.
    form_.setOwnEscape([this] {
#if DOLMIR_WITH_SERVER
        if (server_->escape())
            return true;
#endif
        if (!form_.netView().screen)
            return false;
        closeScreen();
        return true;
    });
    // The session may outlive this window's network play: it tells only a play still there.
    form_.session().addSettledListener([self = QPointer<NetPlay>(this)] {
        if (self)
            self->settled();
    });
    form_.session().netView().offered = true;
    form_.session().present();
    record_.setRejoin([this](const UnfinishedGame& game) { rejoin(game); });
}

NetPlay::~NetPlay() {
    record_.setRejoin({});
    form_.setOwnClicks({});
    form_.setOwnEscape({});
    leaving_ = true;
    if (match_)
        match_->leave();
    match_.reset();
    retired_.clear();
    server_.reset();
}

bool NetPlay::click(Ctl c) {
    switch (c) {
        case Ctl::NetGame:
            openScreen();
            return true;
        case Ctl::NetBack:
            closeScreen();
            return true;
        case Ctl::NetHost:
            hostGame();
            return true;
        case Ctl::NetJoin:
            joinGame();
            return true;
        case Ctl::NetTakeWin:
            takeWin();
            return true;
        case Ctl::NetComputer:
            letComputer();
            return true;
        default:
            break;
    }
#if DOLMIR_WITH_SERVER
    // A host that waits here stops waiting once the player goes to the server.
    if (c == Ctl::NetServer && !inGame()) {
        // The announcer goes with the match, or the local network would go on being told of a game
        // nobody hosts. During a game the click leaves the match alone.
        announcer_.reset();
        dropMatch();
    }
    return server_->click(c);
#else
    return false;
#endif
}

bool NetPlay::inGame() const {
    return playsOverNetwork(form_.netView());
}

void NetPlay::status(const std::string& text) {
    form_.session().netView().status = text;
    form_.session().present();
}

void NetPlay::openScreen() {
    const GameState& s = form_.state();
    if (s.screen != Screen::MainMenu || s.closed)
        return;
    NetView& view = form_.session().netView();
    view.screen = true;
    view.status.clear();
    view.found.clear();
    listener_ =
        std::make_unique<net::LanListener>(options_.lanPort, [this](const net::LanGames& g) {
            form_.session().netView().found = g.lines();
            form_.session().present();
        });
    form_.session().present();
    if (auto* list = qobject_cast<QPlainTextEdit*>(form_.widget(Ctl::NetFound));
        list && !foundWatched_) {
        foundWatched_ = true;
        new LineClicks(list, [this](int line) { pickFound(line); });
    }
    form_.focusFirstControl();
}

void NetPlay::closeScreen() {
    NetView& view = form_.session().netView();
    announcer_.reset();
    listener_.reset();
    if (!inGame())
        dropMatch();
    view.screen = false;
    view.status.clear();
    form_.session().present();
    form_.focusFirstControl();
}

// match_ is empty as soon as this returns, so a new match can be started at once, while the old
// one lives in retired_ until the event loop runs the timer. Nothing is sent from here: callers
// that want the other side told call leave() first.
void NetPlay::dropMatch() {
    if (!match_)
        return;
    // The match may be inside its own call: it goes once that call is over, and with this
    // window's play at the latest, while the session it gates is still there.
    retired_.push_back(std::move(match_));
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
}

// Names at most three IPv4 addresses that are not loopback, parted by commas, and falls back to
// the loopback address when there are none. The port comes from the match, so match_ must be set,
// or it reads 0.
std::string NetPlay::hostLine() const {
    std::string where;
    int shown = 0;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol || shown == 3)
            continue;
        if (shown++)
            where += ", ";
        where += a.toString().toStdString();
    }
    if (where.empty())
        where = "127.0.0.1";
    return "Ждём соперника: адрес " + where + ", порт " + std::to_string(hostPort());
}

void NetPlay::startMatch(Seat seat) {
    away_.reset();
    match_ = std::make_unique<net::LanMatch>(
        form_.session(), seat,
        RemoteMatch::Events{.otherMove = {},
                            .lost = [this](const std::string& why) { lost(why); },
                            .back = [this] { back(); },
                            .presence = [this](const RemoteMatch::Presence& p) { away_.told(p); },
                            .ended = [this](const RemoteMatch::End& e) { ended(e); }},
        net::LanMatch::Setup{.joined = [this] { joined(); },
                             .seatOpen =
                                 [this] {
                                     // No countdown for a guest that never played.
                                     away_.reset();
                                     showStatus();
                                 },
                             .unanswered =
                                 [this] {
                                     if (!inGame())
                                         status("Никто не отвечает по адресу " + target_ +
                                                ", пробуем снова…");
                                 }});
}

void NetPlay::hostGame() {
    // Already waiting: the port is taken by this very game.
    if (match_ && match_->seat() == Seat::Host && !match_->over())
        return status(hostLine());
    dropMatch();
    announcer_.reset();
    leaving_ = false;
    startMatch(Seat::Host);
    std::string why;
    if (!match_->net().host(options_.port, why)) {
        match_.reset();
        return status("Не удалось ждать соперника на порту " + std::to_string(options_.port));
    }
    if (options_.announce)
        announcer_ = std::make_unique<net::LanAnnouncer>(
            match_->net().port(), QHostInfo::localHostName().toStdString(), options_.lanPort);
    status(hostLine());
}

void NetPlay::joinGame() {
    const auto address = readJoinAddress(form_.text(Ctl::NetAddress), net::kDefaultPort);
    if (!address)
        return status("Адрес не понят: нужно имя или адрес машины, можно с :порт");
    dropMatch();
    announcer_.reset();
    leaving_ = false;
    startMatch(Seat::Guest);
    target_ = address->host + ":" + std::to_string(address->port);
    calling_ = WayBack{.host = address->host, .port = address->port};
    match_->net().join(QString::fromStdString(address->host), address->port);
    status("Соединяемся с " + target_ + "…");
}

// Puts the clicked game's address in the box and does not join yet. The line is checked against
// the listener's present list, since a click may fall below the last game or come after the
// listener is gone.
void NetPlay::pickFound(int line) {
    const auto* games = listener_ ? &listener_->games().games() : nullptr;
    if (!games || line < 0 || line >= static_cast<int>(games->size()))
        return;
    form_.setText(Ctl::NetAddress, (*games)[static_cast<size_t>(line)].joinAddress());
}

void NetPlay::joined() {
    // Both machines begin from the state of a fresh launch, with records of that alone.
    announcer_.reset();
    listener_.reset();
    record_.startAfresh();
    // The guest's record keeps its way back, should its window be killed.
    if (match_->seat() == Seat::Guest) {
        calling_.ticket = match_->net().ticket();
        if (const std::string way = wayBackRemark(calling_); !way.empty())
            record_.remark(way);
    }
    NetView& view = form_.session().netView();
    view.screen = false;
    view.choice = false;
    view.hero = match_->seat() == Seat::Host ? 1 : 2;
    away_.reset();
    form_.session().startAfresh();
    if (match_->seat() == Seat::Host)
        form_.step([this] { form_.session().click(Ctl::Newgame); });
    showStatus();
    form_.focusFirstControl();
}

void NetPlay::rejoin(const UnfinishedGame& game) {
#if DOLMIR_WITH_SERVER
    // A match through a server: both seats come back by joining its code.
    if (game.wayBack && !game.wayBack->code.empty()) {
        openScreen();
        return server_->rejoin(game);
    }
#endif
    dropMatch();
    announcer_.reset();
    listener_.reset();
    leaving_ = false;
    NetView& view = form_.session().netView();
    view.screen = false;
    view.choice = false;
    view.hero = 2;
    // The match is made on a fresh state, as for any game, and goes on from the record's; the
    // record says already how far both machines were on this screen.
    startMatch(Seat::Guest);
    lastScreen_ = game.state.screen;
    form_.session().goOnWith(game.state);
    match_->net().resume(game.agreed);
    calling_ = *game.wayBack;
    target_ = calling_.host + ":" + std::to_string(calling_.port);
    match_->net().join(QString::fromStdString(calling_.host), calling_.port, calling_.ticket);
    // Until the host takes it back, as after a drop: the host waits the same time for it.
    away_.told(RemoteMatch::Presence{.kind = RemoteMatch::Presence::Kind::Silent,
                                     .silence = std::chrono::milliseconds(0)});
    showStatus();
    form_.focusFirstControl();
}

void NetPlay::lost(const std::string& why) {
    if (!inGame())
        return;
    record_.remark("the connection dropped: " + why);
    showStatus();
}

void NetPlay::back() {
    record_.remark("the connection is back");
    form_.session().netView().choice = false;
    showStatus();
}

void NetPlay::awayChanged(AwayCountdown::Change c) {
    if (!inGame())
        return;
    if (c == AwayCountdown::Change::Due) {
        form_.session().netView().choice = true;
        return status("Соперник не вернулся" + std::string(kChoiceLine));
    }
    if (c == AwayCountdown::Change::Withdrawn)
        form_.session().netView().choice = false;
    showStatus();
}

void NetPlay::ended(const RemoteMatch::End& e) {
    away_.reset();
    if (leaving_)
        return;
    if (inGame() && !e.finished)
        record_.remark("the game with the other machine ended: " + e.line +
                       (e.detail.empty() ? "" : " (" + e.detail + ")"));
    NetView& view = form_.session().netView();
    if (e.finished) {
        view.hero = 0;
        view.status.clear();
    } else if (inGame()) {
        view.choice = true;
        view.status = e.line + kChoiceLine;
    } else {
        view.status = e.line;
    }
    form_.session().present();
    dropMatch();
}

// Callers set leaving_ first, so that the ending this causes does not offer the choice again.
void NetPlay::leaveOtherMachine() {
    if (match_)
        match_->leave();
    dropMatch();
#if DOLMIR_WITH_SERVER
    server_->leaveMatch();
#endif
}

void NetPlay::takeWin() {
    if (!inGame() || !form_.netView().choice)
        return;
    leaving_ = true;
    leaveOtherMachine();
    const Hero gone = heroOf(otherSeat(netSeat(form_.netView())));
    // The window is back to its main menu, which offers play with another machine as before.
    NetView& view = form_.session().netView();
    view = NetView{.offered = true, .serverOffered = view.serverOffered};
    // The other player's hero forfeits, a move of the rules this machine alone makes now: the
    // game ends as a battle does, this side's hero the winner, and the record ends with it.
    form_.step([this, gone] { form_.session().play(Move{Act::Forfeit, gone, 0, {}}); });
}

void NetPlay::letComputer() {
    if (!inGame() || !form_.netView().choice)
        return;
    leaving_ = true;
    leaveOtherMachine();
    const Hero other = heroOf(otherSeat(netSeat(form_.netView())));
    NetView& view = form_.session().netView();
    view.hero = 0;
    view.choice = false;
    view.status = "Героя соперника ведёт компьютер («Боец»)";
    // The game goes on alone on this machine, through moves its record replays.
    form_.step([this, other] {
        Session& session = form_.session();
        session.setComputerSeed(QRandomGenerator::system()->generate64());
        session.select(Ctl::ComputerLevel, kFighterLevel);
        session.check(computerBox(other), true);
    });
}

void NetPlay::settled() {
    const GameState& s = form_.state();
    const NetView& view = form_.netView();
    // The window closed: the other side is told at once rather than left to wait.
    if (s.closed) {
        leaving_ = true;
        if (match_)
            match_->leave();
        return;
    }
    // A game given to the computer says so until it is over.
    if (!inGame() && !view.screen && !view.status.empty() && s.screen == Screen::MainMenu)
        status({});
    if (inGame() && !view.choice)
        showStatus();
    // The other side's move may have changed the screen: the keyboard goes with it, as it does
    // after this side's clicks.
    if (s.screen != lastScreen_) {
        lastScreen_ = s.screen;
        if (inGame())
            form_.focusFirstControl();
        // Where a screen begins, the record says how far both machines are: a guest killed
        // later goes on from there.
        if (inGame() && match_ && !match_->over())
            record_.remark(agreedRemark(match_->net().link().applied()));
    }
}

void NetPlay::showStatus() {
    if (!inGame() || !match_ || form_.netView().choice)
        return form_.session().present();
    std::string line;
    if (const auto left = away_.secondsLeft(); !match_->connected() && left) {
        line = "Связь потеряна: ждём соперника ещё " + std::to_string(*left) + " с";
    } else if (!match_->connected() && match_->seat() == Seat::Host) {
        // Its guest left before it played: the host waits for one as it did at first.
        line = hostLine();
    } else {
        line = waitLine(form_.state(), match_->seat(), match_->net().link().busy());
    }
    NetView& view = form_.session().netView();
    if (view.status != line) {
        view.status = line;
        form_.session().present();
    }
}

}  // namespace dolmir
