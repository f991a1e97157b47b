// away_watch.cpp: the away countdown woken by a timer at each of its changes.
#include "qtwindow/away_watch.h"

namespace dolmir {

AwayWatch::AwayWatch(AwayCountdown::ms threshold, AwayCountdown::ms grace,
                     std::function<void(AwayCountdown::Change)> changed)
    : countdown_(threshold, grace), changed_(std::move(changed)) {
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [this] { update(); });
}

void AwayWatch::told(const RemoteMatch::Presence& p) {
    countdown_.told(p, now());
    update();
}

void AwayWatch::reset() {
    wake_.stop();
    countdown_.reset();
}

void AwayWatch::update() {
    const AwayCountdown::Change change = countdown_.update(now());
    // The next change is timed before the window hears of this one, which may reset the watch.
    if (const auto next = countdown_.nextChange(now()))
        wake_.start(static_cast<int>(next->count()));
    else
        wake_.stop();
    if (change != AwayCountdown::Change::None && changed_)
        changed_(change);
}

}  // namespace dolmir
