// match_log.h: a match's log in JetStream: made sure of, read a batch at a time, appended to.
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
// The same, asked again for half a minute while the servers have no JetStream yet, as a
// cluster that is only coming up.
void ensureStoreOnceReady(jsCtx* js, int replicas);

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
// Reading stops, too, once it has read the message at `until` or past it: `more` is then left
// unset, though the log may go on.
LogRead readLogAfter(jsCtx* js, const std::string& code, std::uint64_t after, std::size_t budget,
                     std::uint64_t until = UINT64_MAX);

// The match's first message after the stream sequence `after`: its sequence, 0 for none (yet,
// on the node that answered), and the id its appender gave it. One direct get, to see whose
// copy of an act the log took first.
struct LogMark {
    std::uint64_t seq = 0;
    std::string id;
};
LogMark firstAfter(jsCtx* js, const std::string& code, std::uint64_t after);
// The first message after `parent` once the node that answers has the message appended at
// `seq`: any node answers a direct get, and one that has not yet stored `seq` is asked again,
// for about a second at most.
LogMark firstAppendedAfter(jsCtx* js, const std::string& code, std::uint64_t parent,
                           std::uint64_t seq);

// Appends a message to the match's log if its last message is still `after` (0: the log is
// still empty), under the message id `id` when one is given. Stale when another message came
// first; but a store in a cluster may take two appends after the same message when they come
// together, and acknowledge both at one sequence: firstAfter tells which the log took first.
enum class Appended { Done, Stale };
Appended appendToLog(jsCtx* js, const std::string& code, const std::string& data,
                     std::uint64_t after, std::uint64_t& seq, const std::string& id = {});

}  // namespace dolmir
