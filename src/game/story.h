// story.h: the moments of a game that the rules announce as they carry a move out.
#pragma once

#include "game/hero.h"

namespace dolmir {

enum class Primary;
enum class Zone;

// The rules keep numbers only; whatever tells the game (the mirrors, the log, the turn line)
// hears of each moment here, once its numbers are settled. Every moment is told nothing by
// default: that is the story of a game nobody watches, as the computer plays in its head.
class Story {
  public:
    virtual ~Story() = default;

    virtual void newGame() {}
    virtual void classesSaved() {}
    virtual void trained(Hero, Primary) {}
    virtual void trainingFinished() {}
    virtual void bought(int /*art*/) {}
    virtual void shopPassed() {}
    virtual void battleStarted() {}
    virtual void turnPassed(Hero /*to*/) {}
    virtual void meleeHit(Hero /*attacker*/, Zone, int /*damage*/, int /*burn*/) {}
    virtual void meleeMissed(Hero /*attacker*/, Zone) {}
    virtual void classSpellCast(Hero /*caster*/, int /*spell*/) {}
    virtual void artSlotUsed(Hero /*user*/, int /*slot*/) {}
    // Closes every battle click, after HP and MP are clamped at 0.
    virtual void battleChecked() {}
    virtual void won(Hero) {}
};

// The story nobody hears. It keeps no state, so one serves every thread.
inline Story untoldStory;
inline Story& untold() {
    return untoldStory;
}

}  // namespace dolmir
