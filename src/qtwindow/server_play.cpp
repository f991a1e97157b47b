// server_play.cpp: the server screen's buttons turned into the lobby's requests, the log of the
// match played on the session as the referee wrote it, and the status line of it all.
#include "qtwindow/server_play.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <cctype>

#include "qtwindow/line_clicks.h"
#include "qtwindow/main_window.h"
#include "qtwindow/server_address.h"
#include "qtwindow/unfinished_game.h"
#include "qtwindow/window_record.h"
#include "referee/subjects.h"
#include "shell/seat_controls.h"

namespace dolmir {

namespace {

constexpr const char* kAddressKey = "server/address";
constexpr const char* kUserKey = "server/user";
// The other player is taken for away once silent this long: a player says it is there every
// two seconds, and two words may be lost or late.
constexpr std::chrono::milliseconds kAway{6000};

// The lobby's reasons, in the player's words; any other is no text of ours to show.
std::string refusalLine(const std::string& why) {
    if (why.find("no such match") != std::string::npos)
        return "Игры с таким кодом нет";
    if (why.find("the match is full") != std::string::npos)
        return "В этой игре уже два игрока";
    if (why.find("no referee answered") != std::string::npos)
        return "Сервер не ответил: нет ни одного судьи";
    return "Сервер отказал";
}

// A friend's code as a player may type it: blanks around it and small letters are fine.
std::string codeTyped(const std::string& text) {
    std::string code;
    for (char c : text) {
        if (c != ' ' && c != '\t')
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

}  // namespace

ServerPlay::ServerPlay(TForm1& form, WindowRecord& record, Options options)
    : form_(form),
      record_(record),
      options_(options),
      away_(kAway, std::chrono::milliseconds(options.graceMs),
            [this](AwayCountdown::Change c) { awayChanged(c); }) {
    lobbyTimer_.setInterval(options_.lobbyRefreshMs);
    connect(&lobbyTimer_, &QTimer::timeout, this, [this] { askLobby(); });
    form_.session().addSettledListener([self = QPointer<ServerPlay>(this)] {
        if (self && self->inMatch())
            self->showStatus();
    });
    form_.session().netView().serverOffered = true;
}

ServerPlay::~ServerPlay() = default;

bool ServerPlay::click(Ctl c) {
    switch (c) {
        case Ctl::NetServer:
            openScreen();
            return true;
        case Ctl::ServerBack:
            closeScreen();
            return true;
        case Ctl::ServerCreate:
            rejoinCode_.clear();
            if (OnlineWorker* w = worker()) {
                status("Создаём игру…");
                w->create();
            }
            return true;
        case Ctl::ServerQuick:
            rejoinCode_.clear();
            if (OnlineWorker* w = worker()) {
                status("Ищем соперника…");
                w->quick();
            }
            return true;
        case Ctl::ServerEnter: {
            const std::string code = codeTyped(form_.text(Ctl::ServerCode));
            if (!validCode(code)) {
                status("Код друга — шесть латинских букв");
                return true;
            }
            if (OnlineWorker* w = worker()) {
                status("Входим в игру " + code + "…");
                w->join(code);
            }
            return true;
        }
        default:
            return false;
    }
}

bool ServerPlay::escape() {
    if (!form_.netView().server)
        return false;
    closeScreen();
    return true;
}

void ServerPlay::status(const std::string& text) {
    form_.session().netView().status = text;
    form_.session().present();
}

void ServerPlay::openScreen() {
    const GameState& s = form_.state();
    if (s.screen != Screen::MainMenu || s.closed || inMatch())
        return;
    NetView& net = form_.session().netView();
    net.server = true;
    net.status.clear();
    if (options_.settings) {
        if (form_.text(Ctl::ServerAddress).empty())
            form_.setText(Ctl::ServerAddress,
                          options_.settings->value(kAddressKey).toString().toStdString());
        if (form_.text(Ctl::ServerUser).empty())
            form_.setText(Ctl::ServerUser,
                          options_.settings->value(kUserKey).toString().toStdString());
    }
    form_.session().present();
    if (auto* list = qobject_cast<QPlainTextEdit*>(form_.widget(Ctl::ServerLobby));
        list && !clicksWatched_) {
        clicksWatched_ = true;
        new LineClicks(list, [this](int line) { pickOpen(line); });
    }
    form_.focusFirstControl();
    // The open matches of a server the player has used before come at once.
    if (serverUrl(form_.text(Ctl::ServerAddress)) && validPlayer(form_.text(Ctl::ServerUser)))
        askLobby();
    lobbyTimer_.start();
}

void ServerPlay::rejoin(const UnfinishedGame& game) {
    if (!game.wayBack || inMatch())
        return;
    const WayBack& way = *game.wayBack;
    // Filled in before the screen opens, which fills empty boxes from the kept settings.
    form_.setText(Ctl::ServerAddress, way.host);
    form_.setText(Ctl::ServerUser, way.user);
    form_.setText(Ctl::ServerCode, way.code);
    openScreen();
    if (!form_.netView().server)
        return;
    rejoinCode_ = way.code;
    rejoinRecord_ = game.path;
    click(Ctl::ServerEnter);
}

void ServerPlay::closeScreen() {
    rejoinCode_.clear();
    lobbyTimer_.stop();
    NetView& net = form_.session().netView();
    net.server = false;
    net.status.clear();
    form_.session().present();
    form_.focusFirstControl();
}

OnlineWorker* ServerPlay::worker() {
    if (inMatch())
        return worker_.get();
    const auto url = serverUrl(form_.text(Ctl::ServerAddress));
    if (!url) {
        status("Адрес сервера не понят: нужно имя или адрес машины, можно с :порт");
        return nullptr;
    }
    const std::string user = form_.text(Ctl::ServerUser);
    if (!validPlayer(user)) {
        status("Имя на сервере: латинские буквы, цифры, - и _, не длиннее 32");
        return nullptr;
    }
    const std::string password = form_.text(Ctl::ServerPassword);
    if (options_.settings) {
        options_.settings->setValue(kAddressKey,
                                    QString::fromStdString(form_.text(Ctl::ServerAddress)));
        options_.settings->setValue(kUserKey, QString::fromStdString(user));
    }
    const std::string key = *url + '\n' + user + '\n' + password;
    if (worker_ && workerFor_ == key)
        return worker_.get();
    retireWorker();
    workerFor_ = key;
    workerUrl_ = *url;
    workerUser_ = user;
    const ServerAddress where{.urls = {*url}, .user = user, .password = password};
    worker_ = std::make_unique<OnlineWorker>(
        where, user,
        OnlineWorker::Events{
            .seated = [this](Seat seat, const std::string& code,
                             bool fresh) { seated(seat, code, fresh); },
            .lobby =
                [this](const std::vector<std::string>& open) {
                    open_.clear();
                    std::string lines;
                    for (const std::string& line : open) {
                        const size_t blank = line.find(' ');
                        const std::string code = line.substr(0, blank);
                        const std::string host =
                            blank == std::string::npos ? "" : line.substr(blank + 1);
                        // The lobby's list is a stranger's: only a code and a name are shown.
                        if (!validCode(code) || !validPlayer(host))
                            continue;
                        open_.push_back(code);
                        lines += (lines.empty() ? "" : "\n") + code + " — " + host;
                    }
                    NetView& net = form_.session().netView();
                    if (net.lobby != lines) {
                        net.lobby = lines;
                        form_.session().present();
                    }
                },
            .failed = [this](OnlineWorker::Failure kind,
                             const std::string& detail) { failed(kind, detail); },
            .logged =
                [this](const LogEntry& e) {
                    if (inMatch())
                        match_->logged(e);
                },
            .notTaken =
                [this](const std::string&) {
                    if (!inMatch())
                        return;
                    match_->notTaken();
                    status("Игра " + form_.netView().code + ": сервер не принял ход");
                },
            .connection =
                [this](bool up) {
                    if (inMatch())
                        match_->connection(up);
                },
            .presence =
                [this](std::optional<std::chrono::milliseconds> silence) {
                    if (inMatch())
                        match_->otherSilent(silence);
                },
            .otherIn =
                [this](bool in) {
                    otherIn_ = in;
                    if (inMatch())
                        showStatus();
                },
        });
    return worker_.get();
}

void ServerPlay::retireWorker() {
    // The old worker may still be calling a server that does not answer: the window does not
    // wait for it.
    std::erase_if(retired_, [](const auto& w) { return w->finished(); });
    if (worker_) {
        worker_->retire();
        retired_.push_back(std::move(worker_));
    }
}

void ServerPlay::askLobby() {
    if (!form_.netView().server || inMatch())
        return lobbyTimer_.stop();
    if (OnlineWorker* w = worker())
        w->list();
}

void ServerPlay::pickOpen(int line) {
    if (line < 0 || line >= static_cast<int>(open_.size()))
        return;
    form_.setText(Ctl::ServerCode, open_[static_cast<size_t>(line)]);
}

void ServerPlay::failed(OnlineWorker::Failure kind, const std::string& detail) {
    if (inMatch())
        return;
    switch (kind) {
        case OnlineWorker::Failure::Connection:
            // The server the worker called: the box may hold another address by now.
            return status("Нет связи с сервером " + workerUrl_);
        case OnlineWorker::Failure::Credentials:
            // Coming back to a match on a server with passwords: the password is never kept.
            if (!rejoinCode_.empty() && form_.text(Ctl::ServerPassword).empty())
                return status("Введите пароль и нажмите «Войти»");
            return status("Сервер не принял имя или пароль");
        case OnlineWorker::Failure::Refused:
            return status(refusalLine(detail));
    }
}

void ServerPlay::seated(Seat seat, const std::string& code, bool fresh) {
    if (inMatch())
        return;
    lobbyTimer_.stop();
    // Both players begin from the state of a fresh launch, and play the match's log from its
    // start: a player who comes back to a match finds it as it stands.
    record_.startAfresh();
    // The record keeps the way back, should the window be killed: both seats come back alike.
    if (const std::string way =
            wayBackRemark(WayBack{.host = workerUrl_, .user = workerUser_, .code = code});
        !way.empty())
        record_.remark(way);
    // A player come back from a killed window: the record of this match holds all of the log,
    // and takes the killed one's place.
    if (!rejoinCode_.empty() && code == rejoinCode_)
        record_.takePlaceOf(rejoinRecord_);
    rejoinCode_.clear();
    NetView& net = form_.session().netView();
    net.screen = false;
    net.server = false;
    net.choice = false;
    net.hero = seat == Seat::Host ? 1 : 2;
    net.code = code;
    form_.session().startAfresh();
    otherIn_.reset();
    away_.reset();
    match_.reset();
    match_ = std::make_unique<ServerMatch>(
        form_, *worker_, seat, fresh && seat == Seat::Host,
        RemoteMatch::Events{.otherMove = {},
                            .lost = [this](const std::string&) { showStatus(); },
                            .back = [this] { showStatus(); },
                            .presence = [this](const RemoteMatch::Presence& p) { away_.told(p); },
                            .ended = [this](const RemoteMatch::End& e) { ended(e); }},
        [this] { showStatus(); });
    showStatus();
    form_.focusFirstControl();
}

void ServerPlay::leaveMatch() {
    if (!inMatch())
        return;
    record_.remark("the game through the server left: the other player did not come back");
    match_->leave();
    away_.reset();
    form_.session().netView().code.clear();
    // The worker follows the match no more, and so says no more that this player is there.
    retireWorker();
    workerFor_.clear();
}

void ServerPlay::ended(const RemoteMatch::End& e) {
    away_.reset();
    const std::string line = e.finished ? std::string() : e.line;
    if (!line.empty())
        record_.remark("the game through the server ended: " + line);
    NetView& net = form_.session().netView();
    net.hero = 0;
    net.code.clear();
    net.status = line;
    form_.session().present();
}

void ServerPlay::awayChanged(AwayCountdown::Change c) {
    if (!inMatch())
        return;
    NetView& net = form_.session().netView();
    switch (c) {
        case AwayCountdown::Change::Due:
            net.choice = true;
            record_.remark("the other player did not come back");
            return status("Соперник не вернулся" + std::string(kChoiceLine));
        case AwayCountdown::Change::Withdrawn:
            net.choice = false;
            record_.remark("the other player is back");
            break;
        case AwayCountdown::Change::Count:
        case AwayCountdown::Change::None:
            break;
    }
    showStatus();
}

void ServerPlay::showStatus() {
    if (!inMatch())
        return;
    NetView& net = form_.session().netView();
    if (net.choice)
        return;
    std::string line = "Игра " + net.code + ": ";
    if (!match_->connected())
        line += "связь с сервером потеряна, соединяемся снова…";
    else if (const auto left = away_.secondsLeft())
        line += "соперник не на связи, ждём его ещё " + std::to_string(*left) + " с";
    else if (match_->inFlight() > 0)
        line += "ход отправлен";
    else
        line += waitLine(form_.state(), netSeat(net), false);
    // The creator of a match learns when the friend it gave the code to has come in.
    if (match_->connected() && otherIn_ == false)
        line += "; соперник ещё не вошёл";
    if (net.status != line)
        status(line);
}

}  // namespace dolmir
