// training.cpp: spending the training points, and the "Готово" that closes training into the shop.
#include "creation/training.h"

#include "creation/derived.h"
#include "game/artifacts.h"
#include "game/mirrors.h"

namespace dolmir {

void Train(GameState& s, Hero hero, Primary stat) {
    chel& h = s.hero(hero);
    int& ochki = s.ochki(hero);
    if (ochki == 0)
        return;
    int& value = stat == Primary::Sila ? h.Sila : stat == Primary::Konc ? h.Konc : h.Lovk;
    std::string& mirror = stat == Primary::Sila   ? h.SilaText
                          : stat == Primary::Konc ? h.KoncText
                                                  : h.LovkText;
    value += 1;
    ochki -= 1;
    if (s.quiet)
        return;
    mirror = num(value);
    s.ochkiText(hero) = num(ochki);
}

bool TrainingSpent(const GameState& s) {
    return s.ochki1 == 0 && s.ochki2 == 0;
}

void FinishTraining(GameState& s) {
    if (!s.quiet)
        s.p1.dengiText = num(s.p1.dengi);
    s.ochki1 = 1;  // unseen now; the next game's "Новая игра" fills both counters again
    s.shopHero = 1;
    ComputeDerived(s.p1);
    ComputeDerived(s.p2);
    AddClassBonus(s.p1);
    AddClassBonus(s.p2);
    // Hero 2's mirrors wait until its turn to shop.
    if (!s.quiet)
        RefreshDerivedTexts(s.p1);
    s.tiersOpen = tiersOpenTo(s.p1.ispart);
    // Hero 1's class line stays: it heads hero 1's turn in the shop.
    s.screen = s.stage = Screen::Shop;
}

}  // namespace dolmir
