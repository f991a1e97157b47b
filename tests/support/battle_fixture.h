// battle_fixture.h: two heroes set by hand and a battle started on them, for the battle tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_setup.h"
#include "game/state_dump.h"
#include "support/fixture.h"

namespace dolmir::testing {

// The characteristics that spell formulas read.
struct Primaries {
    int sila, konc, lovk, atak;
};

// All apart from one another and from the other hero's, so that a formula reading the wrong
// characteristic, or the wrong hero's, gives another number.
inline constexpr Primaries kCasterApart{.sila = 41, .konc = 47, .lovk = 53, .atak = 60};
inline constexpr Primaries kTargetApart{.sila = 23, .konc = 29, .lovk = 37, .atak = 71};

struct BattleFixture : Fixture {
    // Sturdy heroes, so no single action ends the battle, with regenerations that tell the two
    // apart. Tests change the fields they care about before start().
    BattleFixture() {
        setHero(s.p1, "Player1", 5, 3);
        setHero(s.p2, "Player2", 7, 4);
        s.ClasName1 = "c1";
        s.ClasName2 = "c2";
        s.screen = s.stage = Screen::Shop;  // a battle is reached from the shop, never the menu
    }

    static void setHero(chel& h, const std::string& name, int hpReg, int mpReg) {
        h.Name = name;
        h.Clas = 1;
        h.HP = 1000;
        h.MP = 1000;
        h.HPreg = hpReg;
        h.Mpreg = mpReg;
        h.Atak = 40;
        h.Toch = 100;
        h.Sila = h.Konc = h.Lovk = 30;
    }

    static void setPrimaries(chel& h, const Primaries& p) {
        h.Sila = p.sila;
        h.Konc = p.konc;
        h.Lovk = p.lovk;
        h.Atak = p.atak;
    }

    void start() {
        rule(StartBattle, rolls);
        session.present();
        logStart = w.caption(Ctl::Memo1).size();
    }

    // Hands the turn to hero 2 by a melee of hero 1 that misses (no chance reaches 100); returns
    // the entry that miss wrote.
    std::string handTurnToHero2() {
        queueRolls({100});
        click(Ctl::Nogi);
        return s.p1.Name + "ударил(а) по ногам но не попал(а) ";
    }

    // What the log gained since the battle started.
    std::string newLog() const { return w.caption(Ctl::Memo1).substr(logStart); }

    // Everything a click could change, to prove that a refused one changes nothing.
    std::string snapshot() const {
        std::string out = dumpState(s) + "|" + w.caption(Ctl::Memo1);
        for (Ctl c : {Ctl::hodit, Ctl::ProcentGolova, Ctl::AtakaNogi, Ctl::HarHP1, Ctl::HarMP1,
                      Ctl::HarHP2, Ctl::HarMP2}) {
            out += "|" + w.caption(c);
        }
        return out + "|" + std::to_string(rolls.pending());
    }

    size_t logStart = 0;
};

}  // namespace dolmir::testing
