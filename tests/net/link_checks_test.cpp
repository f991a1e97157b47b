// link_checks_test.cpp: each check of what the other side says, tried from every side: a move
// of the other seat, a reveal other than the one committed to, a proposal said again, and the
// other side's messages out of their order or said twice.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "duel_pair.h"
#include "net/fair_rolls.h"
#include "shell/recorder.h"

namespace dolmir::testing {
namespace {

using net::DuelLink;
using net::Message;

// Brings both games to the nicknames screen: the host makes the two menu moves, then everything in
// flight is delivered, so both sides hold the same count of moves when a test starts its own.
void toNicknames(DuelPair& p) {
    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
    p.deliverAll();
}

// A failed ASSERT here returns only from this helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop their own test. It also keeps the dereference below from
// touching an empty optional.
void expectCaught(const DuelLink& l, const char* why) {
    ASSERT_TRUE(l.cheated().has_value());
    EXPECT_NE(l.cheated()->find(why), std::string::npos) << *l.cheated();
}

// The count in each forged message is the one the victim itself holds, so whose move it is remains
// the thing wrong with it.
TEST(LinkChecks, EveryMoveOfTheOtherSeatSentAsOnesOwnIsCheating) {
    // On the nicknames screen and on each hero's turn, every move on offer that is the other
    // seat's, sent by this one: as the guest's proposal or act, or as the host's move or act.
    for (const int stage : {0, 1, 2}) {
        // This pair only serves to list the moves on offer. Each move is then sent in a pair of
        // its own, since a link that has already reported cheating would make the next check pass
        // for nothing.
        DuelPair setup;
        if (stage == 0) {
            toNicknames(setup);
        } else {
            setup.toBattle();
            if (stage == 2) {
                std::mt19937 rng(1);
                setup.strike(rng);
            }
        }
        std::mt19937 rng(2);
        for (const Seat owner : {Seat::Host, Seat::Guest}) {
            for (const Move& m : choices(setup.state(owner), owner, rng)) {
                SCOPED_TRACE("stage " + std::to_string(stage) + ", " + scriptCommand(m));
                DuelPair p;
                if (stage == 0) {
                    toNicknames(p);
                } else {
                    p.toBattle();
                    if (stage == 2) {
                        // The same seed as for the setup pair, so this battle reaches the same
                        // state and the move listed there fits here. A different seed could leave
                        // the move meaningless in this game.
                        std::mt19937 again(1);
                        p.strike(again);
                    }
                }
                // A move that draws rolls travels as an act with a secret, whichever seat sends
                // it. Any other move goes as a proposal when the host is the victim, and as an
                // ordered move when the guest is.
                const bool battle = drawsRolls(p.state(owner), m);
                const Seat victim = owner;  // the owner's side hears it from the other
                DuelLink& l = p.link(victim);
                const auto applied = l.applied();
                const Message forged = battle ? Message{net::ActMsg{applied, m, net::freshSecret()}}
                                       : victim == Seat::Host
                                           ? Message{net::Propose{1000, applied, m}}
                                           : Message{net::MoveMsg{applied, 1, 0, m}};
                DuelPair::pass(forged, l);
                EXPECT_TRUE(l.cheated().has_value());
                // Being caught is not enough: the forged move must not have entered the game
                // either.
                EXPECT_EQ(l.applied(), applied);
            }
        }
    }
}

TEST(LinkChecks, ARevealOtherThanTheOneCommittedToIsCheatingOnBothSides) {
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray& honest, const QByteArray& earlier)> forge;
    };
    const Case cases[] = {
        {"its last byte changed",
         [](const QByteArray& h, const QByteArray&) {
             // Flipping the top bit always gives a different byte, 0x01 becoming 0x81 for
             // instance, and keeps the length, so the forgery differs from the honest secret by a
             // single bit.
             QByteArray b = h;
             b[b.size() - 1] = static_cast<char>(b[b.size() - 1] ^ 0x80);
             return b;
         }},
        {"the secret of an earlier act", [](const QByteArray&, const QByteArray& e) { return e; }},
        {"the commitment itself",
         [](const QByteArray& h, const QByteArray&) { return net::commitmentTo(h); }},
    };
    for (const Case& c : cases) {
        for (const Seat actor : {Seat::Host, Seat::Guest}) {
            SCOPED_TRACE(std::string(c.name) +
                         (actor == Seat::Host ? ", to the host" : ", to the guest"));
            DuelPair p;
            p.toBattle();
            std::mt19937 rng(9);
            // Acts before: an earlier reveal to play again.
            for (int i = 0; i < 4; ++i) p.strike(rng);
            ASSERT_EQ(p.hostTable.s.screen, Screen::Battle);
            // Four strikes may leave the turn with either seat, so one more is played if it is not
            // the actor's; the assertion after it confirms that this was enough.
            if (seatOf(p.hostTable.s.turn()) != actor)
                p.strike(rng);
            ASSERT_EQ(seatOf(p.hostTable.s.turn()), actor);
            QByteArray earlier;
            // Keeps the first reveal of the battle: a genuine secret, but one that belongs to
            // another act's commitment.
            for (const Message& m : p.sent) {
                if (const auto* e = std::get_if<net::Reveal>(&m); e && earlier.isEmpty())
                    earlier = e->secret;
            }
            const Seat other = otherSeat(actor);
            ASSERT_EQ(p.link(actor).offer(move(Act::Melee, 0)), DuelLink::Offer::Taken);
            // The other side hears the act and answers with its reveal, which now waits in the
            // actor's inbox. It is taken out and the inbox emptied, so that the actor hears only
            // the forged one.
            ASSERT_TRUE(p.deliver(other));
            net::Reveal r = std::get<net::Reveal>(p.inbox(actor).front());
            p.inbox(actor).clear();
            // Read after the offer, while the act still waits for its reveal; the same count
            // afterwards shows that a bad reveal does not complete the act.
            const auto applied = p.link(actor).applied();
            r.secret = c.forge(r.secret, earlier);
            DuelPair::pass(r, p.link(actor));
            ASSERT_NO_FATAL_FAILURE(expectCaught(p.link(actor), "does not match"));
            EXPECT_EQ(p.link(actor).applied(), applied);
        }
    }
}

