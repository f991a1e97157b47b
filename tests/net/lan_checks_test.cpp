// lan_checks_test.cpp: the plan of the calls to announced games: its bounds, and a host found
// through floods of strangers' announcements on a clock of the test's own.
#include "net/lan_checks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/lan_finder.h"

namespace dolmir::net {
namespace {

std::string placeText(const LanPlace& p) {
    return p.address.toString().toStdString() + ":" + std::to_string(p.port);
}

TEST(LanChecks, AFewCallsAtATimeSpacedAndNoPlaceCalledTwiceSoon) {
    LanChecks checks(7);
    const QHostAddress a("192.168.1.5");
    for (int i = 0; i < 10; ++i) checks.heard(a, static_cast<std::uint16_t>(41900 + i), 0);
    std::vector<LanPlace> first;
    std::set<std::string> called;
    qint64 now = 0;
    for (int i = 0; i < LanChecks::kMaxCalls; ++i, now += LanChecks::kGapMs) {
        if (i > 0) {
            EXPECT_FALSE(checks.next(now - 1)) << "sooner than the gap after the last call";
        }
        const auto p = checks.next(now);
        ASSERT_TRUE(p);
        EXPECT_TRUE(called.insert(placeText(*p)).second) << placeText(*p) << " called twice";
        first.push_back(*p);
    }
    EXPECT_EQ(checks.calls(), LanChecks::kMaxCalls);
    EXPECT_FALSE(checks.next(now + 1000)) << "no more calls at once";

    // The first place does not take the call; it is called again only kAgainMs later, and
    // only while it keeps announcing.
    const LanPlace silent = first[0], host = first[1];
    checks.done(silent.address, silent.port, false);
    checks.done(host.address, host.port, true);
    EXPECT_FALSE(checks.answered(silent.address, silent.port));
    EXPECT_TRUE(checks.answered(host.address, host.port));
    EXPECT_FALSE(checks.answered(a, 41950)) << "never heard";
    checks.done(first[2].address, first[2].port, false);
    checks.done(first[3].address, first[3].port, false);
    std::set<std::string> later;
    for (now = 1000; now < LanChecks::kAgainMs; now += LanChecks::kGapMs) {
        checks.heard(silent.address, silent.port, now);
        if (const auto p = checks.next(now)) {
            later.insert(placeText(*p));
            checks.done(p->address, p->port, false);
        }
    }
    EXPECT_EQ(later.size(), 6u) << "the six places never called";
    EXPECT_FALSE(later.count(placeText(silent)));
    now = LanChecks::kAgainMs;
    checks.heard(silent.address, silent.port, now);
    const auto again = checks.next(now);
    ASSERT_TRUE(again);
    EXPECT_EQ(placeText(*again), placeText(silent)) << "heard again and called longest ago";
    checks.done(silent.address, silent.port, false);
    // A place that answered is not called again; places silent since are not called at all.
    for (now += LanChecks::kGapMs; now < 20000; now += LanChecks::kGapMs) {
        checks.heard(silent.address, silent.port, now);
        checks.heard(host.address, host.port, now);
        if (const auto p = checks.next(now)) {
            EXPECT_EQ(placeText(*p), placeText(silent));
            checks.done(p->address, p->port, false);
        }
    }
    EXPECT_TRUE(checks.answered(host.address, host.port));
}

TEST(LanChecks, OnePlaceWhateverTheAddressesSpellingAndCalledAnewOnceForgotten) {
    LanChecks checks(1);
    checks.heard(QHostAddress("::ffff:192.168.1.5"), 41900, 0);
    const auto p = checks.next(0);
    ASSERT_TRUE(p);
    checks.done(QHostAddress("192.168.1.5"), 41900, true);
    EXPECT_TRUE(checks.answered(QHostAddress("::ffff:192.168.1.5"), 41900));
    EXPECT_TRUE(checks.answered(QHostAddress("192.168.1.5"), 41900));
    EXPECT_FALSE(checks.answered(QHostAddress("192.168.1.5"), 41901));
    EXPECT_FALSE(checks.next(5000)) << "answered: not called again";
    // Silent long enough to be forgotten, it comes back as any newcomer.
    checks.heard(QHostAddress("192.168.1.5"), 41900, 1 + kForgetMs + 1000);
    EXPECT_FALSE(checks.answered(QHostAddress("192.168.1.5"), 41900));
    EXPECT_TRUE(checks.next(1 + kForgetMs + 1000));
}

// A host at 192.168.1.5:41900 announces each second from 0.3 s on, amid a flood of strangers
// at `perSecond` announcements a second, each a place of its own heard once, or 32 places
// each announcing each second as a host does. A call to the host is taken at once; a
// stranger's is refused at once or, worse, never taken. The answer: when the host answered,
// or -1.
struct Flood {
    int perSecond;
    bool repeating;
    bool strangersSilent;  // their calls run to kCallMs, else are refused at once
};

qint64 hostAnswersAt(const Flood& flood, std::uint64_t salt, qint64 untilMs, int* callsMade) {
    LanChecks checks(salt);
    const QHostAddress host("192.168.1.5");
    struct Running {
        LanPlace place;
        qint64 endMs;
        bool answered;
    };
    std::vector<Running> running;
    int strangers = 0;
    *callsMade = 0;
    constexpr int kStepMs = 10;
    for (qint64 now = 0; now < untilMs; now += kStepMs) {
        for (auto it = running.begin(); it != running.end();) {
            if (it->endMs > now) {
                ++it;
                continue;
            }
            checks.done(it->place.address, it->place.port, it->answered);
            if (it->answered)
                return now;
            it = running.erase(it);
        }
        const int due = static_cast<int>((now + kStepMs) * flood.perSecond / 1000) -
                        static_cast<int>(now * flood.perSecond / 1000);
        for (int i = 0; i < due; ++i, ++strangers) {
            const int n = flood.repeating ? strangers % 32 : strangers;
            checks.heard(QHostAddress(0x0a000000u + static_cast<quint32>(n / 1000)),
                         static_cast<std::uint16_t>(1000 + n % 1000), now);
        }
        if (now % 1000 == 300)
            checks.heard(host, 41900, now);
        while (const auto p = checks.next(now)) {
            ++*callsMade;
            const bool isHost = p->address == host && p->port == 41900;
            const qint64 takes = isHost || !flood.strangersSilent ? 1 : LanChecks::kCallMs;
            running.push_back({*p, now + takes, isHost});
        }
        EXPECT_LE(checks.calls(), LanChecks::kMaxCalls);
    }
    return -1;
}

TEST(LanChecks, AHostIsCalledSoonThroughAFloodAndTheCallsStayFew) {
    const struct {
        Flood flood;
        qint64 withinMs;
    } cases[] = {
        {{32, false, true}, 3000},    {{32, true, true}, 3000},    {{300, false, false}, 2000},
        {{300, false, true}, 3000},   {{1000, false, true}, 5000}, {{3000, false, true}, 7000},
        {{3000, false, false}, 6000},
    };
    for (const auto& c : cases) {
        for (std::uint64_t salt : {1u, 2u, 3u, 4u, 5u}) {
            int calls = 0;
            const qint64 at = hostAnswersAt(c.flood, salt, 30000, &calls);
            const std::string what = std::to_string(c.flood.perSecond) + " a second" +
                                     (c.flood.repeating ? ", repeating" : "") +
                                     (c.flood.strangersSilent ? ", never taken" : ", refused") +
                                     ", salt " + std::to_string(salt);
            EXPECT_GE(at, 300) << what;
            EXPECT_LE(at, c.withinMs) << what;
            // No more calls than one each kGapMs, however many strangers announce.
            EXPECT_LE(calls, at / LanChecks::kGapMs + 1) << what;
        }
    }
}

}  // namespace
}  // namespace dolmir::net
