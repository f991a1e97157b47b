// ceiling.h: the load's matches played with no referee, the engine's work for each act done
// by the load itself, as a referee does it once it holds the match.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "load_matches.h"
#include "referee/nats_handle.h"

namespace dolmir {

// `threads` acts at once, as many as the referees' workers, for `length`, the streams kept on
// `replicas` nodes; a match that ends is made anew in its place. `run` tells this run's
// matches apart.
void runCeiling(std::vector<std::unique_ptr<Load>>& shares, const ServerAddress& where, int threads,
                int replicas, std::chrono::seconds length, const std::string& run);

}  // namespace dolmir
