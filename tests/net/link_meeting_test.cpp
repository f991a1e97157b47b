// link_meeting_test.cpp: the two scripts' meeting points come about though the connection drops
// with any of their messages, or with none, and a meeting's answer is checked at once.
#include <gtest/gtest.h>

#include <random>

#include "duel_pair.h"

namespace dolmir::testing {
namespace {

using net::DuelLink;

// Both sides call meet(k) until both say true, the messages travelling a step at a time.
bool meetBoth(DuelPair& p, std::uint64_t k) {
    bool host = false, guest = false;
    for (int i = 0; i < 100 && !(host && guest) && !p.anyCheat(); ++i) {
        guest = p.guest.meet(k) || guest;
        host = p.host.meet(k) || host;
        p.deliver(Seat::Host);
        p.deliver(Seat::Guest);
    }
    return host && guest;
}

TEST(LinkMeeting, AMeetingPointComesAboutThoughTheConnectionDropsWithAnyOfItsMessages) {
    enum class Lost { Nothing, TheAsk, TheAnswer, TheClose, AllThree };
    struct Case {
        const char* name;
        Lost lost;
        bool after;  // the drop comes after both have met, the messages said again on it
    };
    const Case cases[] = {
        {"the ask lost", Lost::TheAsk, false},
        {"the answer lost", Lost::TheAnswer, false},
        {"the close lost", Lost::TheClose, false},
        {"a drop between each of them", Lost::AllThree, false},
        {"a drop once both have met", Lost::Nothing, true},
    };
    for (const Case& c : cases) {
        for (const bool inBattle : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inBattle ? ", in a battle" : ", at the menu"));
            DuelPair p;
            if (inBattle) {
                p.toBattle();
                std::mt19937 rng(3);
                p.strike(rng);
            }
            const auto lose = [&p](bool now) {
                if (now)
                    p.reconnect();
            };
            const bool all = c.lost == Lost::AllThree;
            ASSERT_FALSE(p.guest.meet(1));
            lose(all || c.lost == Lost::TheAsk);
            p.deliverAll();
            EXPECT_FALSE(p.host.meet(1));
            lose(all || c.lost == Lost::TheAnswer);
            p.deliverAll();
            p.guest.meet(1);
            lose(all || c.lost == Lost::TheClose);
            ASSERT_TRUE(meetBoth(p, 1)) << p.cheats();
            if (c.after) {
                p.reconnect();
                p.deliverAll();
            }
            ASSERT_FALSE(p.anyCheat()) << p.cheats();
            EXPECT_FALSE(p.host.owing());
            EXPECT_FALSE(p.guest.owing());
            // The next meeting point, and the game, go on.
            ASSERT_TRUE(meetBoth(p, 2)) << p.cheats();
            if (inBattle) {
                std::mt19937 rng(4);
                p.strike(rng);
            } else {
                ASSERT_TRUE(
                    p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; }));
                p.deliverAll();
            }
            ASSERT_TRUE(meetBoth(p, 3)) << p.cheats();
            ASSERT_FALSE(p.anyCheat()) << p.cheats();
            EXPECT_EQ(p.host.applied(), p.guest.applied());
            expectSameGame(p.hostTable.s, p.guestTable.s);
        }
    }
}

TEST(LinkMeeting, AnAnswerThatPromisesMovesOrChangesIsCheating) {
    struct Case {
        const char* name;
        std::uint64_t seq;  // the answer's count, beyond the guest's count if `ahead`
        bool ahead;
        bool again;  // the first answer came already
        const char* why;
    };
    const Case cases[] = {
        {"one move the guest never gets", 1, true, false, "cannot have"},
        {"one move fewer than the guest has", 0, false, false, "cannot have"},
        {"2^48 moves, the most a message says", std::uint64_t{1} << 48, false, false,
         "cannot have"},
        {"an answer changed", 1, true, true, "changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuelPair p;
        ASSERT_TRUE(p.offerFirst(Seat::Host, [](const Move& m) { return m.act == Act::NewGame; }));
        p.deliverAll();
        ASSERT_FALSE(p.guest.meet(1));
        p.deliverAll();
        if (c.again) {
            ASSERT_FALSE(p.host.meet(1));
            p.deliverAll();
            ASSERT_FALSE(p.anyCheat()) << p.cheats();
        }
        DuelPair::pass(net::SyncAt{1, c.ahead ? p.guest.applied() + c.seq : c.seq}, p.guest);
        ASSERT_TRUE(p.guest.cheated().has_value());
        EXPECT_NE(p.guest.cheated()->find(c.why), std::string::npos) << *p.guest.cheated();
        EXPECT_FALSE(p.guest.meet(1));
        EXPECT_FALSE(p.guest.owing());
    }
}

}  // namespace
}  // namespace dolmir::testing
