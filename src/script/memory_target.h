// memory_target.h: a replay target on the in-memory window, for fast headless play and tests.
#pragma once

#include "script/replay_target.h"
#include "shell/memory_window.h"
#include "shell/session.h"

namespace dolmir {

// Passes a script's commands to one session, which is built on this object's own window and roll
// queue. What a player would see is read back from the window, the game state from the session.
// The runner takes the gathered events before and after each command it plays.
class MemoryTarget : public ReplayTarget {
  public:
    explicit MemoryTarget(std::uint32_t seed = 0);

    void click(Ctl c) override;
    void pressEscape() override;
    void pressCloseBox() override;
    void forfeit(Hero gone) override;
    void type(Ctl c, const std::string& text) override;
    void select(Ctl c, int item) override;
    void check(Ctl c, bool on) override { session.check(c, on); }
    void queueRoll(int roll) override { rolls.queue(roll); }
    void resumeComputer() override;
    void holdComputer() override { session.setPace(Pace::Waits); }
    std::string playComputerAct(const std::string& expected) override;
    void setComputerSeed(std::uint64_t seed) override { session.setComputerSeed(seed); }

    bool shown(Ctl c) const override { return window.visible(c); }
    bool enabled(Ctl c) const override { return window.enabled(c); }
    std::string shownText(Ctl c) const override;
    std::string shownHint(Ctl c) const override { return window.hint(c); }
    const GameState& state() const override { return session.state(); }
    // The runner stops printing a batch at its "closed" event, so the order decides what is still
    // printed.
    std::vector<ReplayEvent> takeEvents() override;

    MemoryWindow window;
    ScriptedRolls rolls;
    // Stays declared after `window` and `rolls`: members are built in declaration order, and this
    // one is handed both.
    Session session{window, rolls};

  private:
    // Moves the window's events since the last look to `events_`, in order.
    void collectWindowEvents();

    size_t eventsSeen_ = 0;
    std::vector<ReplayEvent> events_;
};

}  // namespace dolmir
