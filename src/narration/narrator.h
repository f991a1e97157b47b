// narrator.h: the story a watched game tells: the mirrors, the turn line, the log.
#pragma once

#include <string>

#include "game/game_state.h"
#include "game/story.h"

namespace dolmir {

// Writes the texts of `s` at each moment its rules announce; `s` holds the numbers they show.
class Narrator : public Story {
  public:
    explicit Narrator(GameState& s) : s_(s) {}

    void newGame() override;
    void classesSaved() override;
    void trained(Hero h, Primary stat) override;
    void trainingFinished() override;
    void bought(int art) override;
    void shopPassed() override;
    void battleStarted() override;
    void turnPassed(Hero to) override;
    void meleeHit(Hero attacker, Zone z, int damage, int burn) override;
    void meleeMissed(Hero attacker, Zone z) override;
    void classSpellCast(Hero caster, int spell) override;
    void artSlotUsed(Hero user, int slot) override;
    void battleChecked() override;
    void won(Hero winner) override;

  private:
    GameState& s_;
};

// Adds an entry at the end of the battle log, with nothing between it and the text before.
void AppendLog(GameState& s, const std::string& entry);

}  // namespace dolmir
