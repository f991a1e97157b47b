// fixture.h: a fresh game on an in-memory window with scripted rolls, for every unit test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "narration/narrator.h"
#include "shell/memory_window.h"
#include "shell/session.h"
#include "support/case_names.h"

namespace dolmir::testing {

struct Fixture {
    MemoryWindow w;
    ScriptedRolls rolls;
    Session session{w, rolls};
    GameState& s = session.state();

    // Clicks as a player would: only a visible control can be clicked.
    void click(Ctl c) {
        ASSERT_TRUE(w.visible(c)) << controlName(c) << " is hidden";
        session.click(c);
    }
    // Types into a nickname box, or selects in a class list, as a player would.
    void type(Ctl c, const std::string& text) {
        w.type(c, text);
        session.type(c, w.text(c));
    }
    void select(Ctl c, int item) {
        w.select(c, item);
        session.select(c, item);
    }
    // Puts the game in the shop with every tier open, as if the shopping hero had got there.
    void openShop(int hero = 1) {
        s.screen = s.stage = Screen::Shop;
        s.shopHero = hero;
        s.tiersOpen = 3;
        session.present();
    }
    // The main menu announces a winner, as after a battle.
    void showWinner() {
        s.winnerShown = true;
        s.winnerLine = "Player1 выиграл! Поздравляем его со славной победой!";
        session.present();
    }
    // Carries a move's rule out directly, its moments told as the game tells them, and draws
    // the window, as a click would.
    template <typename Rule, typename... Args>
    void rule(Rule r, Args&&... args) {
        Narrator narrator(s);
        if constexpr (std::is_invocable_v<Rule, GameState&, Args..., Story&>) {
            r(s, std::forward<Args>(args)..., narrator);
        } else {
            r(s, std::forward<Args>(args)...);
        }
        session.present();
    }
    void queueRolls(std::initializer_list<int> rs) {
        for (int r : rs) rolls.queue(r);
    }
};

}  // namespace dolmir::testing
