// away_countdown.cpp: the other player's grace counted on the clock given, and the choice.
#include "match/away_countdown.h"

namespace dolmir {

AwayCountdown::AwayCountdown(ms threshold, ms grace) : clock_(threshold, grace) {}

void AwayCountdown::told(const RemoteMatch::Presence& p, ms now) {
    using Kind = RemoteMatch::Presence::Kind;
    here_ = p.kind == Kind::Here;
    if (p.kind == Kind::Silent)
        clock_.heard(p.silence, now);
    else
        clock_.unknown();
}

void AwayCountdown::reset() {
    clock_.unknown();
    here_ = true;
    due_ = false;
    shown_.reset();
}

AwayCountdown::Change AwayCountdown::update(ms now) {
    Change change = Change::None;
    if (due_) {
        // Only a word of the other player takes the choice back: while nothing is known of it
        // (this side's own connection down), or it is as silent as it was, the choice stays.
        if (!here_ && (!clock_.known() || clock_.over(now)))
            return Change::None;
        due_ = false;
        shown_.reset();
        change = Change::Withdrawn;
    }
    if (!away(now)) {
        if (!shown_)
            return change;
        shown_.reset();
        return change == Change::None ? Change::Count : change;
    }
    if (clock_.over(now)) {
        due_ = true;
        shown_.reset();
        return Change::Due;
    }
    const long long seconds = AwayClock::seconds(*clock_.left(now));
    if (shown_ == seconds)
        return change;
    shown_ = seconds;
    return change == Change::None ? Change::Count : change;
}

std::optional<AwayCountdown::ms> AwayCountdown::nextChange(ms now) const {
    if (due_ || here_)
        return std::nullopt;
    if (away(now)) {
        const ms left = *clock_.left(now);
        // The next whole second shown, or the end of the grace.
        return left <= ms(0) ? ms(0) : ms((left.count() - 1) % 1000 + 1);
    }
    return clock_.untilAway(now);
}

}  // namespace dolmir
