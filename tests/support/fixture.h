// fixture.h: a fresh game on an in-memory window with scripted rolls, for every unit test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/game.h"
#include "shell/clicks.h"
#include "shell/memory_window.h"

namespace dolmir::testing {

struct Fixture {
    GameState s;
    MemoryWindow w;
    ScriptedRolls rolls;
    Game g{s, w, rolls};

    // Clicks as a player would: only a visible control can be clicked.
    void click(Ctl c) {
        ASSERT_TRUE(w.visible(c)) << controlName(c) << " is hidden";
        Click(g, c);
    }
    void queueRolls(std::initializer_list<int> rs) {
        for (int r : rs) rolls.queue(r);
    }
};

}  // namespace dolmir::testing
