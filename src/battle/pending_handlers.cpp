// pending_handlers.cpp: placeholders until the battle lands; delete as each is written.
#include "battle/art_spells.h"
#include "battle/battle_end.h"
#include "battle/battle_setup.h"
#include "battle/class_spells.h"
#include "battle/melee.h"
#include "battle/turn.h"
#include "battle/zones.h"

namespace dolmir {
// Gives battle entry points empty bodies, so a call to one changes nothing in the Game or
// GameState passed to it. The two functions that return a value give 0 for every zone, and
// parameters are unnamed because no body reads them. Overloads are told apart by their parameters:
// CheckBattleEnd here takes one argument, in battle_end.cpp two.
void StartBattle(Game&) {}
void RegenerateBoth(GameState&) {}
void PassTurn(Game&, int) {}
void AppendLog(Game&, const std::string&) {}
void FillZoneTables(GameState&) {}
int RawZoneDamage(Zone, int, int) { return 0; }
int ZoneBurn(Zone, int) { return 0; }
void GolovaClick(Game&) {}
void GrudClick(Game&) {}
void ZivotClick(Game&) {}
void RukiClick(Game&) {}
void NogiClick(Game&) {}
void CheckBattleEnd(Game&) {}
void CastClassSpell(Game&, int, int) {}
void A7Click(Game&) {}
void A8Click(Game&) {}
void B7Click(Game&) {}
void B8Click(Game&) {}
void UseArtSlot(Game&, int, int) {}
void A1Click(Game&) {}
void A2Click(Game&) {}
void A3Click(Game&) {}
void A4Click(Game&) {}
void A5Click(Game&) {}
void A6Click(Game&) {}
void B1Click(Game&) {}
void B2Click(Game&) {}
void B3Click(Game&) {}
void B4Click(Game&) {}
void B5Click(Game&) {}
void B6Click(Game&) {}
}  // namespace dolmir
