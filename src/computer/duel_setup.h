// duel_setup.h: games nobody watches, set up to their battle with each hero built by a player or
// by a fixed build, for the arena and for the computer's own weighing of builds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "computer/builds.h"
#include "computer/duel.h"

namespace dolmir {

// Who builds a hero: a player, or a fixed build followed to the letter (a purchase the rules
// refuse is left out).
struct Builder {
    Player player = Player::Greedy;
    std::optional<Build> build;
};


// Trains the hero's remaining points by the split, in the order strength, concentration, agility.
void trainBySplit(RulesState& s, Hero h, const Split& split);

// From the main menu through gold, classes, training and both shops into the battle's first
// turn, each hero built by its builder; `salt` tells the games' random builds apart. `trained`,
// if given, is told each hero's split as the training closed: once the heroes have shopped,
// their characteristics hold the artifacts' bonuses too.
void setUpGame(RulesState& s, int gold, int class1, int class2, const Builder& hero1,
               const Builder& hero2, std::uint64_t salt, RollSource& rolls,
               std::array<Split, 2>* trained = nullptr);

}  // namespace dolmir
