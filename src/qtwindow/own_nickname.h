// own_nickname.h: a game with another machine begins with this player's own kept nickname.
#pragma once

#include <QObject>
#include <QSettings>

namespace dolmir {

class TForm1;

// When the nicknames screen of a game with another machine comes, this player types the
// nickname `settings` keep as theirs into their own hero's box: a move of this side like any
// other, which reaches the other machine and both records. Theirs is the kept name of hero 1,
// the box a player fills for themselves in a game on one machine, whichever hero they play
// here. A player who never chose one, or who has typed one in this game already, is left as is.
class OwnNickname : public QObject {
  public:
    OwnNickname(TForm1& form, const QSettings* settings);

  private:
    void settled();
    void typeOwn();

    TForm1& form_;
    const QSettings* settings_;
    bool onNicknames_ = false;  // as the last move left the game
};

}  // namespace dolmir
