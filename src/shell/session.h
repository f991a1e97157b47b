// session.h: one window's game: the state, the rules applied to it, and the window drawn from it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/rolls.h"
#include "shell/net_view.h"
#include "shell/present.h"
#include "shell/recorder.h"
#include "shell/window.h"

namespace dolmir {

// How the computer's battle actions are paced: all at once (replays and tests), or each waiting
// until it is called for: by the window's timer, so that a person can follow the battle, or by
// a record's `computer` line, where it took effect in the window. Other acts always come at once.
enum class Pace { AtOnce, Waits };

// What a window hands its player's input to. Every input becomes a move; the move is carried
// out on the state, written to the record if there is one, and the window is brought up to date.
// Then the computer plays its heroes' acts that have come due, through the same path.
class Session {
  public:
    // Acts of the computer in a row before it stops until the next input: a battle of two
    // computers that cannot end must not hang the game.
    static constexpr int kComputerStreak = 10'000;

    Session(Window& w, RollSource& rolls) : w_(w), rolls_(rolls) {}

    // The window's creation: its pictures.
    void create();

    // A player's move, then the computer's acts it makes due. A selection in a computer hero's
    // class list is not the player's to make: the list is put back.
    void play(const Move& m);
    // A player's click; nothing happens for a control a click does nothing on, nor for a battle
    // button while the computer's hero is to act.
    void click(Ctl c);
    // The text a nickname box now holds, as the player left it.
    void type(Ctl box, const std::string& text);
    // The item a player selected in a class list or the computer's level group.
    void select(Ctl list, int item);
    // A "Играет компьютер" box checked or not as the kept settings say, on show or not.
    void check(Ctl box, bool on);
    void pressEscape() { play(move(Act::Escape)); }
    void pressCloseBox() { play(move(Act::CloseBox)); }

    // For tests and tools that set the state up by hand: draws the window from it.
    void present() { presenter_.present(s_, net_, w_); }
    // A move of this window's player that the other machine's link had taken was dropped, as
    // the game had moved past it: the window is drawn again and told, as after a refused move,
    // so that nothing says the move still waits.
    void moveDropped() {
        present();
        tellSettled();
    }

    // The main menu offers, or no longer offers, a game left under way to take up again.
    void offerResume(bool offered);
    // Takes up a game again as it stood: the window drawn from it, the computer going on where
    // it was; the next new game plays a computer of its own.
    void goOnWith(const GameState& game);
    // Begins again from the state of a fresh launch, with no computer seed: both machines of a
    // game with another one start alike. What the window shows of that game stays as it was.
    void startAfresh();

    void setRecorder(Recorder* r) { recorder_ = r; }
    // The seed of the computer's choices from now on; the record says where it took force.
    void setComputerSeed(std::uint64_t seed);
    // The game's own seeds, from `draw`: one at once for the game to come, and a fresh one at
    // each new game after it. Replays and tests draw none: their seeds are the script's, if any.
    void drawComputerSeeds(std::function<std::uint64_t()> draw);
    void setPace(Pace p) { pace_ = p; }
    // Told of each move just before it is carried out, and whether the computer made it.
    void setMoveListener(std::function<void(const Move&, bool byComputer)> l) {
        listener_ = std::move(l);
    }
    // What becomes of a move of this window's player in a game of two machines: carried out
    // here at once, taken by the other machine's link (carried out later, through playAgreed,
    // once both sides have their part), or refused, and the window drawn back as it was.
    enum class Gate { Carry, Taken, Refused };
    void setGate(std::function<Gate(const Move&)> gate) { gate_ = std::move(gate); }
    // A move both machines carry out, as they agreed on it, with the rolls of both sides.
    void playAgreed(const Move& m, RollSource& rolls);

    // Told once a move and the computer's acts that came at once after it are over, once a move
    // of this window's player has been taken by the gate to wait for the other side, and once
    // the window has begun afresh.
    void addSettledListener(std::function<void()> l) { settled_.push_back(std::move(l)); }
    // Told when a battle has just ended: the window shows the battle as its last act left it
    // until it calls present(), so that the players see how it ended. Without it the main menu
    // comes at once.
    void setBattleEndHold(std::function<void()> hold) { battleEndHold_ = std::move(hold); }
    // Told when a battle action of the computer has come due and waits to be called for.
    void setComputerWaiting(std::function<void()> w) { waiting_ = std::move(w); }

    // Lets the computer go on after it stopped at kComputerStreak acts in a row.
    void resumeComputer();
    // A battle action of the computer is due and waits to be called for.
    bool computerWaiting() const;
    // The battle action the computer would play now, when one waits.
    std::optional<Move> computerActWaiting() const;
    // Called for: the computer's battle action (as computerActWaiting gave it), then what
    // follows at once.
    void playComputerAct(const Move& m);

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }
    // What the window shows of a game with another machine, drawn with the state.
    NetView& netView() { return net_; }
    const NetView& netView() const { return net_; }
    RollSource& rolls() { return rolls_; }

  private:
    void carryOut(const Move& m, bool byComputer);
    void playNow(const Move& m);
    void computerActs();
    // The record writes the move and the acts that came at once after it.
    void settle();
    void tellSettled();

    GameState s_;
    NetView net_;  // the window's, not the game's: a game taken up again leaves it as it was
    Window& w_;
    RollSource& rolls_;
    Presenter presenter_;
    Recorder* recorder_ = nullptr;
    Pace pace_ = Pace::AtOnce;
    std::function<void(const Move&, bool)> listener_;
    std::function<void()> waiting_;
    std::vector<std::function<void()>> settled_;
    std::function<void()> battleEndHold_;
    std::function<Gate(const Move&)> gate_;
    RollSource* agreedRolls_ = nullptr;  // while an agreed move is carried out
    std::function<std::uint64_t()> drawSeed_;
    bool seedPlayed_ = false;  // a new game has begun on the seed drawn last
};

}  // namespace dolmir
