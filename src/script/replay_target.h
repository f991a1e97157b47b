// replay_target.h: the window a replay script plays on, as a player sees and uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "shell/controls.h"
#include "shell/recorder.h"
#include "shell/session.h"

namespace dolmir {

struct ReplayEvent {
    std::string kind;  // "error", "open", "closed", or "computer" with the act as a command
    std::string text;
};

class ReplayTarget {
  public:
    virtual ~ReplayTarget() = default;
    virtual void click(Ctl c) = 0;
    virtual void pressEscape() = 0;
    virtual void pressCloseBox() = 0;
    virtual void type(Ctl c, const std::string& text) = 0;
    virtual void select(Ctl c, int item) = 0;
    // A check box checked or not, on show or not, as kept settings set it.
    virtual void check(Ctl c, bool on) = 0;
    // A record's forfeit: the hero's player had gone from a game of two machines.
    virtual void forfeit(Hero gone) = 0;
    virtual void queueRoll(int roll) = 0;
    // The computer goes on with acts it stopped short of (a battle of two computers that
    // cannot end stops after so many acts in a row); nothing when none are due.
    virtual void resumeComputer() = 0;
    // From now on the computer's battle actions wait for playComputerAct, as they wait for the
    // window's timer in the game.
    virtual void holdComputer() = 0;
    // The computer's battle action that waits, as a script command, played when it is
    // `expected`; empty when none waits.
    virtual std::string playComputerAct(const std::string& expected) = 0;
    // The seed of the computer's choices from now on, as the game drew it.
    virtual void setComputerSeed(std::uint64_t seed) = 0;

    // A game of two machines, each side's script holding its own player's commands. On one
    // machine every move is the script's to make at once, and nothing is waited for.
    virtual bool twoMachines() const { return false; }
    // Whether the move is this side's to make now.
    virtual bool mine(const Move&) const { return true; }
    // The other side's acts are played as they come until `ready` holds; false, with why,
    // when the other side is not waited for any longer.
    virtual bool waitUntil(const std::function<bool()>& ready, std::string& why) {
        (void)why;
        return ready();
    }
    // While the script's next line has not come: the other side's acts go on. `wake` is
    // called from another thread when a line has come.
    virtual void idle() {}
    virtual void wake() {}
    // No move of this side's player waits for the other side's part.
    virtual bool settled() const { return true; }
    // The two scripts' k-th meeting point has been reached by both (k from 1).
    virtual bool met(std::uint64_t k) {
        (void)k;
        return true;
    }
    // Why the game with the other side ended before its battle did (the other side left, it
    // cheated, it is of another version...), or empty while it goes on, and once the battle's
    // end has ended it: from then on each side plays by itself.
    virtual std::string cutShort() const { return {}; }

    virtual bool shown(Ctl c) const = 0;
    // Whether a player can change the control (a computer hero's class list cannot be).
    virtual bool enabled(Ctl c) const = 0;
    // The control's text as the replay prints it, before escaping (see script_runner.h).
    virtual std::string shownText(Ctl c) const = 0;
    virtual std::string shownHint(Ctl c) const = 0;
    virtual const GameState& state() const = 0;
    // Events since the last call, in the order they happened.
    virtual std::vector<ReplayEvent> takeEvents() = 0;
};

// A script's `computer` line on a session whose computer waits: the battle action it would play
// now, played when it is the one expected.
inline std::string playComputerActOf(Session& session, const std::string& expected) {
    const std::optional<Move> m = session.computerActWaiting();
    if (!m)
        return {};
    std::string due = scriptCommand(*m);
    if (due == expected)
        session.playComputerAct(*m);
    return due;
}

}  // namespace dolmir
