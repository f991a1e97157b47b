// window_record.h: the games played in a window written down as they are played, a record per
// game, and the player told once when a record cannot be written.
#pragma once

#include <QDateTime>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "qtwindow/launch_script.h"
#include "qtwindow/records.h"
#include "shell/recorder.h"

namespace dolmir {

class Desktop;
class TForm1;
struct UnfinishedGame;

// Each game, from "Новая игра" to the battle's end or the window's close, gets a record of its
// own in `folder`, named by the time it began and the heroes' nicknames. A game goes on from the
// ones before it in the same launch, so its record holds the launch's moves before it too, and
// replays alone; a launch that starts no game writes none.
class WindowRecord {
  public:
    using Clock = std::function<QDateTime()>;

    WindowRecord(TForm1& form, Desktop& desktop, std::string folder,
                 Clock clock = &QDateTime::currentDateTime);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    // The record of the game under way, while it is written.
    const RecordFile* file() const { return file_.get(); }
    // Everything played since the launch, as a script.
    const std::string& launchScript() const { return launch_.text(); }

    // The window has taken up `game` again: its moves are the launch's from now on, and its
    // record goes on in a new one, which takes the old one's place once it holds all of it.
    void goOnWith(const UnfinishedGame& game);
    // Looks at the newest record: when it ends in a game under way, the main menu offers to
    // take it up again, and "Продолжить игру" does. A game with another machine this window
    // was killed in is offered as "Вернуться в игру" when the window can play one: its record
    // goes on, and `rejoin` takes the game back to the other machine. A match through a server
    // is only handed to `rejoin`: coming back, the window plays the match's log from its start,
    // and its next record holds all of it.
    void offerUnfinishedGame();
    void setRejoin(std::function<void(const UnfinishedGame&)> rejoin) {
        rejoin_ = std::move(rejoin);
    }
    // The window begins again from a fresh state (a game with another machine): the launch's
    // moves so far are no part of what follows, whose record starts from nothing. Such a
    // record says so, and is never offered to be taken up again on this machine alone: half
    // of it was another player's.
    void startAfresh();
    // The next record opened holds all of the game the record at `path` held: once it is open,
    // the old one is removed.
    void takePlaceOf(std::string path) { replaced_ = std::move(path); }
    // A line of the record that the replay passes over: what happened to the connection of a
    // game with another machine, and why, where it happened.
    void remark(const std::string& text);

  private:
    void settled();
    void startGame(const std::string& before, const std::string& lead);
    // Starts the record of the game under way, named for `nicknames`, with `moves` in it; false
    // when it cannot be.
    bool openRecord(const std::string& moves, const std::array<std::string, 2>& nicknames);
    void endGame();
    // Says in the error box, once a launch, why a record could not be written.
    void tell(const std::string& message);

    TForm1& form_;
    Desktop& desktop_;
    std::string folder_;
    Clock clock_;
    LaunchScriptBuf launch_;
    std::ostream out_{&launch_};
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<RecordFile> file_;
    std::array<std::string, 2> namedFor_;  // the nicknames the record's name has
    size_t settledSize_ = 0;               // the launch's script as the last move left it
    bool gameWas_ = false;                 // a game was under way as the last move ended
    bool told_ = false;
    std::unique_ptr<UnfinishedGame> unfinished_;
    std::function<void(const UnfinishedGame&)> rejoin_;
    std::string replaced_;  // the record the next one takes the place of
};

}  // namespace dolmir
