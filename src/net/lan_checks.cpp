// lan_checks.cpp: the slots of the places heard, which of them yields to a newcomer, and the
// order in which the waiting ones are called.
#include "net/lan_checks.h"

#include <QHash>

#include "net/lan_finder.h"

namespace dolmir::net {

namespace {

// An IPv4 caller seen on a dual-stack socket comes as ::ffff:a.b.c.d; the scope of an IPv6
// address says only through which interface it was heard.
QHostAddress plainKey(const QHostAddress& address) {
    bool v4 = false;
    const quint32 four = address.toIPv4Address(&v4);
    if (v4)
        return QHostAddress(four);
    QHostAddress plain = address;
    plain.setScopeId({});
    return plain;
}

}  // namespace

LanChecks::LanChecks(std::uint64_t salt) : salt_(salt) {}

std::size_t LanChecks::index(const QHostAddress& key, std::uint16_t port,
                             std::uint64_t round) const {
    const std::size_t h = qHashMulti(static_cast<size_t>(salt_ + round), key, port);
    return h % kSlots;
}

LanChecks::Slot* LanChecks::find(const QHostAddress& key, std::uint16_t port) {
    for (std::uint64_t round = 0; round < 2; ++round) {
        Slot& s = slots_[index(key, port, round)];
        if (s.used && s.port == port && s.key == key)
            return &s;
    }
    return nullptr;
}

const LanChecks::Slot* LanChecks::find(const QHostAddress& key, std::uint16_t port) const {
    return const_cast<LanChecks*>(this)->find(key, port);
}

bool LanChecks::yields(const Slot& s, qint64 nowMs) const {
    if (!s.used)
        return true;
    // A call under way reports back to its slot.
    if (s.state == State::Calling)
        return false;
    if (nowMs - s.lastMs > kForgetMs)
        return true;
    if (s.again || s.state == State::Answered)
        return false;
    // Heard once: a stranger in a flood, or a host not yet heard again.
    return s.state == State::Silent || nowMs - s.firstMs >= kHoldMs;
}

bool LanChecks::waits(const Slot& s, qint64 nowMs) const {
    return s.used && (s.state == State::Waiting || s.state == State::Silent) &&
           nowMs - s.lastMs <= kForgetMs &&
           // Called again only if it still announces since the last call.
           (!s.called || (nowMs - s.calledMs >= kAgainMs && s.lastMs > s.calledMs));
}

void LanChecks::heard(const QHostAddress& address, std::uint16_t port, qint64 nowMs) {
    const QHostAddress key = plainKey(address);
    Slot* found = find(key, port);
    // A place silent long enough to be forgotten comes back as a newcomer, to be called anew.
    if (found && found->state != State::Calling && nowMs - found->lastMs > kForgetMs)
        *found = Slot{};
    if (Slot* s = found; s && s->used) {
        s->lastMs = nowMs;
        if (nowMs - s->firstMs >= kAnnounceMs / 2)
            s->again = true;
        return;
    }
    // Each place may sit in one of two slots, so two hosts that share one both find room.
    for (std::uint64_t round = 0; round < 2; ++round) {
        Slot& s = slots_[index(key, port, round)];
        if (yields(s, nowMs)) {
            s = Slot{};
            s.used = true;
            s.address = address;
            s.key = key;
            s.port = port;
            s.firstMs = nowMs;
            s.lastMs = nowMs;
            return;
        }
    }
}

std::optional<LanPlace> LanChecks::next(qint64 nowMs) {
    if (calls_ >= kMaxCalls || (lastCallMs_ && nowMs - *lastCallMs_ < kGapMs))
        return std::nullopt;
    // Places heard again first, then the places never called, then the ones called longest
    // ago, then the ones heard first.
    const auto before = [](const Slot& a, const Slot& b) {
        if (a.again != b.again)
            return a.again;
        if (a.called != b.called)
            return !a.called;
        if (a.called && a.calledMs != b.calledMs)
            return a.calledMs < b.calledMs;
        return a.firstMs < b.firstMs;
    };
    Slot* best = nullptr;
    for (Slot& s : slots_) {
        if (waits(s, nowMs) && (!best || before(s, *best)))
            best = &s;
    }
    if (!best)
        return std::nullopt;
    best->state = State::Calling;
    best->called = true;
    best->calledMs = nowMs;
    ++calls_;
    lastCallMs_ = nowMs;
    return LanPlace{best->address, best->port};
}

void LanChecks::done(const QHostAddress& address, std::uint16_t port, bool answered) {
    Slot* s = find(plainKey(address), port);
    if (!s || s->state != State::Calling)
        return;
    s->state = answered ? State::Answered : State::Silent;
    --calls_;
}

bool LanChecks::answered(const QHostAddress& address, std::uint16_t port) const {
    const Slot* s = find(plainKey(address), port);
    return s && s->state == State::Answered;
}

}  // namespace dolmir::net
