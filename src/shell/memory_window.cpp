// memory_window.cpp: the in-memory window.
#include "shell/memory_window.h"

#include <algorithm>

#include "shell/layout.h"

namespace dolmir {

int clampGauge(int progress, int max) {
    // The inner max lifts a negative maximum to 0, since std::clamp is undefined when its upper
    // bound is below its lower; a maximum of -5 gives 0.
    return std::clamp(progress, 0, std::max(max, 0));
}

MemoryWindow::MemoryWindow() {
    for (const ControlSpec& row : layoutTable()) {
        State s;
        s.visible = row.visible;
        s.text = row.text;
        s.hint = row.hint;
        s.selected = row.items.empty() ? -1 : row.selected;
        s.gaugeMax = row.gaugeMax;
        // States are pushed in table order because at() finds a control by its index alone.
        controls_.push_back(s);
    }
}

void MemoryWindow::setGaugeMax(Ctl c, int max) {
    State& s = at(c);
    s.gaugeMax = max;
    // Lowering the maximum pulls the progress down with it: 80 of 100 becomes 50 when the maximum
    // drops to 50.
    s.gaugeProgress = clampGauge(s.gaugeProgress, max);
}

void MemoryWindow::setGaugeProgress(Ctl c, int progress) {
    State& s = at(c);
    s.gaugeProgress = clampGauge(progress, s.gaugeMax);
}

PictureLoad MemoryWindow::loadPicture(Ctl c, const std::string& file) {
    const auto it = files_.find(file);
    const PictureLoad result = it == files_.end() ? PictureLoad::Loaded : it->second;
    // A failed load also clears the mark left by an earlier successful one.
    at(c).pictureLoaded = result == PictureLoad::Loaded;
    return result;
}

std::string MemoryWindow::picture(Ctl c) const {
    return at(c).pictureLoaded ? "250x350" : "empty";
}

void MemoryWindow::close() {
    // Repeated calls record a single "closed" event.
    if (closed_)
        return;
    closed_ = true;
    events_.push_back({"closed", ""});
}

void MemoryWindow::openUrl(const std::string& verb, const std::string& url, ShowMode) {
    if (verb == "open")
        events_.push_back({"open", url});
}

}  // namespace dolmir
