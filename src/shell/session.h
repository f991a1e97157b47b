// session.h: one window's game: the state, the rules applied to it, and the window drawn from it.
#pragma once

#include <string>

#include "game/game_state.h"
#include "game/move.h"
#include "game/rolls.h"
#include "shell/present.h"
#include "shell/recorder.h"
#include "shell/window.h"

namespace dolmir {

// What a window hands its player's input to. Every input becomes a move; the move is carried
// out on the state, written to the record if there is one, and the window is brought up to date.
class Session {
  public:
    Session(Window& w, RollSource& rolls) : w_(w), rolls_(rolls) {}

    // The window's creation: its pictures.
    void create();

    void play(const Move& m);
    // A player's click; nothing happens for a control a click does nothing on.
    void click(Ctl c);
    // The text a nickname box now holds, as the player left it.
    void type(Ctl box, const std::string& text);
    // The item a player selected in a class list.
    void select(Ctl list, int item);
    void pressEscape() { play(move(Act::Escape)); }
    void pressCloseBox() { play(move(Act::CloseBox)); }

    // For tests and tools that set the state up by hand: draws the window from it.
    void present() { presenter_.present(s_, w_); }

    void setRecorder(Recorder* r) { recorder_ = r; }

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }
    RollSource& rolls() { return rolls_; }

  private:
    GameState s_;
    Window& w_;
    RollSource& rolls_;
    Presenter presenter_;
    Recorder* recorder_ = nullptr;
};

}  // namespace dolmir
