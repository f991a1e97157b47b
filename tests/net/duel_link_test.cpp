// duel_link_test.cpp: two links over real games agree on every move and roll, whatever order
// the messages take or whatever the connection loses, and catch a side that breaks the rules.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "duel_pair.h"
#include "net/fair_rolls.h"

namespace dolmir::testing {
namespace {

using net::DuelLink;
using net::Message;

// Plays a whole game to the battle's end, both players acting when they please while the
// messages travel a step at a time; with `cuts`, the connection drops now and then with
// whatever was on its way.
void playWholeGame(DuelPair& p, std::uint32_t seed, bool cuts) {
    std::mt19937 rng(seed);
    // The main menu is where a game starts as well as ends, so it counts as the end only once the
    // host has applied something. The guest is not asked and may still be some messages behind.
    const auto over = [&p] {
        return p.host.applied() > 0 && p.hostTable.s.screen == Screen::MainMenu;
    };
    for (int step = 0; step < 200000 && !over() && !p.anyCheat(); ++step) {
        // With cuts, 0 and 1 drop the connection, 2 to 44 offer a move and 45 to 99 deliver;
        // without cuts, 0 to 44 all offer. Deliveries are a little likelier than offers, so the
        // queues drain yet often hold something.
        const unsigned what = rng() % 100;
        const Seat seat = rng() % 2 ? Seat::Host : Seat::Guest;
        if (cuts && what < 2) {
            p.reconnect();
        } else if (what < 45) {
            // The choices come from the seat's own copy of the game, which may lag behind the
            // other's. That is how a proposal can arrive after the game has moved past it.
            std::vector<Move> moves = choices(p.state(seat), seat, rng);
            // Artifacts that heal can make a battle of random acts endless: only the ones that
            // strike harder are bought.
            std::erase_if(moves, [](const Move& m) {
                return m.act == Act::Buy && m.n != 1 && m.n != 4 && m.n != 8 && m.n != 13 &&
                       m.n != 16;
            });
            if (!moves.empty())
                p.link(seat).offer(moves[rng() % moves.size()]);
        } else {
            p.deliver(seat);
        }
    }
    // The loop stops as soon as the host is back at the menu. The guest gets the last messages
    // here, before the two sides are compared.
    p.deliverAll();
    ASSERT_FALSE(p.anyCheat()) << p.cheats();
    ASSERT_TRUE(over()) << "the game did not end after " << p.host.applied() << " moves";
}

TEST(DuelLink, AWholeGameOfRandomMovesEndsInOneGameOnBothSides) {
    for (const bool cuts : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE((cuts ? "with drops, seed " : "seed ") + std::to_string(seed));
            DuelPair p;
            ASSERT_NO_FATAL_FAILURE(playWholeGame(p, seed, cuts));
            EXPECT_EQ(p.host.applied(), p.guest.applied());
            EXPECT_FALSE(p.host.busy());
            EXPECT_FALSE(p.guest.busy());
            expectSameGame(p.hostTable.s, p.guestTable.s);
            // Equal final states could hide different ways of getting there, so the recorded
            // moves, seats and rolls have to match too.
            EXPECT_EQ(p.hostTable.played, p.guestTable.played);
            EXPECT_TRUE(p.hostTable.allFair);
            EXPECT_TRUE(p.guestTable.allFair);
            // Both heroes acted in the battle, and the names both typed travelled.
            int acts[2] = {0, 0};
            std::size_t rolls = 0;
            for (const Played& m : p.hostTable.played) {
                if (m.move.act == Act::Melee || m.move.act == Act::ClassSpell ||
                    m.move.act == Act::ArtSlot)
                    ++acts[m.by == Seat::Host ? 0 : 1];
                rolls += m.rolls.size();
            }
            EXPECT_GT(acts[0], 0);
            EXPECT_GT(acts[1], 0);
            EXPECT_GT(rolls, 0u);
            expectSameGame(replayAlone(p.guestTable.played), p.hostTable.s);
        }
    }
}

// Both sides act on the same screen before either hears of the other. The host's save takes effect
// at once and leaves the screen, so the guest's proposal, honest when made, arrives too late. The
// host must answer with a drop and not a charge, because the guest could not have known.
TEST(DuelLink, TheGuestsProposalsTheGameMovedPastAreDroppedNotCalledCheating) {
    struct Case {
        const char* name;
        std::function<void(DuelPair&)> to;  // the screen of the guest's proposal
        Move proposal;
        Move hostsMove;  // made before the proposal reaches the host
    };
    const Case cases[] = {
        {"a nickname as the names are saved",
         [](DuelPair& p) {
             p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
             p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
             p.deliverAll();
         },
         Move{Act::Name, Hero::two(), 0, "Поздно"}, move(Act::SaveNames)},
        {"a class as the classes are saved",
         [](DuelPair& p) {
             p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
             p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
             p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::SaveNames; });
             p.deliverAll();
         },
         move(Act::ChooseClass, Hero::two(), 3), move(Act::SaveClasses)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        c.to(p);
        ASSERT_EQ(p.guest.offer(c.proposal), DuelLink::Offer::Taken);
        ASSERT_EQ(p.host.offer(c.hostsMove), DuelLink::Offer::Taken);
        p.deliverAll();
        EXPECT_FALSE(p.anyCheat()) << p.cheats();
        // One drop notice reaches the guest, and it has to release the link: a guest still busy
        // would wait for an answer that never comes.
        EXPECT_EQ(p.guestTable.drops, 1);
        EXPECT_FALSE(p.guest.busy());
        expectSameGame(p.hostTable.s, p.guestTable.s);
        EXPECT_EQ(p.hostTable.played.back().move, c.hostsMove);
        EXPECT_EQ(p.hostTable.played, p.guestTable.played);
    }
}

