// link_resume_test.cpp: a guest whose game was killed comes back, made anew from its record, to
// the host that kept the game: it takes the host's word for what it no longer remembers, and a
// guest that merely reconnected still does not.
#include <gtest/gtest.h>

#include <random>

#include "duel_pair.h"
#include "net/fair_rolls.h"

namespace dolmir::testing {
namespace {

using net::DuelLink;

// The guest made anew: its game played again from its record, with nothing else of its last run.
struct FreshGuest {
    explicit FreshGuest(DuelPair& p) : pair(p) {
        table.s = p.guestTable.s;
        table.played = p.guestTable.played;
        // Its last run numbered its proposals from 1.
        link.resume(p.guest.applied(), 1000);
        // What the host sent to the killed guest is lost with it.
        p.toGuest.clear();
    }
    // The new connection: each side hears the other's count, as the hellos say.
    void rejoin() {
        pair.toHost.clear();
        const auto hostHas = pair.host.applied(), guestHas = link.applied();
        EXPECT_TRUE(pair.host.rejoined(guestHas));
        EXPECT_TRUE(link.rejoined(hostHas));
    }
    bool deliverToGuest() {
        if (pair.toGuest.empty())
            return false;
        const net::Message m = pair.toGuest.front();
        pair.toGuest.pop_front();
        DuelPair::pass(m, link);
        return true;
    }
    void deliverAll() {
        while (pair.deliver(Seat::Host) || deliverToGuest()) {
        }
    }
    bool cheat() const { return pair.host.cheated() || link.cheated(); }
    std::string cheats() const {
        return "host: " + pair.host.cheated().value_or("-") +
               ", guest: " + link.cheated().value_or("-");
    }
    // The hero whose turn it is strikes at the head or the legs, as `rng` says.
    void strike(std::mt19937& rng) {
        const Seat actor = seatOf(pair.hostTable.s.turn());
        const BattleActions acts = battleActions(pair.hostTable.s);
        ASSERT_GT(acts.count, 0);
        const Move m = acts[static_cast<int>(rng() % static_cast<unsigned>(acts.count))];
        DuelLink& by = actor == Seat::Host ? pair.host : link;
        ASSERT_EQ(by.offer(m), DuelLink::Offer::Taken);
        deliverAll();
    }

