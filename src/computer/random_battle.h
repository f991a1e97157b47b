// random_battle.h: the random player's battle actions from each hero's spell buttons, listed once
// a battle: a hero's class and artifacts do not change while it fights.
#pragma once

#include <array>
#include <cstdint>

#include "battle/spell_buttons.h"
#include "computer/think_rolls.h"
#include "game/classes.h"
#include "game/rules_state.h"
#include "game/move.h"

namespace dolmir {

class RandomBattlePlayer {
  public:
    // Lists both heroes' spell buttons from the state of a battle under way.
    explicit RandomBattlePlayer(const RulesState& s);

    // A uniformly random action among those on offer to the hero whose turn it is, as
    // battleActions lists them, drawn from `picks`.
    Move pick(const RulesState& s, ThinkRolls& picks) const;
    // Carries out the action pick would choose, as apply would carry its move out, without
    // building the move.
    void act(RulesState& s, ThinkRolls& picks, RollSource& rolls) const;

  private:
    static constexpr int kMaxButtons = kClassSpells + kSlots;
    struct Buttons {
        std::array<SpellButton, kMaxButtons> list;
        int count = 0;
    };

    // The buttons on offer now: their indexes in the hero's list; returns how many.
    int offered(const RulesState& s, Hero h, std::array<std::uint8_t, kMaxButtons>& out) const;

    // The action drawn for the hero whose turn it is: 0..4 a zone, or kZones plus the repeat
    // code of a spell button.
    int draw(const RulesState& s, Hero h, ThinkRolls& picks) const;

    std::array<Buttons, 2> heroes_;
};

}  // namespace dolmir