TEST(LinkChecks, AProposalSaidAgainIsCheatingWheneverItComes) {
    struct Case {
        const char* name;
        std::function<void(DuelPair&)> between;
    };
    const Case cases[] = {
        {"at once", [](DuelPair&) {}},
        {"after a move of the host's",
         [](DuelPair& p) {
             p.host.offer(Move{Act::Name, Hero::one(), 0, "Х"});
             p.deliverAll();
         }},
        {"after a reconnection", [](DuelPair& p) { p.reconnect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        toNicknames(p);
        ASSERT_EQ(p.guest.offer(Move{Act::Name, Hero::two(), 0, "Раз"}), DuelLink::Offer::Taken);
        // Copied before delivery empties the inbox, so the very same message can be said again
        // later.
        const Message said = p.toHost.front();
        p.deliverAll();
        c.between(p);
        p.deliverAll();
        // The honest part must pass without complaint; otherwise the cheating found below might
        // not come from the repeated proposal.
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        const auto applied = p.host.applied();
        DuelPair::pass(said, p.host);
        ASSERT_NO_FATAL_FAILURE(expectCaught(p.host, "in the wrong order"));
        EXPECT_EQ(p.host.applied(), applied);
    }
}

TEST(LinkChecks, MessagesOutOfTheirOrderOrSaidTwiceAreCheating) {
    struct Case {
        const char* name;
        Seat victim;
        // Leaves the messages the victim is to hear in its inbox, in the order it hears them.
        std::function<void(DuelPair&)> arrange;
    };
    // Leaves the guest's inbox with the host's two moves at places 0 and 1, which the cases below
    // rely on when they swap or repeat them.
    const auto twoHostMoves = [](DuelPair& p) {
        toNicknames(p);
        p.host.offer(Move{Act::Name, Hero::one(), 0, "А"});
        p.host.offer(Move{Act::Name, Hero::one(), 0, "Аб"});
        // The checks of the state after each are left out: the two moves come one after the other.
        std::erase_if(p.toGuest,
                      [](const net::Message& m) { return std::holds_alternative<net::Check>(m); });
    };
    const Case cases[] = {
        {"the host's two moves swapped", Seat::Guest,
         [&](DuelPair& p) {
             twoHostMoves(p);
             std::swap(p.toGuest[0], p.toGuest[1]);
         }},
        {"the host's move said twice", Seat::Guest,
         [&](DuelPair& p) {
             twoHostMoves(p);
             // The inbox becomes first, first, second, so the repeat arrives right after the
             // original and before the second move.
             p.toGuest.insert(p.toGuest.begin() + 1, p.toGuest.front());
         }},
        {"the guest's act for the move after", Seat::Host,
         [](DuelPair& p) {
             p.toBattle();
             std::mt19937 rng(1);
             p.strike(rng);
             // One strike has passed the turn to the guest, so the act itself is a proper one and
             // only its count, raised by one, is wrong.
             p.guest.offer(move(Act::Melee, 0));
             auto& act = std::get<net::ActMsg>(p.toHost.front());
             ++act.seq;
         }},
        {"the host's act for the move before", Seat::Guest,
         [](DuelPair& p) {
             p.toBattle();
             std::mt19937 rng(1);
             p.strike(rng);
             p.strike(rng);
             p.host.offer(move(Act::Melee, 0));
             auto& act = std::get<net::ActMsg>(p.toGuest.front());
             // Two strikes bring the turn back to the host, and a count two lower claims a place
             // in the order that is already filled.
             act.seq -= 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        c.arrange(p);
        // Delivers one message at a time to the victim alone, and ends when it reports cheating or
        // its inbox runs out; the assertion after the loop tells the two apart.
        while (!p.link(c.victim).cheated() && p.deliver(c.victim)) {
        }
        ASSERT_NO_FATAL_FAILURE(expectCaught(p.link(c.victim), "in the wrong order"));
    }
}

TEST(LinkChecks, TwoGamesThatWentApartStopAtTheFirstMoveAfterOnBothSides) {
    struct Case {
        const char* name;
        Seat changed;  // the side whose game is changed behind the link's back
        std::function<void(GameState&)> change;
    };
    const Case cases[] = {
        {"the guest's hero has more HP", Seat::Guest, [](GameState& s) { s.p2.HP += 1; }},
        {"the host's log says more", Seat::Host, [](GameState& s) { s.log += "x"; }},
        {"the guest's box holds another name", Seat::Guest,
         [](GameState& s) { s.editName[0] = "Другой"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        p.toBattle();
        ASSERT_FALSE(p.host.outOfStep() || p.guest.outOfStep());
        // Changes the table's state directly, so neither link knows of it until the next move is
        // checked.
        c.change(p.state(c.changed));
        const auto at = p.host.applied();
        std::mt19937 rng(2);
        p.strike(rng);
        // Both sides name the count just after the strike: if the change was made at 7 moves, each
        // reports 8.
        ASSERT_EQ(p.host.outOfStep(), at + 1);
        ASSERT_EQ(p.guest.outOfStep(), at + 1);
    }
    // Each machine's own settings are no part of it.
    DuelPair p;
    p.toBattle();
    // Set on the guest's side alone, and the games must still agree after a strike. If this
    // setting entered the compared state, two honest players with different settings would be told
    // their games went apart.
    p.state(Seat::Guest).computerBox = {true, true};
    std::mt19937 rng(2);
    p.strike(rng);
    EXPECT_FALSE(p.host.outOfStep() || p.guest.outOfStep());
}

TEST(LinkChecks, ACheckOfMovesNotMadeIsCheating) {
    DuelPair p;
    p.toBattle();
    // The count lies one beyond the guest's own plus kChecksKept: a guest at 10 moves hears of 11
    // + kChecksKept. It is refused for that count, before any such move exists to compare with.
    DuelPair::pass(net::Check{p.guest.applied() + DuelLink::kChecksKept + 1, QByteArray(8, 'h')},
                   p.guest);
    ASSERT_NO_FATAL_FAILURE(expectCaught(p.guest, "a check of moves not made"));
}

}  // namespace
}  // namespace dolmir::testing
