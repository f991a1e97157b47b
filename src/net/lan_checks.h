// lan_checks.h: which announced games the network screen calls, to learn which hosts answer.
#pragma once

#include <QHostAddress>
#include <array>
#include <cstdint>
#include <optional>

namespace dolmir::net {

// Where an announced game says it waits.
struct LanPlace {
    QHostAddress address;
    std::uint16_t port = 0;
};

// The plan of the calls, with no socket: each announcement and each call's end told with the
// time. Anyone on the network may announce anything, as fast as they like, so the plan is
// bounded every way: it remembers a fixed number of places, calls a few at a time, starts no
// two calls closer than kGapMs, and calls no place twice within kAgainMs. Places announced
// again a moment later, as a host does every second, are called ahead of places heard once,
// as a flood of strangers is.
class LanChecks {
  public:
    // The salt keeps a stranger from knowing which places fall in the same slot.
    explicit LanChecks(std::uint64_t salt);

    void heard(const QHostAddress& address, std::uint16_t port, qint64 nowMs);
    // The place to call now, taken as called; none while kMaxCalls are under way, sooner than
    // kGapMs after the last call began, or when no place waits.
    std::optional<LanPlace> next(qint64 nowMs);
    // A call's end: whether the place took it.
    void done(const QHostAddress& address, std::uint16_t port, bool answered);

    // True once a call to the place was taken, while the place is remembered.
    bool answered(const QHostAddress& address, std::uint16_t port) const;
    int calls() const { return calls_; }

    static constexpr int kMaxCalls = 4;
    static constexpr int kGapMs = 50;
    static constexpr int kAgainMs = 3000;
    // The longest a call may take before it counts as not taken.
    static constexpr int kCallMs = 1000;
    // A place heard once keeps its slot this long against newcomers, long enough to be heard
    // again if it is a host.
    static constexpr int kHoldMs = 1500;
    static constexpr std::size_t kSlots = 2048;

  private:
    enum class State { Waiting, Calling, Silent, Answered };
    struct Slot {
        bool used = false;
        QHostAddress address;  // as heard, with an IPv6 scope, to call it
        QHostAddress key;      // an IPv4 address plain, to compare
        std::uint16_t port = 0;
        qint64 firstMs = 0;
        qint64 lastMs = 0;
        qint64 calledMs = 0;
        bool called = false;
        bool again = false;  // heard again at least half an announcement's time after the first
        State state = State::Waiting;
    };

    std::size_t index(const QHostAddress& key, std::uint16_t port, std::uint64_t round) const;
    Slot* find(const QHostAddress& key, std::uint16_t port);
    const Slot* find(const QHostAddress& key, std::uint16_t port) const;
    bool yields(const Slot& s, qint64 nowMs) const;
    bool waits(const Slot& s, qint64 nowMs) const;

    std::uint64_t salt_;
    std::array<Slot, kSlots> slots_;
    int calls_ = 0;
    std::optional<qint64> lastCallMs_;
};

}  // namespace dolmir::net
