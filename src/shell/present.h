// present.h: the window drawn from the game state.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "shell/net_view.h"
#include "shell/window.h"

namespace dolmir {

// Brings a window up to date with the state, and with what it shows of a game with another
// machine, after each move, writing only what changed since the last time, so a battle-log entry
// costs what the entry costs, not what the log does.
// A screen's texts follow the state while its stage of the game lasts; afterwards they keep
// their last look, hidden, as the window has always kept them.
class Presenter {
  public:
    // Starts from the window as the layout table builds it.
    Presenter();

    void present(const GameState& s, const NetView& net, Window& w);
    // Draws a game taken up again: what it did before (the links it opened, a close) is not
    // done again.
    void presentTakenUp(const GameState& s, const NetView& net, Window& w);

  private:
    struct Shown {
        bool visible = false;
        bool enabled = true;
        std::string text;
        std::string hint;
        int gaugeMax = 0;
        int gaugeProgress = 0;
    };

    void showScreen(const GameState& s, const NetView& net, Window& w);
    void presentInputs(const GameState& s, const NetView& net, Window& w);
    void presentSeat(const GameState& s, const NetView& net, Window& w);
    void presentTraining(const GameState& s, Window& w);
    void presentShop(const GameState& s, Window& w);
    void presentBattle(const GameState& s, const NetView& net, Window& w);

    void text(Window& w, Ctl c, const std::string& t);
    void hint(Window& w, Ctl c, const std::string& h);
    void gauge(Window& w, Ctl c, int max, int progress);
    void enable(Window& w, Ctl c, bool on);
    Shown& at(Ctl c) { return shown_[static_cast<size_t>(index(c))]; }

    std::vector<Shown> shown_;
    std::vector<bool> visible_;  // scratch: what the current screen shows
    size_t logShown_ = 0;
    int linksShown_ = 0;
    bool closedShown_ = false;
};

}  // namespace dolmir
