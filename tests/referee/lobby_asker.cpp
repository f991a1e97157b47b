// lobby_asker.cpp: a request with a deadline header, and the clock read from the answer.
#include "lobby_asker.h"

#include "referee/lobby_clock.h"

namespace dolmir {

namespace {

// The clock is empty when the reply has no clock header or its value doesn't parse; the text
// stands either way.
struct Answer {
    std::string text;
    std::optional<std::int64_t> clock;
};

// Sends a single request; none means the message could not be made or no reply came within
// `waitMs`.
std::optional<Answer> once(natsConnection* nc, const std::string& subject, const std::string& body,
                           int waitMs, std::optional<std::int64_t> deadline) {
    natsMsg* raw = nullptr;
    if (natsMsg_Create(&raw, subject.c_str(), nullptr, body.data(),
                       static_cast<int>(body.size())) != NATS_OK)
        return std::nullopt;
    NatsPtr<natsMsg> request(raw);
    if (deadline)
        natsMsgHeader_Set(raw, kDeadlineHeader, std::to_string(*deadline).c_str());
    natsMsg* reply = nullptr;
    if (natsConnection_RequestMsg(&reply, nc, raw, waitMs) != NATS_OK)
        return std::nullopt;
    NatsPtr<natsMsg> owned(reply);
    const char* told = nullptr;
    // `told` points into the reply's own memory, so it is parsed here, while `owned` still holds
    // the message.
    return Answer{dataOf(reply), natsMsgHeader_Get(reply, kClockHeader, &told) == NATS_OK
                                     ? clockOf(told)
                                     : std::nullopt};
}

}  // namespace

std::optional<std::string> askLobby(natsConnection* nc, const std::string& subject,
                                    const std::string& body, int waitMs,
                                    std::optional<std::int64_t> deadline) {
    if (deadline) {
        const auto a = once(nc, subject, body, waitMs, deadline);
        return a ? std::optional(a->text) : std::nullopt;
    }
    const auto first = once(nc, subject, body, waitMs, std::nullopt);
    // Only a clock refusal that also tells the clock is worth a second request; any other answer,
    // or silence, is final.
    if (!first || first->text != kClockRefusal || !first->clock)
        return first ? std::optional(first->text) : std::nullopt;
    // A told clock of 5000 with a `waitMs` of 10000 gives a deadline of 15000. Each request waits
    // separately, so the call can take twice `waitMs`.
    const auto second = once(nc, subject, body, waitMs, *first->clock + waitMs);
    return second ? std::optional(second->text) : std::nullopt;
}

std::optional<std::string> LobbyAsker::ask(const std::string& subject, const std::string& body,
                                           int waitMs) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<std::int64_t> deadline;
        // Moves the told clock on by the time since it was heard: told 5000, 300 ms ago, with
        // `waitMs` 10000 gives 15300.
        if (told_)
            deadline = *told_ + waitMs +
                       std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - at_)
                           .count();
        const auto a = once(nc_, subject, body, waitMs, deadline);
        if (!a)
            return std::nullopt;
        // Refusals update the clock too, which is what gives the second attempt its deadline.
        // `at_` means something only once `told_` is set.
        if (a->clock) {
            told_ = a->clock;
            at_ = std::chrono::steady_clock::now();
        }
        if (a->text != kClockRefusal)
            return a->text;
    }
    // Refused twice, the caller gets the refusal's text, distinct from none for no reply.
    return kClockRefusal;
}

}  // namespace dolmir
