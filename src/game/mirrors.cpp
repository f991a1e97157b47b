// mirrors.cpp: refreshing the heroes' text mirrors.
#include "game/mirrors.h"

namespace dolmir {

void RefreshDerivedTexts(chel& h) {
    h.HPText = num(h.HP);
    h.HPregText = num(h.HPreg);
    h.AtakText = num(h.Atak);
    h.MPText = num(h.MP);
    h.MpregText = num(h.Mpreg);
    h.BronText = num(h.Bron);
    h.UclonText = num(h.Uclon);
    h.ispartText = num(h.ispart);
    h.TochText = num(h.Toch);
}

void SyncHero1Texts(GameState& s) {
    RefreshDerivedTexts(s.p1);
    s.artCountText = num(s.p1.artCount);
}

void SyncHero2Texts(GameState& s) {
    RefreshDerivedTexts(s.p2);
    s.artCountText = num(s.p2.artCount);
}

std::string AttackRangeText(int atak) {
    // x 0.5 and x 1.5 are exact in binary, so integer arithmetic gives the same truncation;
    // 64 bits keep x 3 from overflowing for any Atak.
    const long long lo = static_cast<long long>(atak) / 2;
    const long long hi = static_cast<long long>(atak) * 3 / 2;
    return std::to_string(lo) + "-" + std::to_string(hi);
}

namespace {
void refreshBattleHero(chel& h) {
    h.SilaText = num(h.Sila);
    h.KoncText = num(h.Konc);
    h.LovkText = num(h.Lovk);
    h.HPText = num(h.HP);
    h.MPText = num(h.MP);
}
}  // namespace

void SyncBattleTexts(GameState& s) {
    refreshBattleHero(s.p1);
    s.p1.AtakText = AttackRangeText(s.p1.Atak);
    s.p2.AtakText = AttackRangeText(s.p2.Atak);
    refreshBattleHero(s.p2);
}

}  // namespace dolmir
