// tailor.h: the master's purchases, chosen by playing each candidate build against what it has
// seen of the other hero.
#pragma once

#include "game/rules_state.h"
#include "game/move.h"

namespace dolmir {

// The master's next purchase for the shopping hero, or "Готово". Of the strong builds of its
// class and gold, and the builds other ways of valuing bonuses would buy, whose purchases the
// shop still allows, it takes the first that wins most often in battles played out against the
// other hero: as bought, if it has shopped, or else as the sensible build and a few random
// purchases would leave it. The same state gives the same choice at every step.
Move masterShopAct(const RulesState& s, Hero h);

// The gold the hero had when its shop opened: what it has, and what it has paid this game.
int goldAtShopOpening(const chel& h);

}  // namespace dolmir
