// memory_target.cpp: playing a script on the in-memory window.
#include "script/memory_target.h"

#include <utility>

#include "shell/layout.h"
#include "shell/printed_controls.h"
#include "shell/recorder.h"

namespace dolmir {

MemoryTarget::MemoryTarget(std::uint32_t seed) : rolls(seed) {
    // The listener holds `this`, so the target must stay at the same address for as long as the
    // session may call it. It is set before create(), so it is in place from the session's start.
    session.setMoveListener([this](const Move& m, bool byComputer) {
        if (!byComputer)
            return;
        // What the window has shown so far goes in first, so the computer's command stands after
        // it in the replay's order.
        collectWindowEvents();
        events_.push_back({"computer", scriptCommand(m)});
    });
    session.create();
}

void MemoryTarget::click(Ctl c) {
    if (!window.closed())
        session.click(c);
}

void MemoryTarget::pressEscape() {
    if (!window.closed())
        session.pressEscape();
}

void MemoryTarget::pressCloseBox() {
    if (!window.closed())
        session.pressCloseBox();
}

void MemoryTarget::forfeit(Hero gone) {
    // The forfeit is played straight as a move for `gone`, with no control clicked.
    if (!window.closed())
        session.play(Move{Act::Forfeit, gone, 0, {}});
}

void MemoryTarget::resumeComputer() {
    if (!window.closed())
        session.resumeComputer();
}

std::string MemoryTarget::playComputerAct(const std::string& expected) {
    // Once the window is closed no act is tried and the answer is empty.
    return window.closed() ? std::string() : playComputerActOf(session, expected);
}

void MemoryTarget::type(Ctl c, const std::string& text) {
    window.type(c, text);
    // The session gets the text the window now holds, not the argument, so the two agree even if
    // the window keeps something else.
    session.type(c, window.text(c));
}

void MemoryTarget::select(Ctl c, int item) {
    window.select(c, item);
    session.select(c, item);
}

std::string MemoryTarget::shownText(Ctl c) const {
    switch (layoutRow(c).kind) {
        case Kind::RadioGroup:
            return printedRadioGroup(window.caption(c), window.selectedIndex(c));
        case Kind::Picture:
            return window.picture(c);
        case Kind::Gauge:
            // A gauge at 3 of 10 reads "3/10".
            return std::to_string(window.gaugeProgress(c)) + "/" +
                   std::to_string(window.gaugeMax(c));
        case Kind::Check:
            return printedCheckBox(window.caption(c), window.checked(c));
        default:
            return window.caption(c);
    }
}

void MemoryTarget::collectWindowEvents() {
    const auto& all = window.events();
    // `eventsSeen_` is how many of the window's events were copied already: with 3 seen of 5,
    // those at 3 and 4 are added, and none comes twice.
    for (; eventsSeen_ < all.size(); ++eventsSeen_) {
        events_.push_back({all[eventsSeen_].kind, all[eventsSeen_].text});
    }
}

std::vector<ReplayEvent> MemoryTarget::takeEvents() {
    collectWindowEvents();
    // The list is left empty, so the next call returns only what came since.
    return std::exchange(events_, {});
}

}  // namespace dolmir
