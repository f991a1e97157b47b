// rolls.cpp: the clock-seeded and the scripted roll sources.
#include "game/rolls.h"

#include <ctime>

namespace dolmir {

void ClockRolls::reseedFromClock() {
    gen_.seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

int ScriptedRolls::roll() {
    if (queued_.empty()) {
        ++unscripted_;
        return own_.roll();
    }
    const int r = queued_.front();
    queued_.pop_front();
    return r;
}

}  // namespace dolmir
