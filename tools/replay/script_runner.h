// script_runner.h: reads a replay script and plays it on a window, printing what it shows.
#pragma once

#include <iosfwd>

#include "replay_target.h"

namespace dolmir {

inline constexpr int kScriptError = 2;

// Runs the script to its end or until the window closes (status 0); on a faulty line writes
// "line N: ..." to `err` and returns kScriptError.
int runScript(std::istream& script, std::ostream& out, std::ostream& err, ReplayTarget& target);

}  // namespace dolmir
