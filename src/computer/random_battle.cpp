// random_battle.cpp: random battle actions from spell buttons listed once a battle.
#include "computer/random_battle.h"

#include "battle/art_spells.h"
#include "battle/class_spells.h"
#include "battle/melee.h"
#include "game/classes.h"
#include "shop/shop.h"

namespace dolmir {

namespace {
// The repeat code of a class spell's button follows the six slots'.
constexpr int kFirstClassCode = kSlots + 1;
}  // namespace

RandomBattlePlayer::RandomBattlePlayer(const GameState& s) {
    // In the order battleActions lists them: the class spells, then the slots.
    for (Hero h : kBothHeroes) {
        const chel& c = s.hero(h);
        Buttons& b = heroes_[static_cast<size_t>(h.index())];
        auto add = [&b](int chel::*requirement, int required, int code) {
            b.list[static_cast<size_t>(b.count++)] = {requirement, required, code};
        };
        for (int spell = 1; spell <= kClassSpells; ++spell) {
            if (const ClassSpell* cs = classSpell(c.Clas, spell))
                add(&chel::MP, cs->cost, kFirstClassCode - 1 + spell);
        }
        for (int slot = 1; slot <= kSlots; ++slot) {
            if (const ArtSpell* a = SlotSpell(c, slot))
                add(a->requirement, a->required, slot);
        }
    }
}

int RandomBattlePlayer::offered(const GameState& s, Hero h,
                                std::array<std::uint8_t, kMaxButtons>& out) const {
    // The tests of CanCastClassSpell and CanUseArtSlot on the values the action starts from;
    // which buttons pass changes from action to action at random, so no branch guesses it.
    if (s.hod != h.number())
        return 0;
    const chel& c = s.hero(h);
    const Buttons& b = heroes_[static_cast<size_t>(h.index())];
    int n = 0;
    for (int i = 0; i < b.count; ++i) {
        const Button& x = b.list[static_cast<size_t>(i)];
        out[static_cast<size_t>(n)] = static_cast<std::uint8_t>(i);
        n += static_cast<int>(c.*x.requirement >= x.required) &
             static_cast<int>(c.lastSpell != x.code);
    }
    return n;
}

int RandomBattlePlayer::draw(const GameState& s, Hero h, ThinkRolls& picks) const {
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

Move RandomBattlePlayer::pick(const GameState& s, ThinkRolls& picks) const {
    const Hero h = s.turn();
    const int d = draw(s, h, picks);
    if (d < kZones)
        return move(Act::Melee, d);
    const int code = d - kZones;
    return code >= kFirstClassCode ? move(Act::ClassSpell, h, code - kSlots)
                                   : move(Act::ArtSlot, h, code);
}

void RandomBattlePlayer::act(GameState& s, ThinkRolls& picks, RollSource& rolls) const {
    // apply carries battle actions out only in a battle under way in an open window.
    if (s.closed || s.screen != Screen::Battle)
        return;
    const Hero h = s.turn();
    const int d = draw(s, h, picks);
    if (d < kZones)
        return Melee(s, static_cast<Zone>(d), rolls);
    const int code = d - kZones;
    if (code >= kFirstClassCode)
        return CastClassSpell(s, h, code - kSlots, rolls);
    UseArtSlot(s, h, code, rolls);
}

}  // namespace dolmir