    DuelPair& pair;
    StateTable table;
    net::DuelLink link{Seat::Guest, table,
                       [this](const net::Message& m) { pair.toHost.push_back(m); }};
};

enum class Stage { Nicknames, HostsTurn, GuestsTurn };

void reach(DuelPair& p, Stage stage) {
    if (stage == Stage::Nicknames) {
        p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
        p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
        p.deliverAll();
        return;
    }
    p.toBattle();
    if (stage == Stage::GuestsTurn) {
        std::mt19937 rng(1);
        p.strike(rng);
    }
}

TEST(LinkResume, AGuestKilledAtAnyMomentComesBackToTheHostsGameAndPlaysItToTheEnd) {
    struct Case {
        const char* name;
        Stage stage;
        // What happened just before the guest's game was killed.
        void (*before)(DuelPair&);
        std::uint64_t hostAhead;  // moves the host has that the guest's record lacks
    };
    const Case cases[] = {
        {"with nothing on its way", Stage::Nicknames, [](DuelPair&) {}, 0},
        {"its name put in order, the host's word on it lost", Stage::Nicknames,
         [](DuelPair& p) {
             ASSERT_EQ(p.guest.offer(Move{Act::Name, Hero::two(), 0, "Вернусь"}),
                       DuelLink::Offer::Taken);
             ASSERT_TRUE(p.deliver(Seat::Host));
         },
         1},
        {"its name on its way, never put in order", Stage::Nicknames,
         [](DuelPair& p) {
             ASSERT_EQ(p.guest.offer(Move{Act::Name, Hero::two(), 0, "Пропал"}),
                       DuelLink::Offer::Taken);
             p.toHost.clear();
         },
         0},
        {"on the host's turn, its commitment with the host", Stage::HostsTurn,
         [](DuelPair& p) { p.deliverAll(); }, 0},
        {"on the host's turn, its commitment lost", Stage::HostsTurn,
         [](DuelPair& p) { p.toHost.clear(); }, 0},
        {"its act carried out by the host, the reveal lost", Stage::GuestsTurn,
         [](DuelPair& p) {
             p.deliverAll();
             ASSERT_EQ(p.guest.offer(move(Act::Melee, 1)), DuelLink::Offer::Taken);
             ASSERT_TRUE(p.deliver(Seat::Host));
         },
         1},
        {"its act sent, never reached the host", Stage::GuestsTurn,
         [](DuelPair& p) {
             p.deliverAll();
             ASSERT_EQ(p.guest.offer(move(Act::Melee, 1)), DuelLink::Offer::Taken);
             p.toHost.clear();
         },
         0},
        {"the host's act carried out by both", Stage::HostsTurn,
         [](DuelPair& p) {
             p.deliverAll();
             ASSERT_EQ(p.host.offer(move(Act::Melee, 0)), DuelLink::Offer::Taken);
             p.deliverAll();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        ASSERT_NO_FATAL_FAILURE(reach(p, c.stage));
        ASSERT_NO_FATAL_FAILURE(c.before(p));
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        ASSERT_EQ(p.host.applied(), p.guest.applied() + c.hostAhead);

        FreshGuest fresh(p);
        fresh.rejoin();
        fresh.deliverAll();
        ASSERT_FALSE(fresh.cheat()) << fresh.cheats();
        EXPECT_EQ(fresh.link.applied(), p.host.applied());
        expectSameGame(p.hostTable.s, fresh.table.s);
        EXPECT_EQ(p.hostTable.played, fresh.table.played);
        EXPECT_TRUE(fresh.table.allFair);

        // On to the battle's end, the heroes choosing as the seeded picks say.
        if (fresh.table.s.screen == Screen::Nicknames) {
            ASSERT_EQ(fresh.link.offer(Move{Act::Name, Hero::two(), 0, "Снова"}),
                      DuelLink::Offer::Taken);
            fresh.deliverAll();
            EXPECT_EQ(p.hostTable.s.editName[1], "Снова");
            for (int i = 0; i < 100 && p.hostTable.s.screen != Screen::Battle; ++i) {
                std::mt19937 rng(3);
                for (const Move& m : choices(p.hostTable.s, Seat::Host, rng)) {
                    if (m.act == Act::SaveNames || m.act == Act::SaveClasses ||
                        m.act == Act::TrainingDone || m.act == Act::ShopDone ||
                        m.act == Act::Train) {
                        p.host.offer(m);
                        break;
                    }
                }
                for (const Move& m : choices(fresh.table.s, Seat::Guest, rng)) {
                    if (m.act == Act::ShopDone || m.act == Act::Train) {
                        fresh.link.offer(m);
                        break;
                    }
                }
                fresh.deliverAll();
            }
        }
        std::mt19937 rng(11);
        for (int i = 0; i < 5000 && p.hostTable.s.screen == Screen::Battle && !fresh.cheat(); ++i)
            ASSERT_NO_FATAL_FAILURE(fresh.strike(rng));
        ASSERT_FALSE(fresh.cheat()) << fresh.cheats();
        EXPECT_EQ(p.hostTable.s.screen, Screen::MainMenu);
        expectSameGame(p.hostTable.s, fresh.table.s);
        EXPECT_EQ(p.hostTable.played, fresh.table.played);
        // The guest's record, its first run's moves and its second's, plays alone to the end.
        expectSameGame(replayAlone(fresh.table.played), p.hostTable.s);
    }
}

TEST(LinkResume, TheHostsActOutWhenTheGuestWasKilledEndsTheGameAsItCannotBeDrawnFairly) {
    // The killed guest may have seen the host's secret: a fresh commitment now could choose the
    // act's rolls, and the old one's secret is gone. Neither side waits on for a reveal that
    // cannot come: the game stops at once, on the host's side or on the guest's.
    struct Case {
        const char* name;
        bool guestCarriedItOut;
        bool guestTakesTheHostsCount;
        const char* hostCatches;  // or none
    };
    const Case cases[] = {
        {"lost on its way", false, true, "a commitment changed"},
        {"carried out by the guest, its reveal lost", true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        ASSERT_NO_FATAL_FAILURE(reach(p, Stage::HostsTurn));
        p.deliverAll();
        ASSERT_EQ(p.host.offer(move(Act::Melee, 0)), DuelLink::Offer::Taken);
        if (c.guestCarriedItOut) {
            ASSERT_TRUE(p.deliver(Seat::Guest));
        }
        p.toHost.clear();
        FreshGuest fresh(p);
        const auto hostHas = p.host.applied(), guestHas = fresh.link.applied();
        EXPECT_TRUE(p.host.rejoined(guestHas));
        EXPECT_EQ(fresh.link.rejoined(hostHas), c.guestTakesTheHostsCount);
        if (c.guestTakesTheHostsCount)
            fresh.deliverAll();
        if (c.hostCatches) {
            ASSERT_TRUE(p.host.cheated());
            EXPECT_EQ(*p.host.cheated(), c.hostCatches);
        } else {
            EXPECT_FALSE(p.host.cheated());
        }
    }
}

TEST(LinkResume, OnlyAGuestMadeAnewTakesPastMovesOfItsOwnItCannotCheck) {
    // Past moves the host says are the guest's own, which this guest never made or made with
    // another secret. A guest that reconnected remembers and calls them cheating; one made anew
    // takes them, the rules admitting them.
    struct Case {
        const char* name;
        Stage stage;
        net::Past (*forge)(DuelPair&);
        const char* caught;
    };
    const Case cases[] = {
        {"a name it never proposed", Stage::Nicknames,
         [](DuelPair& p) {
             return net::Past{
                 p.guest.applied(), 2, Move{Act::Name, Hero::two(), 0, "Чужое"}, {}, {}};
         },
         "never proposed"},
        {"the host's act drawn on a secret not the guest's", Stage::HostsTurn,
         [](DuelPair& p) {
             return net::Past{p.guest.applied(), 1, move(Act::Melee, 0),
                              QByteArray(net::kSecretSize, 'h'), QByteArray(net::kSecretSize, 'g')};
         },
         "without this side's secret"},
        {"an act of its own it never made", Stage::GuestsTurn,
         [](DuelPair& p) {
             return net::Past{p.guest.applied(), 2, move(Act::Melee, 1),
                              QByteArray(net::kSecretSize, 'h'), QByteArray(net::kSecretSize, 'g')};
         },
         "never made so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool madeAnew : {false, true}) {
            SCOPED_TRACE(madeAnew ? "made anew" : "reconnected");
            DuelPair p;
            ASSERT_NO_FATAL_FAILURE(reach(p, c.stage));
            p.deliverAll();
            const net::Past forged = c.forge(p);
            if (madeAnew) {
                FreshGuest fresh(p);
                ASSERT_TRUE(fresh.link.rejoined(p.host.applied() + 1));
                DuelPair::pass(forged, fresh.link);
                EXPECT_FALSE(fresh.link.cheated()) << *fresh.link.cheated();
                EXPECT_EQ(fresh.link.applied(), p.host.applied() + 1);
                EXPECT_TRUE(fresh.table.allFair);
                // Caught up, it remembers again: the same forgery once more is caught.
                ASSERT_TRUE(fresh.link.rejoined(fresh.link.applied() + 1));
                net::Past again = forged;
                again.seq = fresh.link.applied();
                if (c.stage == Stage::Nicknames) {
                    DuelPair::pass(again, fresh.link);
                    ASSERT_TRUE(fresh.link.cheated());
                    EXPECT_NE(fresh.link.cheated()->find(c.caught), std::string::npos);
                }
            } else {
                ASSERT_TRUE(p.guest.rejoined(p.host.applied() + 1));
                DuelPair::pass(forged, p.guest);
                ASSERT_TRUE(p.guest.cheated());
                EXPECT_NE(p.guest.cheated()->find(c.caught), std::string::npos)
                    << *p.guest.cheated();
            }
        }
    }
}

TEST(LinkResume, AChangedCommitmentIsCheatingOnTheSameConnectionOrOnceTheActIsOut) {
    // Taken only on a new connection and before the host's act went out.
    struct Case {
        const char* name;
        bool reconnect;
        bool actOut;
        bool taken;
    };
    const Case cases[] = {
        {"on the same connection", false, false, false},
        {"on a new connection", true, false, true},
        {"on a new connection, the act out", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        ASSERT_NO_FATAL_FAILURE(reach(p, Stage::HostsTurn));
        p.deliverAll();
        if (c.actOut) {
            ASSERT_EQ(p.host.offer(move(Act::Melee, 0)), DuelLink::Offer::Taken);
        }
        if (c.reconnect) {
            ASSERT_TRUE(p.host.rejoined(p.guest.applied()));
        }
        p.host.receive(net::Commit{p.host.applied(), net::commitmentTo(net::freshSecret())});
        EXPECT_EQ(!p.host.cheated(), c.taken) << p.host.cheated().value_or("-");
    }
}

}  // namespace
}  // namespace dolmir::testing
