// battle_setup.cpp: turning the closed shop into the battle.
#include "battle/battle_setup.h"

#include "battle/zones.h"
#include "game/mirrors.h"

namespace dolmir {

void StartBattle(GameState& s, RollSource& rolls) {
    rolls.reseedFromClock();
    s.screen = s.stage = Screen::Battle;  // the log of earlier battles stays
    s.fullHP = {s.p1.HP, s.p2.HP};
    s.fullMP = {s.p1.MP, s.p2.MP};
    if (!s.quiet) {
        SyncBattleTexts(s);
        // A capital letter for the battle's first turn; PassTurn writes a small one.
        s.turnLine = "Ходит " + s.p1.Name;
    }
    FillZoneTables(s);
    s.hod = 1;
}

}  // namespace dolmir
