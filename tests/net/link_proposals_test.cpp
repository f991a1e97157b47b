// link_proposals_test.cpp: a guest's proposal goes in only on the game its player saw: one a
// move to another screen overtook, or one from before a reconnection, is dropped, and a fast
// typist's many proposals on one count all go in, in order, though the host types too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel_pair.h"

namespace dolmir::testing {
namespace {

using net::DuelLink;

void toNicknames(DuelPair& p) {
    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
    p.deliverAll();
}

Move guestsName(const std::string& text) {
    return Move{Act::Name, Hero::two(), 0, text};
}

int dropsSent(const DuelPair& p) {
    int n = 0;
    for (const net::Message& m : p.sent) n += std::holds_alternative<net::Drop>(m) ? 1 : 0;
    return n;
}

TEST(LinkProposals, AFastTypistsProposalsOnOneCountAllGoInThoughTheHostTypesToo) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;  // the guest's name, a letter at a time, on one count
        bool hostTypesFirst;             // the host's own name, before the guest's arrive
        std::string guestsName;          // as both games have it at the end, none dropped
    };
    const Case cases[] = {
        {"a word typed fast", {"В", "Ва", "Вас", "Вася"}, false, "Вася"},
        {"a word typed and taken back", {"Я", "", "Ю"}, false, "Ю"},
        // The host's hero's own name leaves the guest's screen as it was.
        {"a word typed as the host types its own", {"В", "Ва", "Вас", "Вася"}, true, "Вася"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        toNicknames(p);
        for (const std::string& t : c.typed)
            ASSERT_EQ(p.guest.offer(guestsName(t)), DuelLink::Offer::Taken);
        if (c.hostTypesFirst) {
            ASSERT_EQ(p.host.offer(Move{Act::Name, Hero::one(), 0, "Хозяин"}),
                      DuelLink::Offer::Taken);
        }
        p.deliverAll();
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        EXPECT_FALSE(p.guest.busy());
        EXPECT_FALSE(p.guest.owing());
        EXPECT_EQ(p.hostTable.s.editName[1], c.guestsName);
        EXPECT_EQ(p.guestTable.s.editName[1], c.guestsName);
        EXPECT_EQ(p.guestTable.drops, 0);
        if (c.hostTypesFirst) {
            EXPECT_EQ(p.hostTable.s.editName[0], "Хозяин");
        }
        expectSameGame(p.hostTable.s, p.guestTable.s);
        EXPECT_EQ(p.hostTable.played, p.guestTable.played);
        // Typed again on the game as it is now, the name goes in.
        ASSERT_EQ(p.guest.offer(guestsName("Снова")), DuelLink::Offer::Taken);
        p.deliverAll();
        EXPECT_EQ(p.hostTable.s.editName[1], "Снова");
        EXPECT_EQ(p.guestTable.s.editName[1], "Снова");
    }
}

TEST(LinkProposals, AProposalMadeBeforeThePastMovesCameIsDroppedOnBothSides) {
    // The host put one proposal in order, and its word on it was lost with the connection; the
    // guest's player types on before the past move comes back, on a game without it.
    DuelPair p;
    toNicknames(p);
    ASSERT_EQ(p.guest.offer(guestsName("Первое")), DuelLink::Offer::Taken);
    ASSERT_TRUE(p.deliver(Seat::Host));
    p.reconnect();
    EXPECT_FALSE(p.guest.busy());
    ASSERT_EQ(p.guest.offer(guestsName("Второе")), DuelLink::Offer::Taken);
    p.deliverAll();
    ASSERT_FALSE(p.anyCheat()) << p.cheats();
    EXPECT_EQ(dropsSent(p), 1);
    EXPECT_EQ(p.hostTable.s.editName[1], "Первое");
    expectSameGame(p.hostTable.s, p.guestTable.s);
    EXPECT_EQ(p.hostTable.played, p.guestTable.played);
    EXPECT_FALSE(p.guest.busy());
}

TEST(LinkProposals, AProposalLostWithAConnectionCannotComeBackAsAPastMoveLater) {
    // Lost with one connection, so forgotten; a host that plays it later, when the guest lacks
    // moves after another drop, is caught.
    DuelPair p;
    toNicknames(p);
    ASSERT_EQ(p.guest.offer(guestsName("Старое")), DuelLink::Offer::Taken);
    p.reconnect();
    ASSERT_EQ(p.host.offer(Move{Act::Name, Hero::one(), 0, "Х"}), DuelLink::Offer::Taken);
    p.reconnect();
    p.toGuest.clear();
    DuelPair::pass(net::Past{p.guest.applied(), 2, guestsName("Старое"), {}, {}}, p.guest);
    ASSERT_TRUE(p.guest.cheated().has_value());
    EXPECT_NE(p.guest.cheated()->find("never proposed"), std::string::npos) << *p.guest.cheated();
}

TEST(LinkProposals, AHostThatPutsAnOvertakenProposalInOrderIsCaught) {
    DuelPair p;
    toNicknames(p);
    ASSERT_EQ(p.guest.offer(guestsName("Поздно")), DuelLink::Offer::Taken);
    const net::Propose made = std::get<net::Propose>(p.toHost.front());
    p.toHost.clear();
    ASSERT_EQ(p.host.offer(move(Act::SaveNames)), DuelLink::Offer::Taken);
    ASSERT_TRUE(p.deliver(Seat::Guest));
    DuelPair::pass(net::MoveMsg{p.guest.applied(), 2, made.proposal, made.move}, p.guest);
    ASSERT_TRUE(p.guest.cheated().has_value());
    EXPECT_NE(p.guest.cheated()->find("moved past"), std::string::npos) << *p.guest.cheated();
    EXPECT_NE(p.guestTable.s.editName[1], "Поздно");
}

}  // namespace
}  // namespace dolmir::testing