// The battle's first act is hero 1's; after one strike it is hero 2's.
enum class Stage { MainMenu, Nicknames, HostsTurn, GuestsTurn };

// Brings a fresh pair to the stage by honest moves, so that a forged message meets links in a
// state real play gives them. MainMenu needs no move, Nicknames stops before the names are saved,
// and GuestsTurn is the battle's start plus one strike by hero 1.
void reach(DuelPair& p, Stage stage) {
    switch (stage) {
        case Stage::MainMenu:
            return;
        case Stage::Nicknames:
            p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; });
            p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::Gold; });
            p.deliverAll();
            return;
        case Stage::HostsTurn:
            return p.toBattle();
        case Stage::GuestsTurn: {
            p.toBattle();
            std::mt19937 rng(1);
            return p.strike(rng);
        }
    }
}

// Has the proper length, so a forged message is not refused for its size, and its fixed content is
// practically certain to differ from a secret drawn at random.
QByteArray anySecret() {
    return QByteArray(net::kSecretSize, 'z');
}

// In a battle act the side not on turn first sends a commitment to its secret, the actor then
// sends the act with a secret of its own, and the other side reveals. The cases break steps of
// this exchange, the numbering by moves applied, or the rule of who may make a move.
TEST(DuelLink, ASideThatBreaksTheRulesOrTheOrderIsCaught) {
    struct Case {
        const char* name;
        Stage stage;
        Seat victim;
        // What the cheat sends, once the honest messages so far have arrived.
        std::function<Message(DuelPair&)> forge;
        const char* why;
    };
    const Move head = move(Act::Melee, 0);
    const Case cases[] = {
        {"a reveal that does not match its commitment", Stage::HostsTurn, Seat::Host,
         [head](DuelPair& p) -> Message {
             p.host.offer(head);
             p.deliver(Seat::Guest);  // the act: the guest reveals and carries it out
             net::Reveal r = std::get<net::Reveal>(p.toHost.front());
             // One flipped bit is enough, say 0x41 to 0x40: the secret keeps its length but no
             // longer fits the commitment the host holds. The true reveal stays queued and comes
             // later, when the victim must ignore it.
             r.secret[0] = static_cast<char>(r.secret[0] ^ 1);
             return r;
         },
         "does not match"},
        {"a reveal of the host's own act from the host", Stage::GuestsTurn, Seat::Guest,
         [head](DuelPair& p) -> Message {
             p.guest.offer(head);
             p.deliver(Seat::Host);
             net::Reveal r = std::get<net::Reveal>(p.toGuest.front());
             r.secret = net::freshSecret();
             return r;
         },
         "does not match"},
        {"the other hero's nickname", Stage::Nicknames, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::Propose{1, p.guest.applied(), Move{Act::Name, Hero::one(), 0, "Я"}};
         },
         "not legal"},
        {"the guest's nickname from the host", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             // The host puts moves in order, but that gives it no right to make the guest's: hero
             // 2's nickname, sent with 0 where a proposal's number would stand, is refused.
             return net::MoveMsg{p.guest.applied(), 1, 0, Move{Act::Name, Hero::two(), 0, "Я"}};
         },
         "not legal"},
        {"the host's button from the guest", Stage::Nicknames, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::Propose{1, p.guest.applied(), move(Act::SaveNames)};
         },
         "not legal"},
        {"an act on the other hero's turn", Stage::GuestsTurn, Seat::Guest,
         [](DuelPair& p) -> Message {
             // On the guest's turn the host owes a commitment and not an act, so the complaint is
             // about the order and not about the slot.
             return net::ActMsg{p.guest.applied(), move(Act::ArtSlot, Hero::one(), 1), anySecret()};
         },
         "in the wrong order"},
        {"a slot of the other hero", Stage::GuestsTurn, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::ActMsg{p.host.applied(), move(Act::ArtSlot, Hero::one(), 1), anySecret()};
         },
         "not legal"},
        {"an empty slot", Stage::GuestsTurn, Seat::Host,
         [](DuelPair& p) -> Message {
             // Slot 6 is the last number in range, so it is refused for being empty and not for
             // its bounds.
             return net::ActMsg{p.host.applied(), move(Act::ArtSlot, Hero::two(), 6), anySecret()};
         },
         "not legal"},
        {"a slot the hero has nothing in", Stage::GuestsTurn, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::ActMsg{p.host.applied(), move(Act::ArtSlot, Hero::two(), 6), anySecret()};
         },
         "not legal"},
        {"a move that is no battle act sent as one", Stage::Nicknames, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::ActMsg{p.host.applied(), move(Act::SaveNames), anySecret()};
         },
         "in the wrong order"},
        {"a battle act proposed without a commitment", Stage::GuestsTurn, Seat::Host,
         [head](DuelPair& p) -> Message {
             // The high number 1000 keeps this from looking like an old proposal. What must fail
             // is the route: a blow sent as a plain proposal would skip the exchange of secrets.
             return net::Propose{1000, p.guest.applied(), head};
         },
         "not legal"},
        {"a battle act put in order without a commitment", Stage::HostsTurn, Seat::Guest,
         [head](DuelPair& p) -> Message {
             return net::MoveMsg{p.guest.applied(), 1, 0, head};
         },
         "not legal"},
        {"a move played again", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             p.host.offer(move(Act::SaveNames));
             // The copy is taken while the move is still queued. deliverAll then carries out the
             // original, which leaves the copy one count behind the guest.
             const Message again = p.toGuest.front();
             p.deliverAll();
             return again;
         },
         "in the wrong order"},
        {"a proposal played again", Stage::Nicknames, Seat::Host,
         [](DuelPair& p) -> Message {
             p.guest.offer(Move{Act::Name, Hero::two(), 0, "Дважды"});
             const Message again = p.toHost.front();
             p.deliverAll();
             return again;
         },
         "in the wrong order"},
        {"an act played again", Stage::GuestsTurn, Seat::Host,
         [head](DuelPair& p) -> Message {
             p.guest.offer(head);
             const Message again = p.toHost.front();
             p.deliverAll();
             return again;
         },
         "in the wrong order"},
        {"a move ahead of its turn", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             return net::MoveMsg{p.guest.applied() + 1, 1, 0, move(Act::SaveNames)};
         },
         "in the wrong order"},
        {"a move behind its turn", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             // The new game and the gold are already applied, so the count is at least 2 here and
             // taking one away cannot wrap below zero.
             return net::MoveMsg{p.guest.applied() - 1, 1, 0, move(Act::SaveNames)};
         },
         "in the wrong order"},
        {"a reveal with no act", Stage::HostsTurn, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::Reveal{p.host.applied(), anySecret()};
         },
         "in the wrong order"},
        {"a commitment on the wrong turn", Stage::HostsTurn, Seat::Guest,
         [](DuelPair& p) -> Message {
             return net::Commit{p.guest.applied(), net::commitmentTo(anySecret())};
         },
         "in the wrong order"},
        {"a commitment changed", Stage::HostsTurn, Seat::Host,
         [](DuelPair& p) -> Message {
             // The guest's commitment for this act is already in the host's hands. A second,
             // different one must fail, or the guest could pick its secret after learning the
             // host's.
             return net::Commit{p.host.applied(), net::commitmentTo(anySecret())};
         },
         "changed"},
        {"a commitment for a later act", Stage::GuestsTurn, Seat::Guest,
         [](DuelPair& p) -> Message {
             return net::Commit{p.guest.applied() + 1, net::commitmentTo(anySecret())};
         },
         "in the wrong order"},
        {"a drop of a proposal never made", Stage::Nicknames, Seat::Guest,
         [](DuelPair&) -> Message { return net::Drop{1}; }, "in the wrong order"},
        {"a move confirmed that was never proposed", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             // The last number, 1, names a proposal of the guest's, yet the guest has made none,
             // so there is nothing to confirm.
             return net::MoveMsg{p.guest.applied(), 2, 1, Move{Act::Name, Hero::two(), 0, "Ч"}};
         },
         "never proposed"},
        {"a past move to the host", Stage::Nicknames, Seat::Host,
         [](DuelPair& p) -> Message {
             return net::Past{p.host.applied(), 2, Move{Act::Name, Hero::two(), 0, "П"}, {}, {}};
         },
         "in the wrong order"},
        {"a past move with no reconnection", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             return net::Past{p.guest.applied(), 1, Move{Act::Name, Hero::one(), 0, "П"}, {}, {}};
         },
         "in the wrong order"},
        {"a past move beyond the host's count", Stage::Nicknames, Seat::Guest,
         [](DuelPair& p) -> Message {
             // The host's move is lost in the drop and comes back as a past move, which brings the
             // guest up to the host's count. One more past move goes beyond it, even though a
             // reconnection did take place.
             p.host.offer(Move{Act::Name, Hero::one(), 0, "Х"});
             p.reconnect();
             p.deliverAll();
             return net::Past{p.guest.applied(), 1, Move{Act::Name, Hero::one(), 0, "П"}, {}, {}};
         },
         "in the wrong order"},
        {"a meeting closed before it was asked", Stage::MainMenu, Seat::Host,
         [](DuelPair&) -> Message { return net::SyncDone{1}; }, "in the wrong order"},
        {"a second hello", Stage::MainMenu, Seat::Guest,
         [](DuelPair&) -> Message {
             return net::Hello{1, QByteArray(net::kSecretSize, 'r'), "1.02", 1, {}, 0};
         },
         "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        reach(p, c.stage);
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        // Building the forgery may play honest moves too, so the check for cheating is repeated
        // and the victim's state is copied only after it.
        const Message forged = c.forge(p);
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        DuelLink& victim = p.link(c.victim);
        const GameState before = p.state(c.victim);
        const auto applied = victim.applied();
        DuelPair::pass(forged, victim);
        ASSERT_TRUE(victim.cheated().has_value());
        EXPECT_NE(victim.cheated()->find(c.why), std::string::npos) << *victim.cheated();
        // Nothing of it was carried out, and nothing more is heard.
        EXPECT_EQ(victim.applied(), applied);
        expectSameGame(p.state(c.victim), before);
        // What is still queued, such as the true reveal in the first case, is honest, but a link
        // that has caught a cheat must no longer act on it.
        p.deliverAll();
        EXPECT_EQ(victim.applied(), applied);
        EXPECT_EQ(victim.offer(head), DuelLink::Offer::Refused);
        EXPECT_TRUE(p.table(c.victim).allFair);
    }
}

