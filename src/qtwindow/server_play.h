// server_play.h: the game window's play through a server: the server screen, the lobby's
// requests, and a match whose moves are the referee's log played on this window's session.
#pragma once

#include <QObject>
#include <QSettings>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qtwindow/away_watch.h"
#include "qtwindow/online_worker.h"
#include "qtwindow/server_match.h"
#include "shell/controls.h"

namespace dolmir {

class TForm1;
class WindowRecord;
struct UnfinishedGame;

class ServerPlay : public QObject {
  public:
    struct Options {
        // Where the server's address and the player's name are kept from one launch to the
        // next; none keeps nothing. The password is never kept.
        QSettings* settings = nullptr;
        int lobbyRefreshMs = 5000;  // how often the open matches are asked for while on show
        int graceMs = 90'000;       // how long the other player may be away before the choice
    };

    ServerPlay(TForm1& form, WindowRecord& record, Options options);
    ~ServerPlay() override;

    // The server screen's buttons, and "Через сервер" on the network screen; false for any
    // other control.
    bool click(Ctl c);
    // Esc on the server screen goes back to the network screen; false elsewhere.
    bool escape();
    bool inMatch() const { return match_ && !match_->over(); }
    // The player's window was killed in the match `game` was recorded in: the server screen
    // opens with the server and name it was played with, and the match's code is joined at once
    // with the password the box holds, if any.
    void rejoin(const UnfinishedGame& game);
    // Leaves the match for the choice of a player whose opponent has gone: the server is told
    // nothing more, and this player is soon silent to it.
    void leaveMatch();

  private:
    void openScreen();
    void closeScreen();
    // The worker for the screen's server and name, made again when either changed; none, with
    // the status line saying why, when they are no server or name.
    OnlineWorker* worker();
    // Lets the worker go, to end on its own thread, and forgets those that have ended.
    void retireWorker();
    void askLobby();
    void pickOpen(int line);
    void seated(Seat seat, const std::string& code, bool fresh);
    void ended(const RemoteMatch::End& e);
    void awayChanged(AwayCountdown::Change c);
    void failed(OnlineWorker::Failure kind, const std::string& detail);
    void showStatus();
    void status(const std::string& text);

    TForm1& form_;
    WindowRecord& record_;
    Options options_;
    std::unique_ptr<OnlineWorker> worker_;
    // Workers given up for another server or name, ending on their own threads.
    std::vector<std::unique_ptr<OnlineWorker>> retired_;
    std::string workerFor_;   // the URL, name and password the worker connects with
    std::string workerUrl_;   // the URL alone
    std::string workerUser_;  // and the name
    // The match a killed window comes back to, and the record it was killed in, until seated.
    std::string rejoinCode_;
    std::string rejoinRecord_;
    QTimer lobbyTimer_;
    bool clicksWatched_ = false;
    std::vector<std::string> open_;  // the open matches as the lobby listed them
    // The match this window plays, kept once over until the next one.
    std::unique_ptr<ServerMatch> match_;
    std::optional<bool> otherIn_;  // whether the match has its other player, once told
    AwayWatch away_;               // the other player's grace, once away
};

}  // namespace dolmir
