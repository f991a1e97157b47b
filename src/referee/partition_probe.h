// partition_probe.h: whether the servers split matches into the partitions a referee counts.
#pragma once

#include <stdexcept>

#include "referee/nats_handle.h"

namespace dolmir {

// The servers' mapping and the referee's count disagree, or the servers map nothing: a referee
// that served then would write matches' logs where their acts never come.
struct PartitionMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Has the servers map the probe codes and throws PartitionMismatch unless each comes back in
// the partition `count` gives it. Waits at most `most` milliseconds for the probes.
void checkPartitions(natsConnection* nc, int count, int most = 3000);

}  // namespace dolmir
