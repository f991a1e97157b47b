// state_table.h: a game on a bare state as a link's table, keeping each agreed move with its
// rolls, so that two sides can be compared and a side's record replayed alone.
#pragma once

#include <string>
#include <vector>

#include "game/rolls.h"
#include "game/state_dump.h"
#include "moves/apply.h"
#include "net/duel_link.h"
#include "moves/seats.h"

namespace dolmir::testing {

struct Played {
    Move move;
    Seat by;
    std::vector<int> rolls;
    bool operator==(const Played&) const = default;
};

struct StateTable : net::Table {
    GameState s;
    std::vector<Played> played;
    int drops = 0;
    // Every move the link carried out was its maker's to make on the screen of the time.
    bool allFair = true;

    const GameState& rules() const override { return s; }
    void carryOut(const Move& m, Seat by, RollSource& rolls) override {
        if (!travels(s, m) || !offered(s, m) || ownerOf(s, m) != by)
            allFair = false;
        TappedRolls tapped(rolls);
        apply(s, m, tapped);
        played.push_back({m, by, std::move(tapped.drawn)});
    }
    void dropped() override { ++drops; }
};

// The record played alone from the first start, each move with its own rolls.
inline GameState replayAlone(const std::vector<Played>& record) {
    GameState s;
    for (const Played& p : record) {
        ScriptedRolls rolls;
        for (int r : p.rolls) rolls.queue(r);
        apply(s, p.move, rolls);
        EXPECT_EQ(rolls.pending(), 0u) << "a move drew fewer rolls alone";
        EXPECT_EQ(rolls.unscripted(), 0u) << "a move drew more rolls alone";
    }
    return s;
}

// Two games are the same game: the rules' state and the battle's log.
inline void expectSameGame(const GameState& a, const GameState& b) {
    EXPECT_TRUE(static_cast<const RulesState&>(a) == static_cast<const RulesState&>(b))
        << dumpState(a) << "\n---\n"
        << dumpState(b);
    EXPECT_EQ(a.log, b.log);
}

}  // namespace dolmir::testing
