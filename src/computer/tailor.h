// tailor.h: a master hero 2's purchases, chosen by playing each candidate build against hero 1
// as bought.
#pragma once

#include <vector>

#include "computer/builds.h"
#include "game/move.h"
#include "game/rules_state.h"

namespace dolmir {

// The next purchase of a master hero 2, or "Готово". Of `mixed` (the builds of its mixtures for
// its class, the one it drew first), the strong builds of its class and gold, and the builds
// other ways of valuing bonuses would buy, whose purchases the shop still allows, it takes the
// first that wins most often in battles played out against hero 1 as bought. The same state
// gives the same choice at every step.
Move masterShopAct(const RulesState& s, Hero h, const std::vector<const Build*>& mixed);

// The gold the hero had when its shop opened: what it has, and what it has paid this game.
int goldAtShopOpening(const chel& h);

}  // namespace dolmir
