// random_battle.cpp: random battle actions from spell buttons listed once a battle.
#include "computer/random_battle.h"

#include "battle/art_spells.h"
#include "battle/class_spells.h"
#include "battle/melee.h"
#include "battle/spell_buttons.h"
#include "game/classes.h"
#include "shop/shop.h"

namespace dolmir {

RandomBattlePlayer::RandomBattlePlayer(const RulesState& s) {
    // In the order battleActions lists them: the class spells, then the slots.
    for (Hero h : kBothHeroes) {
        const chel& c = s.hero(h);
        Buttons& b = heroes_[static_cast<size_t>(h.index())];
        auto add = [&b](std::optional<SpellButton> button) {
            if (button)
                b.list[static_cast<size_t>(b.count++)] = *button;
        };
        for (int spell = 1; spell <= kClassSpells; ++spell) add(classSpellButton(c, spell));
        for (int slot = 1; slot <= kSlots; ++slot) add(slotButton(c, slot));
    }
}

int RandomBattlePlayer::offered(const RulesState& s, Hero h,
                                std::array<std::uint8_t, kMaxButtons>& out) const {
    // The tests of CanCastClassSpell and CanUseArtSlot, the buttons listed once a battle.
    if (s.hod != h.number())
        return 0;
    const chel& c = s.hero(h);
    const Buttons& b = heroes_[static_cast<size_t>(h.index())];
    int n = 0;
    for (int i = 0; i < b.count; ++i) {
        out[static_cast<size_t>(n)] = static_cast<std::uint8_t>(i);
        n += static_cast<int>(ready(c, b.list[static_cast<size_t>(i)]));
    }
    return n;
}

int RandomBattlePlayer::draw(const RulesState& s, Hero h, ThinkRolls& picks) const {
    // One draw: its high half picks one of the actions on offer, each as likely, as below()
    // would; a melee blow's zone is its low half's, so the blow need not wait for the tests,
    // which wait for the numbers the last action changed.
    const std::uint64_t bits = picks.next();
    std::array<std::uint8_t, kMaxButtons> on;
    const int r = static_cast<int>(
        ((bits >> 32) * static_cast<std::uint64_t>(kZones + offered(s, h, on))) >> 32);
    if (r < kZones)
        return static_cast<int>(((bits & 0xffffffffULL) * kZones) >> 32);
    const Buttons& b = heroes_[static_cast<size_t>(h.index())];
    return kZones + b.list[static_cast<size_t>(on[static_cast<size_t>(r - kZones)])].code;
}

Move RandomBattlePlayer::pick(const RulesState& s, ThinkRolls& picks) const {
    const Hero h = s.turn();
    const int d = draw(s, h, picks);
    if (d < kZones)
        return move(Act::Melee, d);
    const int code = d - kZones;
    return code >= kFirstClassSpellCode ? move(Act::ClassSpell, h, code - kSlots)
                                   : move(Act::ArtSlot, h, code);
}

void RandomBattlePlayer::act(RulesState& s, ThinkRolls& picks, RollSource& rolls) const {
    // apply carries battle actions out only in a battle under way in an open window.
    if (s.closed || s.screen != Screen::Battle)
        return;
    const Hero h = s.turn();
    const int d = draw(s, h, picks);
    if (d < kZones)
        return Melee(s, static_cast<Zone>(d), rolls, untold());
    const int code = d - kZones;
    if (code >= kFirstClassSpellCode)
        return CastClassSpell(s, h, code - kSlots, rolls, untold());
    UseArtSlot(s, h, code, rolls, untold());
}

}  // namespace dolmir