// A battle act is cut at three points, with either seat as the actor. Whatever was lost, the
// reconnection must leave the act carried out once on both sides.
TEST(DuelLink, AConnectionLostAtAnyMomentOfABattleActComesBackToOneGame) {
    enum class Moment { BeforeTheCommit, AfterTheAct, AfterTheReveal };
    struct Case {
        const char* name;
        Stage stage;
        Moment moment;
    };
    const Case cases[] = {
        {"the host acts before the guest's commitment came", Stage::HostsTurn,
         Moment::BeforeTheCommit},
        {"the host's act lost", Stage::HostsTurn, Moment::AfterTheAct},
        {"the guest's reveal lost", Stage::HostsTurn, Moment::AfterTheReveal},
        {"the guest acts before the host's commitment came", Stage::GuestsTurn,
         Moment::BeforeTheCommit},
        {"the guest's act lost", Stage::GuestsTurn, Moment::AfterTheAct},
        {"the host's reveal lost", Stage::GuestsTurn, Moment::AfterTheReveal},
    };
    const Move head = move(Act::Melee, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        if (c.moment == Moment::BeforeTheCommit) {
            // The act before, carried out on both sides, with the commitment to the next one
            // still on its way.
            reach(p, c.stage == Stage::HostsTurn ? Stage::GuestsTurn : Stage::HostsTurn);
            // For HostsTurn the pair stands at the guest's turn here: the guest strikes, the host
            // receives the act and reveals, the guest receives the reveal. The turn is then the
            // host's, with the guest's commitment unread in its queue.
            const Seat last = seatOf(p.hostTable.s.turn());
            ASSERT_EQ(p.link(last).offer(head), DuelLink::Offer::Taken);
            ASSERT_TRUE(p.deliver(otherSeat(last)));
            ASSERT_TRUE(p.deliver(last));
        } else {
            reach(p, c.stage);
        }
        const Seat actor = seatOf(p.hostTable.s.turn());
        ASSERT_EQ(actor, c.stage == Stage::HostsTurn ? Seat::Host : Seat::Guest);
        const Seat other = otherSeat(actor);
        // Taken after the setup, so the act under test must give before + 1; before + 2 would mean
        // it was carried out twice.
        const auto before = p.host.applied();
        switch (c.moment) {
            case Moment::BeforeTheCommit:
                ASSERT_FALSE(p.inbox(actor).empty());  // the commitment, on its way
                // The queue is emptied with no reconnection yet. The actor takes the move but must
                // hold it back: an act sent now would show the actor's secret while, for all the
                // actor knows, the other side is still free to choose its own.
                p.inbox(actor).clear();
                ASSERT_EQ(p.link(actor).offer(head), DuelLink::Offer::Taken);
                EXPECT_TRUE(p.inbox(other).empty()) << "an act sent before the commitment";
                break;
            case Moment::AfterTheAct:
                p.deliverAll();
                ASSERT_EQ(p.link(actor).offer(head), DuelLink::Offer::Taken);
                ASSERT_FALSE(p.inbox(other).empty());
                break;
            case Moment::AfterTheReveal:
                p.deliverAll();
                ASSERT_EQ(p.link(actor).offer(head), DuelLink::Offer::Taken);
                ASSERT_TRUE(p.deliver(other));
                // The other side is now one move ahead, since it holds both secrets, while the
                // actor still waits for the reveal. Coming back has to bridge this gap.
                ASSERT_EQ(p.link(other).applied(), before + 1);
                break;
        }
        p.reconnect();
        p.deliverAll();
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        EXPECT_EQ(p.host.applied(), before + 1);
        EXPECT_EQ(p.guest.applied(), before + 1);
        EXPECT_FALSE(p.link(actor).busy());
        expectSameGame(p.hostTable.s, p.guestTable.s);
        EXPECT_EQ(p.hostTable.played, p.guestTable.played);
        // The battle goes on to its end.
        std::mt19937 rng(7);
        // The links must still be able to play after the drop, not merely agree. The cap of 5000
        // strikes keeps a stuck battle from looping for ever.
        for (int i = 0; i < 5000 && p.hostTable.s.screen == Screen::Battle; ++i) p.strike(rng);
        ASSERT_FALSE(p.anyCheat()) << p.cheats();
        EXPECT_EQ(p.hostTable.s.screen, Screen::MainMenu);
        expectSameGame(p.hostTable.s, p.guestTable.s);
        EXPECT_EQ(p.hostTable.played, p.guestTable.played);
        expectSameGame(replayAlone(p.hostTable.played), p.guestTable.s);
    }
}

