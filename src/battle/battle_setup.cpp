// battle_setup.cpp: turning the closed shop into the battle screen.
#include "battle/battle_setup.h"

#include "battle/action_buttons.h"
#include "battle/turn.h"
#include "battle/zones.h"
#include "game/mirrors.h"
#include "shell/screens.h"

namespace dolmir {

namespace {
// The mirrors behind HarName .. HarLovk, in the order of the labels; HarClas shows the class
// name kept outside the record.
constexpr std::string chel::*kValueMirrors[] = {
    &chel::Name,      &chel::HPText,   &chel::MPText,   &chel::HPregText,
    &chel::MpregText, &chel::AtakText, &chel::BronText, &chel::TochText,
    &chel::UclonText, &chel::SilaText, &chel::KoncText, &chel::LovkText,
};

void fillValueLabels(Game& g) {
    for (int n = 1; n <= 2; ++n) {
        const Ctl harClas = n == 1 ? Ctl::HarClas1 : Ctl::HarClas2;
        g.w.setText(harClas, n == 1 ? g.s.ClasName1 : g.s.ClasName2);
        int i = 1;
        for (const auto mirror : kValueMirrors) g.w.setText(nth(harClas, i++), g.s.hero(n).*mirror);
    }
}

void fillGauges(Game& g) {
    const int values[] = {g.s.p1.HP, g.s.p1.MP, g.s.p2.HP, g.s.p2.MP};
    for (size_t i = 0; i < kGauges.size(); ++i) {
        g.w.setVisible(kGauges[i], true);
        g.w.setGaugeMax(kGauges[i], values[i]);
        g.w.setGaugeProgress(kGauges[i], values[i]);
    }
}
}  // namespace

void StartBattle(Game& g) {
    g.rolls.reseedFromClock();
    hide(g.w, {Ctl::ClasProkachka2, Ctl::KonecShop1, Ctl::ArtChoise, Ctl::OstalMesto});
    hide(g.w, kArtButtons);
    hide(g.w, {Ctl::dengi1});
    hide(g.w, kShopStatLabels);
    show(g.w, kBattleLabels);
    fillGauges(g);
    show(g.w, {Ctl::hodit});
    show(g.w, kZoneButtons);
    show(g.w, {Ctl::Memo1});  // the log of earlier battles stays
    show(g.w, kActionButtons);
    SyncBattleTexts(g.s);
    fillValueLabels(g);
    // A capital letter for the battle's first turn; PassTurn writes a small one.
    g.w.setText(Ctl::hodit, "Ходит " + g.s.p1.Name);
    FillZoneTables(g.s);
    ShowZoneLabels(g, 1);
    g.s.hod = 1;
    LabelSlotButtons(g, 1);
    LabelSlotButtons(g, 2);
    LabelClassButtons(g, 1);
    LabelClassButtons(g, 2);
}

}  // namespace dolmir
