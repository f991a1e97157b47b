// link_owed_test.cpp: each side knows what the other owes it while a message of the other's is
// on its way, and nothing once it has come; a claim no honest side can make is refused at once.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "duel_pair.h"
#include "net/fair_rolls.h"

namespace dolmir::testing {
namespace {

using net::DuelLink;
using Owed = DuelLink::Owed;

void toNicknames(DuelPair& p) {
    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
    p.deliverAll();
}

TEST(LinkOwed, WhatTheOtherSideOwesIsKnownUntilItComes) {
    struct Case {
        const char* name;
        // Plays up to a moment when what `creditor` is owed is on its way.
        std::function<void(DuelPair&)> to;
        Seat creditor;
        Owed what;
    };
    const Move head = move(Act::Melee, 0);
    const Case cases[] = {
        {"the guest's reveal of the host's act",
         [head](DuelPair& p) {
             p.toBattle();
             ASSERT_EQ(p.host.offer(head), DuelLink::Offer::Taken);
             ASSERT_TRUE(p.deliver(Seat::Guest));
         },
         Seat::Host, Owed::Reveal},
        {"the host's reveal of the guest's act",
         [head](DuelPair& p) {
             p.toBattle();
             std::mt19937 rng(1);
             p.strike(rng);
             ASSERT_EQ(p.guest.offer(head), DuelLink::Offer::Taken);
             ASSERT_TRUE(p.deliver(Seat::Host));
         },
         Seat::Guest, Owed::Reveal},
        {"the host's commitment to the guest's turn",
         [head](DuelPair& p) {
             p.toBattle();
             ASSERT_EQ(p.host.offer(head), DuelLink::Offer::Taken);
             ASSERT_TRUE(p.deliver(Seat::Guest));  // the act: revealed, the guest's turn
             ASSERT_TRUE(p.deliver(Seat::Host));   // the reveal: the host commits
         },
         Seat::Guest, Owed::Commitment},
        {"the host's word on a proposal",
         [](DuelPair& p) {
             toNicknames(p);
             ASSERT_EQ(p.guest.offer(Move{Act::Name, Hero::two(), 0, "Жду"}),
                       DuelLink::Offer::Taken);
         },
         Seat::Guest, Owed::Answer},
        {"the past moves the host said it has",
         [](DuelPair& p) {
             toNicknames(p);
             ASSERT_EQ(p.host.offer(Move{Act::Name, Hero::one(), 0, "Хозяин"}),
                       DuelLink::Offer::Taken);
             p.reconnect();
         },
         Seat::Guest, Owed::Past},
        {"the guest's close of a meeting point",
         [](DuelPair& p) {
             ASSERT_FALSE(p.guest.meet(1));
             ASSERT_TRUE(p.deliver(Seat::Host));
             ASSERT_FALSE(p.host.meet(1));
             ASSERT_TRUE(p.deliver(Seat::Guest));
             ASSERT_TRUE(p.guest.meet(1));
         },
         Seat::Host, Owed::Closing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        ASSERT_NO_FATAL_FAILURE(c.to(p));
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        const auto debt = p.link(c.creditor).owed();
        ASSERT_TRUE(debt.has_value());
        EXPECT_EQ(debt->what, c.what);
        ASSERT_FALSE(p.toHost.empty() && p.toGuest.empty()) << "nothing on its way";
        p.deliverAll();
        if (c.what == Owed::Closing) {
            EXPECT_TRUE(p.host.meet(1));
        }
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        EXPECT_FALSE(p.link(c.creditor).owing());
    }
}

TEST(LinkOwed, NothingIsOwedWhileTheGameWaitsForAPlayer) {
    // A battle played to its end, a step at a time: whenever no message is on its way, what is
    // awaited is a player's click, which no watchdog may hurry.
    DuelPair p;
    EXPECT_FALSE(p.host.owing());
    EXPECT_FALSE(p.guest.owing());
    p.toBattle();
    std::mt19937 rng(5);
    for (int i = 0; i < 5000 && p.hostTable.s.screen == Screen::Battle; ++i) {
        ASSERT_FALSE(p.host.owing());
        ASSERT_FALSE(p.guest.owing());
        p.strike(rng);
    }
    EXPECT_EQ(p.hostTable.s.screen, Screen::MainMenu);
    EXPECT_FALSE(p.host.owing());
    EXPECT_FALSE(p.guest.owing());
}

TEST(LinkOwed, ADebtKeptBackIsTheSameDebtUntilPaidAndAPaidOneIsNew) {
    // The watchdog times a debt from its start: the other side's pings and other messages
    // must not make it look new, and each past move that comes must.
    DuelPair p;
    toNicknames(p);
    for (const char* name : {"А", "Аб", "Абв"})
        ASSERT_EQ(p.host.offer(Move{Act::Name, Hero::one(), 0, name}), DuelLink::Offer::Taken);
    p.reconnect();
    const auto first = p.guest.owed();
    ASSERT_TRUE(first.has_value());
    p.guest.receive(net::Ping{});
    EXPECT_EQ(p.guest.owed(), first);
    ASSERT_TRUE(p.deliver(Seat::Guest));
    const auto second = p.guest.owed();
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first);
    p.deliverAll();
    EXPECT_FALSE(p.guest.owing());
    EXPECT_EQ(p.guest.applied(), p.host.applied());
}

TEST(LinkOwed, ACountOfMovesNoHostCanHaveIsRefusedAtOnce) {
    struct Case {
        const char* name;
        std::uint64_t peerHave;
        bool fine;
    };
    const Case cases[] = {
        {"the host's own count", 2, true},
        {"moves the guest lacks", 40, true},
        {"the most a game has", DuelLink::kMostMoves, true},
        {"one beyond", DuelLink::kMostMoves + 1, false},
        {"a billion", 1'000'000'000, false},
        {"2^48", std::uint64_t{1} << 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        toNicknames(p);
        EXPECT_EQ(p.guest.rejoined(c.peerHave), c.fine);
    }
}

}  // namespace
}  // namespace dolmir::testing
