// memory_window.h: a window held in memory, for tests and headless play.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/utf8.h"
#include "shell/edit_limit.h"
#include "shell/window.h"

namespace dolmir {

// Keeps what a real window would show, control by control, starting from the layout table.
class MemoryWindow : public Window {
  public:
    struct Event {
        std::string kind;  // "error", "open" or "closed"
        std::string text;
    };

    MemoryWindow();

    void setVisible(Ctl c, bool visible) override { at(c).visible = visible; }
    void setEnabled(Ctl c, bool enabled) override { at(c).enabled = enabled; }
    void setText(Ctl c, const std::string& text) override { at(c).text = text; }
    void appendText(Ctl c, const std::string& text) override { at(c).text += text; }
    void setHint(Ctl c, const std::string& hint) override { at(c).hint = hint; }
    std::string text(Ctl c) const override { return at(c).text; }
    int selectedIndex(Ctl c) const override { return at(c).selected; }
    void setSelectedIndex(Ctl c, int item) override { at(c).selected = item; }
    bool checked(Ctl c) const override { return at(c).checked; }
    void setChecked(Ctl c, bool on) override { at(c).checked = on; }
    void setGaugeMax(Ctl c, int max) override;
    void setGaugeProgress(Ctl c, int progress) override;
    PictureLoad loadPicture(Ctl c, const std::string& file) override;
    void showError(const std::string& message) override { events_.push_back({"error", message}); }
    void close() override;
    void openUrl(const std::string& verb, const std::string& url, ShowMode mode) override;

    // What a player sees and does.
    bool visible(Ctl c) const { return at(c).visible; }
    bool enabled(Ctl c) const { return at(c).enabled; }
    const std::string& caption(Ctl c) const { return at(c).text; }
    const std::string& hint(Ctl c) const { return at(c).hint; }
    int gaugeMax(Ctl c) const { return at(c).gaugeMax; }
    int gaugeProgress(Ctl c) const { return at(c).gaugeProgress; }
    // The typed bytes are taken as UTF-8, as the real edit box takes them, up to its limit.
    void type(Ctl c, const std::string& text) { at(c).text = limitToEditBox(toValidUtf8(text)); }
    void select(Ctl c, int item) { at(c).selected = item; }
    bool closed() const { return closed_; }
    // "empty" or the picture's width x height.
    std::string picture(Ctl c) const;

    // Picture files that loadPicture treats as missing or damaged; any other loads as 250x350.
    void setPictureResult(const std::string& file, PictureLoad result) { files_[file] = result; }

    const std::vector<Event>& events() const { return events_; }

  private:
    struct State {
        bool visible = false;
        bool enabled = true;
        std::string text;
        std::string hint;
        int selected = -1;
        bool checked = false;
        int gaugeMax = 100;
        int gaugeProgress = 0;
        bool pictureLoaded = false;
    };
    State& at(Ctl c) { return controls_[static_cast<size_t>(index(c))]; }
    const State& at(Ctl c) const { return controls_[static_cast<size_t>(index(c))]; }

    std::vector<State> controls_;
    std::map<std::string, PictureLoad> files_;
    std::vector<Event> events_;
    bool closed_ = false;
};

// A gauge keeps its progress within 0..maximum.
int clampGauge(int progress, int max);

}  // namespace dolmir
