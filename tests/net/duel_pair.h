// duel_pair.h: a host's and a guest's link wired to each other through queues of frames, so
// that a test can hold, drop, repeat or forge what travels between them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "net/duel_link.h"
#include "net/wire.h"
#include "state_table.h"

namespace dolmir::testing {

// The moves the seat's player may make on the screen its own game shows: the rules' offer,
// less the other's decisions and the window's own, and a nickname typed on its screen.
inline std::vector<Move> choices(const RulesState& s, Seat seat, std::mt19937& rng) {
    static const char* const names[] = {"Боец", "x", "<b>", "日本", "a b", ""};
    std::vector<Move> out;
    for (const Move& m : legalMoves(s)) {
        if (travels(s, m) && ownerOf(s, m) == seat)
            out.push_back(m);
    }
    if (s.screen == Screen::Nicknames)
        out.push_back(Move{Act::Name, heroOf(seat), 0, names[rng() % std::size(names)]});
    return out;
}

class DuelPair {
  public:
    StateTable hostTable, guestTable;
    // What each side has sent and the other has not yet read, oldest first.
    std::deque<net::Message> toHost, toGuest;
    // Every message either side sent, for a fuzz test's seeds.
    std::vector<net::Message> sent;
    net::DuelLink host{Seat::Host, hostTable, [this](const net::Message& m) {
                           toGuest.push_back(m);
                           sent.push_back(m);
                       }};
    net::DuelLink guest{Seat::Guest, guestTable, [this](const net::Message& m) {
                            toHost.push_back(m);
                            sent.push_back(m);
                        }};

    net::DuelLink& link(Seat s) { return s == Seat::Host ? host : guest; }
    StateTable& table(Seat s) { return s == Seat::Host ? hostTable : guestTable; }
    GameState& state(Seat s) { return table(s).s; }
    std::deque<net::Message>& inbox(Seat s) { return s == Seat::Host ? toHost : toGuest; }

    // The message goes over the wire's encoding, as between two machines.
    static void pass(const net::Message& m, net::DuelLink& to) {
        net::FrameReader reader;
        reader.feed(net::frame(m));
        net::Message read;
        ASSERT_EQ(reader.next(read), net::FrameReader::Got::Message) << reader.why();
        to.receive(read);
    }
    // The oldest message waiting for the seat; false when none waits.
    bool deliver(Seat to) {
        std::deque<net::Message>& q = inbox(to);
        if (q.empty())
            return false;
        const net::Message m = q.front();
        q.pop_front();
        pass(m, link(to));
        return true;
    }
    void deliverAll() {
        while (deliver(Seat::Host) || deliver(Seat::Guest)) {
        }
    }
    // The connection drops with whatever was on its way, and comes back: each side hears how
    // many moves the other has, as the hellos say.
    void reconnect() {
        toHost.clear();
        toGuest.clear();
        const auto hostHas = host.applied(), guestHas = guest.applied();
        EXPECT_TRUE(host.rejoined(guestHas));
        EXPECT_TRUE(guest.rejoined(hostHas));
    }
    bool anyCheat() const { return host.cheated() || guest.cheated(); }
    std::string cheats() const {
        return "host: " + host.cheated().value_or("-") +
               ", guest: " + guest.cheated().value_or("-");
    }

    // The first move on offer to the seat's player that `pick` takes.
    template <class Pick>
    bool offerFirst(Seat seat, Pick pick) {
        std::mt19937 rng(1);
        for (const Move& m : choices(state(seat), seat, rng)) {
            if (pick(m))
                return link(seat).offer(m) == net::DuelLink::Offer::Taken;
        }
        return false;
    }
    // From the main menu to the battle's first act, every screen closed as soon as it may, no
    // artifact bought: hero 1 is to act.
    void toBattle() {
        const auto closing = [](const Move& m) {
            return m.act == Act::NewGame || m.act == Act::Gold || m.act == Act::SaveNames ||
                   m.act == Act::SaveClasses || m.act == Act::TrainingDone ||
                   m.act == Act::ShopDone;
        };
        for (int i = 0; i < 100 && hostTable.s.screen != Screen::Battle; ++i) {
            for (Seat seat : {Seat::Host, Seat::Guest}) {
                if (!offerFirst(seat, closing))
                    offerFirst(seat, [](const Move& m) { return m.act == Act::Train; });
                deliverAll();
            }
        }
        ASSERT_EQ(hostTable.s.screen, Screen::Battle);
        ASSERT_EQ(guestTable.s.screen, Screen::Battle);
        ASSERT_FALSE(anyCheat()) << cheats();
    }
    // The hero whose turn it is acts, as the seeded `rng` picks among its battle actions; the
    // act's rolls are drawn once both sides have spoken.
    void strike(std::mt19937& rng) {
        const Seat actor = seatOf(hostTable.s.turn());
        const BattleActions acts = battleActions(hostTable.s);
        ASSERT_GT(acts.count, 0);
        const Move m = acts[static_cast<int>(rng() % static_cast<unsigned>(acts.count))];
        ASSERT_EQ(link(actor).offer(m), net::DuelLink::Offer::Taken);
        deliverAll();
    }
};

}  // namespace dolmir::testing
