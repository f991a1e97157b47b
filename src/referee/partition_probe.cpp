// partition_probe.cpp: probes published under a token of the referee's own and heard back
// mapped, each partition checked against the referee's own hash.
#include "referee/partition_probe.h"

#include <chrono>
#include <set>
#include <string>

#include "referee/subjects.h"

namespace dolmir {

namespace {

// A token no other referee starting at the same time has: the random part of an inbox.
std::string probeToken() {
    natsInbox* inbox = nullptr;
    check(natsInbox_Create(&inbox), "a probe's token");
    std::string token = inbox;
    natsInbox_Destroy(inbox);
    return token.substr(token.rfind('.') + 1);
}

}  // namespace

void checkPartitions(natsConnection* nc, int count, int most) {
    const std::string token = probeToken();
    natsSubscription* raw = nullptr;
    check(natsConnection_SubscribeSync(&raw, nc, probedSubjects(token).c_str()), "probes");
    NatsPtr<natsSubscription> sub(raw);
    check(natsConnection_Flush(nc), "probes");
    for (const std::string& code : probeCodes())
        check(natsConnection_PublishString(nc, probeSubject(token, code).c_str(), ""), "a probe");
    check(natsConnection_Flush(nc), "probes");

    const std::string head = std::string(kSubjectPrefix) + ".probed." + token + ".";
    const std::string counted = "--partitions " + std::to_string(count);
    std::set<std::string> heard;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(most);
    while (heard.size() < probeCodes().size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        natsMsg* m = nullptr;
        if (left.count() <= 0 ||
            natsSubscription_NextMsg(&m, sub.get(), static_cast<int64_t>(left.count())) != NATS_OK)
            throw PartitionMismatch(
                "the servers map matches to no partitions (their partitions.conf), " + counted +
                " here");
        NatsPtr<natsMsg> owned(m);
        // dolmir.v2.probed.TOKEN.P.CODE, as the mapping wrote it.
        const std::string subject = natsMsg_GetSubject(m);
        const std::string rest = subject.substr(head.size());
        const size_t dot = rest.find('.');
        const std::string code = dot == std::string::npos ? "" : rest.substr(dot + 1);
        if (!validCode(code) || rest.substr(0, dot) != std::to_string(partitionOf(code, count)))
            throw PartitionMismatch(
                "the servers split matches into other partitions (their "
                "partitions.conf) than " +
                counted);
        heard.insert(code);
    }
}

}  // namespace dolmir
