// mirrors.cpp: refreshing the heroes' text mirrors.
#include "game/mirrors.h"

namespace dolmir {

// Copies heroes' numbers into the texts that labels show, and builds lines from those texts.
// Nothing here runs by itself: after a number changes, its label stays old until a matching Sync
// call. AtakText has two forms, a plain number from the hero syncs and a range from
// SyncBattleTexts, so the last call decides which is seen.
void RefreshDerivedTexts(chelMirrors& m, const chel& h) {
    m.HPText = num(h.HP);
    m.HPregText = num(h.HPreg);
    m.AtakText = num(h.Atak);
    m.MPText = num(h.MP);
    m.MpregText = num(h.Mpreg);
    m.BronText = num(h.Bron);
    m.UclonText = num(h.Uclon);
    m.ispartText = num(h.ispart);
    m.TochText = num(h.Toch);
}

void SyncHero1Texts(GameState& s) {
    RefreshDerivedTexts(s.p1Text, s.p1);
    // Both heroes write this one text, so syncing hero 2 afterwards replaces hero 1's count.
    s.artCountText = num(s.p1.artCount);
}

void SyncHero2Texts(GameState& s) {
    RefreshDerivedTexts(s.p2Text, s.p2);
    s.artCountText = num(s.p2.artCount);
}

std::string AttackRangeText(int atak) {
    // x 0.5 and x 1.5 are exact in binary, so integer arithmetic gives the same truncation;
    // 64 bits keep x 3 from overflowing for any Atak.
    const long long lo = static_cast<long long>(atak) / 2;
    // Multiplying before halving keeps the odd part: Atak 15 gives 45 / 2 = 22, and the text
    // "7-22".
    const long long hi = static_cast<long long>(atak) * 3 / 2;
    return std::to_string(lo) + "-" + std::to_string(hi);
}

namespace {
// Leaves AtakText to the caller, which writes the range.
void refreshBattleHero(chelMirrors& m, const chel& h) {
    m.SilaText = num(h.Sila);
    m.KoncText = num(h.Konc);
    m.LovkText = num(h.Lovk);
    m.HPText = num(h.HP);
    m.MPText = num(h.MP);
}
}  // namespace

void SyncBattleTexts(GameState& s) {
    refreshBattleHero(s.p1Text, s.p1);
    s.p1Text.AtakText = AttackRangeText(s.p1.Atak);
    s.p2Text.AtakText = AttackRangeText(s.p2.Atak);
    refreshBattleHero(s.p2Text, s.p2);
}

std::string CharacteristicsLine(const chelMirrors& m) {
    return "Сила-" + m.SilaText + " Концентрация-" + m.KoncText + " Ловкость-" + m.LovkText;
}

std::string PointsLeftLine(const std::string& ochkiText) {
    return "Осталось очков обучения:" + ochkiText;
}

}  // namespace dolmir
