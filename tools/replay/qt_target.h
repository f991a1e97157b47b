// qt_target.h: a replay target on the real game window, run on Qt's offscreen platform.
#pragma once

#include "game/rolls.h"
#include "qtwindow/desktop.h"
#include "qtwindow/main_window.h"
#include "script/replay_target.h"

namespace dolmir {

// Records what the window asks of the desktop instead of doing it.
class RecordingDesktop : public Desktop {
  public:
    void showError(QWidget*, const std::string& message) override {
        events.push_back({"error", message});
    }
    void openUrl(QWidget*, const std::string& verb, const std::string& url, ShowMode) override {
        if (verb == "open")
            events.push_back({"open", url});
    }
    void windowClosed() override { events.push_back({"closed", ""}); }

    std::vector<ReplayEvent> events;
};

class QtTarget : public ReplayTarget {
  public:
    // The window finds its pictures in the current folder, else in the first of `pictureFolders`.
    explicit QtTarget(QStringList pictureFolders = {});

    void click(Ctl c) override;
    void pressEscape() override;
    void pressCloseBox() override;
    void forfeit(Hero gone) override;
    void type(Ctl c, const std::string& text) override { form_.typeInto(c, text); }
    void select(Ctl c, int item) override { form_.selectItem(c, item); }
    void check(Ctl c, bool on) override { form_.session().check(c, on); }
    void queueRoll(int roll) override { rolls_.queue(roll); }
    void resumeComputer() override;
    void holdComputer() override;
    std::string playComputerAct(const std::string& expected) override;
    void setComputerSeed(std::uint64_t seed) override { form_.session().setComputerSeed(seed); }

    bool shown(Ctl c) const override { return form_.shown(c); }
    bool enabled(Ctl c) const override { return form_.enabled(c); }
    std::string shownText(Ctl c) const override { return form_.shownText(c); }
    std::string shownHint(Ctl c) const override { return form_.shownHint(c); }
    const GameState& state() const override { return form_.state(); }
    std::vector<ReplayEvent> takeEvents() override;

    TForm1& form() { return form_; }
    // An event of the replay's own, printed in its turn with the window's.
    void tell(ReplayEvent e) { desktop_.events.push_back(std::move(e)); }
    const ScriptedRolls& rolls() const { return rolls_; }

  private:
    ScriptedRolls rolls_;
    RecordingDesktop desktop_;
    TForm1 form_;
};

}  // namespace dolmir
