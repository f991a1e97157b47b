// match_log.cpp: one stream for each partition of the matches, a subject per match.
//
// A stream per partition rather than per match: a stream is a replicated group of its own in a
// cluster, with its own files and leader, and thousands of matches would be thousands of them;
// a subject per match in a stream costs a subject index entry, and the expected last sequence
// of a subject guards each match's next act as a stream's own would. A few partitions spread
// the streams' leaders over the nodes.
#include "referee/match_log.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "referee/act_line.h"
#include "referee/match_game.h"
#include "referee/subjects.h"

namespace dolmir {

namespace {

constexpr int64_t kDay = 24LL * 3600 * 1000 * 1000 * 1000;  // in nanoseconds
// The server reads a sequence as a signed number: none lies past this one.
constexpr std::uint64_t kLastSequence = INT64_MAX;
constexpr int64_t kLogAge = 30 * kDay;  // a finished match stays a month
// The changes the lobby's bucket keeps of each key: more than the changes ever stored at once
// on one revision, one a referee at most.
constexpr int kLobbyHistory = 32;

}  // namespace

namespace {

// The partition's stream, made when missing.
void ensureStream(jsCtx* js, int partition, int replicas) {
    const std::string name = matchStream(partition);
    jsStreamConfig cfg;
    jsStreamConfig_Init(&cfg);
    cfg.Name = name.c_str();
    const std::string subject = partitionHead(partition) + ".match.*.log";
    const char* subjects[] = {subject.c_str()};
    cfg.Subjects = subjects;
    cfg.SubjectsLen = 1;
    cfg.Storage = js_FileStorage;
    cfg.Replicas = static_cast<int64_t>(replicas);
    cfg.MaxAge = kLogAge;                 // to be replayed
    cfg.MaxMsgSize = kMaxActLine + 4096;  // the longest act and its rolls
    // A match ends as a draw at its log's bounds (LogBounds), a little below this one: the
    // copies of an act that a store took twice count here too. A subject past it takes no
    // more rather than dropping its opening, so that every log still plays from its start.
    cfg.MaxMsgsPerSubject = static_cast<int64_t>(LogBounds{}.acts) + 1000;
    cfg.Discard = js_DiscardNew;
    cfg.DiscardNewPerSubject = true;
    // Each append's id tells it from a copy (firstAfter), never a resent one: the window in
    // which the stream keeps ids to find resent appends is kept short, and so its memory.
    cfg.Duplicates = 1000LL * 1000 * 1000;
    cfg.AllowDirect = true;
    jsStreamInfo* si = nullptr;
    jsErrCode err = static_cast<jsErrCode>(0);
    natsStatus s = js_AddStream(&si, js, &cfg, nullptr, &err);
    if (si)
        jsStreamInfo_Destroy(si);
    if (s != NATS_OK && err == JSStreamNameExistErr) {
        // Made by an older referee, with other bounds (a smaller act): it takes this one's.
        si = nullptr;
        s = js_UpdateStream(&si, js, &cfg, nullptr, &err);
        if (si)
            jsStreamInfo_Destroy(si);
    }
    if (s != NATS_OK)
        throw NatsError("match stream", s);
}

}  // namespace

void ensureStore(jsCtx* js, int replicas) {
    for (int p = 0; p < partitionCount(); ++p) ensureStream(js, p, replicas);

    // The lobby keeps a few changes of each key, as the first change on each revision is the
    // one taken (lobby.h), and as long as a match's log: a full match's seats are read as
    // long as its log can be. A match that waits for its guest leaves the list much sooner,
    // by the lobby's own reckoning (kOpenFor).
    kvConfig kc;
    kvConfig_Init(&kc);
    kc.Bucket = kLobbyBucket;
    kc.History = kLobbyHistory;
    kc.TTL = kLogAge;
    kc.Replicas = replicas;
    kvStore* kv = nullptr;
    // One made already is read below, and brought to these bounds.
    js_CreateKeyValue(&kv, js, &kc);
    if (kv)
        kvStore_Destroy(kv);
    // Made by an older referee (a day's TTL, no history), or without direct gets, which the
    // lobby reads by: this one's bounds put on the bucket's stream.
    const std::string bucketStream = std::string("KV_") + kLobbyBucket;
    jsStreamInfo* si = nullptr;
    check(js_GetStreamInfo(&si, js, bucketStream.c_str(), nullptr, nullptr), "lobby bucket");
    const NatsPtr<jsStreamInfo> info(si);
    jsStreamConfig* bc = si->Config;
    if (bc->MaxAge != kLogAge || bc->MaxMsgsPerSubject != kLobbyHistory || !bc->AllowDirect) {
        bc->MaxAge = kLogAge;
        bc->MaxMsgsPerSubject = kLobbyHistory;
        bc->AllowDirect = true;
        jsStreamInfo* updated = nullptr;
        check(js_UpdateStream(&updated, js, bc, nullptr, nullptr), "lobby bucket");
        jsStreamInfo_Destroy(updated);
    }
}

void ensureStoreOnceReady(jsCtx* js, int replicas) {
    // A cluster that is only coming up has no JetStream for a while yet.
    for (int attempt = 0;; ++attempt) {
        try {
            ensureStore(js, replicas);
            return;
        } catch (const NatsError&) {
            if (attempt == 150)
                throw;
            nats_Sleep(200);
        }
    }
}

// Message by message, each the next of the match's subject: a referee reads a match without
// making a consumer, which in a cluster is a replicated object of its own to agree on.
LogRead readLogAfter(jsCtx* js, const std::string& code, std::uint64_t after, std::size_t budget,
                     std::uint64_t until) {
    LogRead read;
    if (after >= kLastSequence)
        return read;  // nothing lies past it, and the next sequence would wrap to the start
    const std::string subject = logSubject(code);
    const std::string stream = matchStream(partitionOf(code));
    std::uint64_t next = after + 1;
    std::size_t taken = 0;
    for (;;) {
        jsDirectGetMsgOptions o;
        jsDirectGetMsgOptions_Init(&o);
        o.Sequence = next;
        o.NextBySubject = subject.c_str();
        natsMsg* m = nullptr;
        const natsStatus s = js_DirectGetMsg(&m, js, stream.c_str(), nullptr, &o);
        if (s == NATS_NOT_FOUND)
            return read;
        check(s, "a match's message");
        NatsPtr<natsMsg> owned(m);
        const std::size_t size = static_cast<std::size_t>(natsMsg_GetDataLength(m));
        if (!read.entries.empty() && taken + size + kPieceFraming > budget) {
            read.more = true;
            return read;
        }
        taken += size + kPieceFraming;
        const std::uint64_t seq = natsMsg_GetSequence(m);
        read.entries.push_back({seq, dataOf(m)});
        if (seq >= until || seq >= kLastSequence)
            return read;
        next = seq + 1;
    }
}

LogMark firstAfter(jsCtx* js, const std::string& code, std::uint64_t after) {
    if (after >= kLastSequence)
        return {};
    const std::string subject = logSubject(code);
    jsDirectGetMsgOptions o;
    jsDirectGetMsgOptions_Init(&o);
    o.Sequence = after + 1;
    o.NextBySubject = subject.c_str();
    natsMsg* m = nullptr;
    const std::string stream = matchStream(partitionOf(code));
    const natsStatus s = js_DirectGetMsg(&m, js, stream.c_str(), nullptr, &o);
    if (s == NATS_NOT_FOUND)
        return {};
    check(s, "a match's message");
    NatsPtr<natsMsg> owned(m);
    const char* id = nullptr;
    natsMsgHeader_Get(m, "Nats-Msg-Id", &id);
    return {natsMsg_GetSequence(m), id ? id : ""};
}

Appended appendToLog(jsCtx* js, const std::string& code, const std::string& data,
                     std::uint64_t after, std::uint64_t& seq, const std::string& id) {
    jsPubOptions po;
    jsPubOptions_Init(&po);
    if (!id.empty())
        po.MsgId = id.c_str();
    if (after == 0)
        po.ExpectNoMessage = true;
    else
        po.ExpectLastSubjectSeq = after;
    jsPubAck* ack = nullptr;
    jsErrCode err = static_cast<jsErrCode>(0);
    const std::string subject = logSubject(code);
    const natsStatus s = js_Publish(&ack, js, subject.c_str(), data.data(),
                                    static_cast<int>(data.size()), &po, &err);
    NatsPtr<jsPubAck> owned(ack);
    if (s != NATS_OK) {
        if (err == JSStreamWrongLastSequenceErr)
            return Appended::Stale;
        throw NatsError("appending to a match", s);
    }
    seq = ack->Sequence;
    return Appended::Done;
}

}  // namespace dolmir

namespace dolmir {

LogMark firstAppendedAfter(jsCtx* js, const std::string& code, std::uint64_t parent,
                           std::uint64_t seq) {
    // A node that has not yet stored `seq` may know nothing of what came before it either. It
    // stores it a fraction of a millisecond after the acknowledgement, mostly: asked again at
    // once a few times, then after longer waits.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const LogMark first = firstAfter(js, code, parent);
        if (first.seq != 0 && first.seq <= seq)
            return first;
        std::this_thread::sleep_for(attempt < 20    ? std::chrono::microseconds(100)
                                    : attempt < 100 ? std::chrono::milliseconds(1)
                                                    : std::chrono::milliseconds(10));
    }
    throw NatsError("reading an act back", NATS_TIMEOUT);
}

}  // namespace dolmir
