// server_play.cpp: the server screen's buttons turned into the lobby's requests, the log of the
// match played on the session as the referee wrote it, and the status line of it all.
#include "qtwindow/server_play.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <cctype>

#include "game/rolls.h"
#include "moves/apply.h"
#include "moves/judge.h"
#include "qtwindow/line_clicks.h"
#include "qtwindow/main_window.h"
#include "qtwindow/server_address.h"
#include "qtwindow/window_record.h"
#include "referee/match_game.h"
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
    : form_(form), record_(record), options_(options) {
    lobbyTimer_.setInterval(options_.lobbyRefreshMs);
    connect(&lobbyTimer_, &QTimer::timeout, this, [this] { askLobby(); });
    countdown_.setInterval(1000);
    connect(&countdown_, &QTimer::timeout, this, [this] { showStatus(); });
    form_.session().addSettledListener([self = QPointer<ServerPlay>(this)] {
        if (self && self->match_)
            self->showStatus();
    });
    form_.session().netView().serverOffered = true;
}

ServerPlay::~ServerPlay() {
    if (match_)
        form_.session().setGate({});
}

bool ServerPlay::click(Ctl c) {
    switch (c) {
        case Ctl::NetServer:
            openScreen();
            return true;
        case Ctl::ServerBack:
            closeScreen();
            return true;
        case Ctl::ServerCreate:
            if (OnlineWorker* w = worker()) {
                status("Создаём игру…");
                w->create();
            }
            return true;
        case Ctl::ServerQuick:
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
    if (s.screen != Screen::MainMenu || s.closed || match_)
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

void ServerPlay::closeScreen() {
    lobbyTimer_.stop();
    NetView& net = form_.session().netView();
    net.server = false;
    net.status.clear();
    form_.session().present();
    form_.focusFirstControl();
}

OnlineWorker* ServerPlay::worker() {
    if (match_)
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
            .logged = [this](const LogEntry& e) { logged(e); },
            .notTaken =
                [this](const std::string&) {
                    inFlight_ = std::max(0, inFlight_ - 1);
                    if (match_)
                        status("Игра " + form_.netView().code + ": сервер не принял ход");
                },
            .connection =
                [this](bool up) {
                    up_ = up;
                    if (match_)
                        showStatus();
                },
            .presence =
                [this](std::optional<std::chrono::milliseconds> silence) {
                    otherSilence_ = silence;
                    silenceTold_.restart();
                    if (match_)
                        showStatus();
                },
            .otherIn =
                [this](bool in) {
                    otherIn_ = in;
                    if (match_)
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
    if (!form_.netView().server || match_)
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
    if (match_)
        return;
    switch (kind) {
        case OnlineWorker::Failure::Connection:
            // The server the worker called: the box may hold another address by now.
            return status("Нет связи с сервером " + workerUrl_);
        case OnlineWorker::Failure::Credentials:
            return status("Сервер не принял имя или пароль");
        case OnlineWorker::Failure::Refused:
            return status(refusalLine(detail));
    }
}

void ServerPlay::seated(Seat seat, const std::string& code, bool fresh) {
    if (match_)
        return;
    lobbyTimer_.stop();
    // Both players begin from the state of a fresh launch, and play the match's log from its
    // start: a player who comes back to a match finds it as it stands.
    record_.startAfresh();
    NetView& net = form_.session().netView();
    net.screen = false;
    net.server = false;
    net.choice = false;
    net.hero = seat == Seat::Host ? 1 : 2;
    net.code = code;
    form_.session().startAfresh();
    match_ = true;
    startPending_ = fresh && seat == Seat::Host;
    inFlight_ = 0;
    up_ = true;
    otherSilence_.reset();
    otherIn_.reset();
    countdown_.start();
    form_.session().setGate([this](const Move& m) {
        const GameState& now = form_.state();
        switch (judge(now, netSeat(form_.netView()), m)) {
            case Verdict::Admitted:
                break;
            case Verdict::Local:
                return Session::Gate::Carry;
            default:
                return Session::Gate::Refused;
        }
        ++inFlight_;
        worker_->send(m);
        showStatus();
        return Session::Gate::Taken;
    });
    showStatus();
    form_.focusFirstControl();
}

void ServerPlay::logged(const LogEntry& e) {
    if (!match_)
        return;
    if (e.data == kLogOpening) {
        // A match just made: its host's first act begins the game.
        if (startPending_) {
            startPending_ = false;
            form_.step([this] { form_.session().click(Ctl::Newgame); });
        }
        return;
    }
    const auto act = readLogMessage(e.data);
    const GameState& s = form_.state();
    // The client's own game played the message already; a move this game would not make
    // means the two games parted, and none of the log after it can be played here.
    // A log line does not say whose act it is: the act is its owner's, who must be admitted.
    if (!act || judge(s, ownerOf(s, act->move), act->move) != Verdict::Admitted)
        return endMatch("Сервер прислал ход не по правилам, игра остановлена");
    if (ownerOf(s, act->move) == netSeat(form_.netView()))
        inFlight_ = std::max(0, inFlight_ - 1);
    ScriptedRolls rolls;
    for (int r : act->rolls) rolls.queue(r);
    form_.step([this, &act, &rolls] { form_.session().playAgreed(act->move, rolls); });
    // The battle's end is the match's.
    if (form_.state().screen == Screen::MainMenu && !form_.state().closed)
        endMatch({});
}

void ServerPlay::leaveMatch() {
    if (!match_)
        return;
    record_.remark("the game through the server left: the other player did not come back");
    match_ = false;
    startPending_ = false;
    countdown_.stop();
    form_.session().setGate({});
    form_.session().netView().code.clear();
    // The worker follows the match no more, and so says no more that this player is there.
    retireWorker();
    workerFor_.clear();
}

void ServerPlay::endMatch(const std::string& line) {
    match_ = false;
    countdown_.stop();
    startPending_ = false;
    form_.session().setGate({});
    if (!line.empty())
        record_.remark("the game through the server ended: " + line);
    NetView& net = form_.session().netView();
    net.hero = 0;
    net.code.clear();
    net.status = line;
    form_.session().present();
}

void ServerPlay::showStatus() {
    if (!match_)
        return;
    NetView& net = form_.session().netView();
    // The other player silent, as last told and counted on since; not while this side's own
    // connection is down, when the silence is this side's.
    std::optional<std::chrono::milliseconds> silent;
    if (up_ && otherSilence_)
        silent = *otherSilence_ + std::chrono::milliseconds(silenceTold_.elapsed());
    const bool away = silent && *silent >= kAway;
    const auto left = away ? kAway + std::chrono::milliseconds(options_.graceMs) - *silent
                           : std::chrono::milliseconds(0);
    if (away && left <= std::chrono::milliseconds(0)) {
        if (!net.choice) {
            net.choice = true;
            record_.remark("the other player did not come back");
            status("Соперник не вернулся" + std::string(kChoiceLine));
        }
        return;
    }
    if (net.choice) {
        // Only a word of the other player takes the choice back; while nothing is known (this
        // side's connection down, no referee telling), it stays.
        if (!silent)
            return;
        net.choice = false;
        record_.remark("the other player is back");
    }
    std::string line = "Игра " + net.code + ": ";
    if (!up_)
        line += "связь с сервером потеряна, соединяемся снова…";
    else if (away)
        line += "соперник не на связи, ждём его ещё " +
                std::to_string((left.count() + 999) / 1000) + " с";
    else if (inFlight_ > 0)
        line += "ход отправлен";
    else
        line += waitLine(form_.state(), netSeat(net), false);
    // The creator of a match learns when the friend it gave the code to has come in.
    if (up_ && otherIn_ == false)
        line += "; соперник ещё не вошёл";
    if (net.status != line)
        status(line);
}

}  // namespace dolmir
