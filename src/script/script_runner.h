// script_runner.h: reads a replay script and plays it on a window, printing what it shows.
#pragma once

#include <iosfwd>

#include "script/replay_target.h"

namespace dolmir {

inline constexpr int kScriptError = 2;

class ScriptedRolls;

// Runs the script to its end or until the window closes (status 0); on a faulty line, or one
// longer than 1 MiB, writes "line N: ..." to `err` and returns kScriptError. Given the target's
// `rolls`, warns on `err` the first time a command draws a roll that the script did not give,
// as a record whose `rolls` lines were lost would replay on rolls of its own.
int runScript(std::istream& script, std::ostream& out, std::ostream& err, ReplayTarget& target,
              const ScriptedRolls* rolls = nullptr);

}  // namespace dolmir
