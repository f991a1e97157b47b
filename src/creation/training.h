// training.h: spending the training points and closing the training into the shop.
#pragma once

#include "game/rules_state.h"
#include "game/move.h"
#include "game/story.h"

namespace dolmir {

// The hero's primary characteristic `stat`.
int& PrimaryOf(chel& h, Primary stat);
// One point of the hero's counter into one primary characteristic, while points are left.
void Train(RulesState& s, Hero hero, Primary stat, Story& story);
// True once both heroes have spent all their points: the training's "Готово" is on offer.
bool TrainingSpent(const RulesState& s);
// The training's "Готово": the derived characteristics and class bonuses, and hero 1's shop.
void FinishTraining(RulesState& s, Story& story);

}  // namespace dolmir