TEST(DuelLink, AConnectionLostTwiceOverOneActStillComesBack) {
    // Dropped after the act and again after the reveal said the second time.
    DuelPair p;
    p.toBattle();
    p.deliverAll();
    ASSERT_EQ(p.host.offer(move(Act::Melee, 1)), DuelLink::Offer::Taken);
    p.reconnect();
    ASSERT_TRUE(p.deliver(Seat::Host));   // the commitment said again: no news
    ASSERT_TRUE(p.deliver(Seat::Guest));  // the act said again, and revealed
    // The guest has applied the act and the host has not, and the drop below loses the reveal. The
    // guest must therefore be able to repeat a reveal for an act already behind it.
    ASSERT_EQ(p.guest.applied(), p.host.applied() + 1);
    ASSERT_FALSE(p.anyCheat()) << p.cheats();
    p.reconnect();
    p.deliverAll();
    ASSERT_FALSE(p.anyCheat()) << p.cheats();
    EXPECT_EQ(p.host.applied(), p.guest.applied());
    EXPECT_FALSE(p.host.busy());
    expectSameGame(p.hostTable.s, p.guestTable.s);
    EXPECT_EQ(p.hostTable.played, p.guestTable.played);
}

TEST(DuelLink, AProposalPutInOrderComesBackThoughTheConnectionDropsTwice) {
    // The host's confirmation is lost, and then the past move that says it again.
    DuelPair p;
    reach(p, Stage::Nicknames);
    const Move name{Act::Name, Hero::two(), 0, "Вернусь"};
    ASSERT_EQ(p.guest.offer(name), DuelLink::Offer::Taken);
    ASSERT_TRUE(p.deliver(Seat::Host));
    ASSERT_EQ(p.hostTable.played.back().move, name);
    // The first drop loses the confirmation, the second the past move sent in its place. The
    // host's order already holds the name, so the guest has to be told again until it arrives.
    p.reconnect();
    p.reconnect();
    p.deliverAll();
    ASSERT_FALSE(p.anyCheat()) << p.cheats();
    EXPECT_EQ(p.guest.applied(), p.host.applied());
    EXPECT_EQ(p.guestTable.s.editName[1], "Вернусь");
    EXPECT_EQ(p.hostTable.played, p.guestTable.played);
    // The proposal came back as a past move and not as a direct confirmation, and that has to
    // settle it just the same.
    EXPECT_FALSE(p.guest.busy());
}

}  // namespace
}  // namespace dolmir::testing
