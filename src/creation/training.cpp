// training.cpp: spending the training points, and the "Готово" that closes training into the shop.
#include "creation/training.h"

#include "creation/derived.h"
#include "game/artifacts.h"

namespace dolmir {

int& PrimaryOf(chel& h, Primary stat) {
    return stat == Primary::Sila ? h.Sila : stat == Primary::Konc ? h.Konc : h.Lovk;
}

void Train(RulesState& s, Hero hero, Primary stat, Story& story) {
    int& ochki = s.ochki(hero);
    if (ochki == 0)
        return;
    PrimaryOf(s.hero(hero), stat) += 1;
    ochki -= 1;
    story.trained(hero, stat);
}

bool TrainingSpent(const RulesState& s) {
    return s.ochki1 == 0 && s.ochki2 == 0;
}

void FinishTraining(RulesState& s, Story& story) {
    s.ochki1 = 1;  // unseen now; the next game's "Новая игра" fills both counters again
    s.shopHero = 1;
    ComputeDerived(s.p1);
    ComputeDerived(s.p2);
    AddClassBonus(s.p1);
    AddClassBonus(s.p2);
    s.tiersOpen = tiersOpenTo(s.p1.ispart);
    // Hero 1's class line stays: it heads hero 1's turn in the shop.
    s.screen = s.stage = Screen::Shop;
    story.trainingFinished();
}

}  // namespace dolmir
