// memory_target.cpp: playing a script on the in-memory window.
#include "memory_target.h"

#include "shell/clicks.h"
#include "shell/layout.h"
#include "shell/main_menu.h"

namespace dolmir {

// FormCreate runs here, so the game is set up before the script's first command.
MemoryTarget::MemoryTarget(std::uint32_t seed) : rolls(seed) {
    FormCreate(game);
}

// Once the window is closed, clicks do nothing.
void MemoryTarget::click(Ctl c) {
    if (!window.closed())
        Click(game, c);
}

// Escape counts as a click on Button1, and only while that button is shown.
void MemoryTarget::pressEscape() {
    if (!window.closed() && window.visible(Ctl::Button1))
        Click(game, Ctl::Button1);
}

// A radio group gives its caption, a tab and the selected index; a gauge gives progress/maximum,
// such as 30/100.
std::string MemoryTarget::shownText(Ctl c) const {
    switch (layoutRow(c).kind) {
        case Kind::RadioGroup:
            return window.caption(c) + "\t" + std::to_string(window.selectedIndex(c));
        case Kind::Picture:
            return window.picture(c);
        case Kind::Gauge:
            return std::to_string(window.gaugeProgress(c)) + "/" +
                   std::to_string(window.gaugeMax(c));
        default:
            return window.caption(c);
    }
}

// Gives only the events since the last call: with 3 of 5 seen, the last two.
std::vector<ReplayEvent> MemoryTarget::takeEvents() {
    std::vector<ReplayEvent> out;
    const auto& all = window.events();
    for (; eventsSeen_ < all.size(); ++eventsSeen_) {
        out.push_back({all[eventsSeen_].kind, all[eventsSeen_].text});
    }
    return out;
}

}  // namespace dolmir
