// system_rolls.h: the battle's rolls drawn from the kernel's CSPRNG, as a referee draws them.
#pragma once

#include "game/rolls.h"

namespace dolmir {

// Each roll an even 0..100 from getrandom's bytes: a byte under 202 gives byte % 101, any other
// is drawn again. No seed: nobody can foresee a roll, the referee included.
class SystemRolls : public RollSource {
  public:
    void reseedFromClock() override {}
    int roll() override;
};

}  // namespace dolmir
