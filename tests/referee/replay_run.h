// replay_run.h: what dolmir-replay prints for a script of a match's log, run beside the game's
// pictures.
#pragma once

#include <string>

namespace dolmir {

// The script written to `path` and played; a replay that fails is a test's failure.
std::string replayAt(const std::string& script, const std::string& path);

bool endsWith(const std::string& s, const std::string& tail);

}  // namespace dolmir
