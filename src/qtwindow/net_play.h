// net_play.h: the game window's play with another machine: the main menu's "Игра по сети",
// the network screen, the match under the session, its status line and the end of it.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/rules_state.h"
#include "net/lan_finder.h"
#include "net/lan_match.h"
#include "net/wire.h"
#include "qtwindow/away_watch.h"
#include "qtwindow/own_nickname.h"
#include "qtwindow/way_back.h"
#include "shell/controls.h"

class QSettings;

namespace dolmir {

class ServerPlay;
class TForm1;
class WindowRecord;
struct UnfinishedGame;

class NetPlay : public QObject {
  public:
    struct Options {
        std::uint16_t port = net::kDefaultPort;     // the host's TCP port; 0 takes a free one
        std::uint16_t lanPort = net::kDefaultPort;  // the UDP port games are announced on
        int graceMs = net::NetMatch::kGraceMs;      // how long a dropped connection may stay away
        bool announce = true;                       // the host says on the local network it waits
        // Where play through a server keeps its server and name, and where this player's own
        // nickname is found for a game with another machine; none keeps nothing.
        QSettings* settings = nullptr;
        int lobbyRefreshMs = 5000;  // how often the server's open matches are asked for
    };

    NetPlay(TForm1& form, WindowRecord& record, Options options);
    ~NetPlay() override;

    const net::NetMatch* match() const { return match_ ? &match_->net() : nullptr; }
    std::uint16_t hostPort() const { return match_ ? match_->net().port() : 0; }
    const net::LanListener* listener() const { return listener_.get(); }
    // Play through a server, where the game is built with it.
    ServerPlay* server() const { return server_.get(); }

  private:
    bool click(Ctl c);
    void openScreen();
    void closeScreen();
    // A match of this seat, its events told to this window.
    void startMatch(Seat seat);
    void hostGame();
    void joinGame();
    void pickFound(int line);
    void joined();
    // The guest's window was killed in `game`, taken up again from its record: back to the host;
    // or either player's window in a match through a server: back to the server's screen.
    void rejoin(const UnfinishedGame& game);
    void lost(const std::string& why);
    void back();
    void ended(const RemoteMatch::End& e);
    void awayChanged(AwayCountdown::Change c);
    // Ends the game with the other machine, whichever way it was played, for the choice.
    void leaveOtherMachine();
    void takeWin();
    void letComputer();
    // Drops the match once its own call is over.
    void dropMatch();
    void settled();
    void showStatus();
    void status(const std::string& text);
    bool inGame() const;
    std::string hostLine() const;

    TForm1& form_;
    WindowRecord& record_;
    Options options_;
    OwnNickname ownNickname_;
    std::unique_ptr<net::LanMatch> match_;
    std::vector<std::unique_ptr<net::LanMatch>> retired_;  // dropped, to be deleted
    std::unique_ptr<net::LanListener> listener_;
    std::unique_ptr<net::LanAnnouncer> announcer_;
    std::unique_ptr<ServerPlay> server_;
    AwayWatch away_;      // the grace of a dropped connection
    std::string target_;  // the address the guest calls, as shown
    WayBack calling_;     // the host and port the guest calls
    bool leaving_ = false;
    Screen lastScreen_ = Screen::MainMenu;  // as the last move left it
    bool foundWatched_ = false;             // the found games' list answers clicks
};

}  // namespace dolmir
