// training.h: spending the training points and closing the training into the shop.
#pragma once

#include "game/game_state.h"
#include "game/move.h"

namespace dolmir {

// One point of the hero's counter into one primary characteristic, while points are left.
void Train(GameState& s, Hero hero, Primary stat);
// True once both heroes have spent all their points: the training's "Готово" is on offer.
bool TrainingSpent(const GameState& s);
// The training's "Готово": the derived characteristics and class bonuses, and hero 1's shop.
void FinishTraining(GameState& s);

}  // namespace dolmir
