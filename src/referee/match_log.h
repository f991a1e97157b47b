// match_log.h: a match's log in JetStream: made sure of, read from its start, appended to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "referee/nats_handle.h"

namespace dolmir {

// The stream of each partition's matches (a subject each) and the lobby's bucket, made when
// missing, kept on `replicas` nodes of a cluster.
void ensureStore(jsCtx* js, int replicas);

struct LogEntry {
    std::uint64_t seq = 0;  // the stream's sequence number
    std::string data;
};

// What a message costs on its way to a player besides its data: its sequences and size.
inline constexpr std::size_t kPieceFraming = 64;

// The match's messages after the stream sequence `after`, in order, as many as `budget` bytes
// hold, each its data and kPieceFraming (one at least); `more` when the log goes on past them.
struct LogRead {
    std::vector<LogEntry> entries;
    bool more = false;
};
LogRead readLogAfter(jsCtx* js, const std::string& code, std::uint64_t after, std::size_t budget);

// Every message of the match's log, in order, up to the last as the stream had it when asked.
std::vector<LogEntry> readLog(jsCtx* js, const std::string& code);

// Appends a message to the match's log if its last message is still `after` (0: the log is
// still empty). Stale when another message came first: two referees can never both append
// the next act.
enum class Appended { Done, Stale };
Appended appendToLog(jsCtx* js, const std::string& code, const std::string& data,
                     std::uint64_t after, std::uint64_t& seq);

}  // namespace dolmir
