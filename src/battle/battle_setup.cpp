// battle_setup.cpp: turning the closed shop into the battle.
#include "battle/battle_setup.h"

#include "battle/zones.h"

namespace dolmir {

void StartBattle(RulesState& s, RollSource& rolls, Story& story) {
    rolls.reseedFromClock();
    s.screen = s.stage = Screen::Battle;  // the log of earlier battles stays
    s.fullHP = {s.p1.HP, s.p2.HP};
    s.fullMP = {s.p1.MP, s.p2.MP};
    FillZoneTables(s);
    s.hod = 1;
    story.battleStarted();
}

}  // namespace dolmir
