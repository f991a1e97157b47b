// match_log.h: a match's log in JetStream: made sure of, read from its start, appended to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "referee/nats_handle.h"

namespace dolmir {

// The stream of every match (a subject each) and the lobby's bucket, made when missing, kept on
// `replicas` nodes of a cluster.
void ensureStore(jsCtx* js, int replicas);

struct LogEntry {
    std::uint64_t seq = 0;  // the stream's sequence number
    std::string data;
};

// Every message of the match's log, in order, up to the last as the stream had it when asked.
std::vector<LogEntry> readLog(jsCtx* js, const std::string& code);

// Appends a message to the match's log if its last message is still `after` (0: the log is
// still empty). Stale when another message came first: two referees can never both append
// the next act.
enum class Appended { Done, Stale };
Appended appendToLog(jsCtx* js, const std::string& code, const std::string& data,
                     std::uint64_t after, std::uint64_t& seq);

}  // namespace dolmir
