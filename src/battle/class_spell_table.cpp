// class_spell_table.cpp: the ten active class spells with their costs, values and log texts.
#include "battle/class_spell_table.h"

#include <array>

#include "battle/battle_math.h"

namespace dolmir {

namespace {
// Only the part multiplied by the defence is reduced; the flat parts always land.
constexpr std::array<ClassSpell, 10> kClassSpells = {{
    {1, 1, 160,
     [](const chel& c, const chel& t, RollSource&) {
         // The flat 100 stays outside defended: Konc 30 and Bron 50 give 100 + 30 = 130. The LL
         // doubles Konc in 64 bits.
         return clampToInt(100LL + defended(t.Bron, c.Konc * 2LL));
     },
     false, 0, " сотворил магию \"Огненный шар\" и нанес ", " едениц урона "},
    {2, 1, 115,
     [](const chel& c, const chel& t, RollSource&) {
         // Widening Sila first makes the whole sum 64-bit, so two large primaries cannot overflow
         // int before the clamp.
         return clampToInt(70LL + defended(t.Bron, static_cast<long long>(c.Sila) + c.Lovk));
     },
     false, 0, " сотворил магию \"Комбо удар\" и нанес ", " едениц урона "},
    {3, 1, 100,
     [](const chel& c, const chel&, RollSource&) {
         // Takes no account of the target, and drops the half left by an odd Sila: 21 gives 81.5,
         // healed as 81.
         return truncToInt(c.Sila * 1.5L + 50);  // 1.5 and 50 are exact
     },
     true, 0, " сотворил магию \"Лечение\" и востановил ", " HP "},
    {4, 1, 90, [](const chel&, const chel& t, RollSource&) { return defended(t.Bron, 50); }, false,
     60, " сотворил магию \"Удaр зверя\" и нанес ", " едениц урона "},
    {5, 1, 150,
     [](const chel& c, const chel& t, RollSource&) {
         return clampToInt(100LL +
                           defended(t.Bron, static_cast<long long>(c.Sila) + c.Lovk + c.Konc));
     },
     false, 0, " сотворил магию \"Воздушный кулак\" и нанес ", " едениц урона "},
    {6, 1, 180,
     [](const chel& c, const chel& t, RollSource&) { return defended(t.Bron, c.Sila * 4LL); },
     false, 0, " сотворил магию \"Атака силой\" и нанес ", " едениц урона "},
    {7, 1, 150, [](const chel&, const chel& t, RollSource&) { return defended(t.Bron, 100); },
     false, 80, " сотворил магию \"Обмен жизнями\" и нанес ", " едениц урона "},
    // The critical strike ignores the defence.
    {2, 2, 120,
     [](const chel& c, const chel&, RollSource& rolls) {
         // The roll shifts the percentage of Atak: a roll of 70 with Atak 40 gives 120 x 40 / 100
         // = 48.
         return mulDiv(rolls.roll() + 50LL, c.Atak, 1, 100);
     },
     false, 0, " сотворил магию \"Критический удар\" и нанес ", " едениц урона "},
    {6, 2, 220,
     [](const chel& c, const chel& t, RollSource&) {
         // Three times Sila is scaled by what the defence lets through, then the flat part is
         // added: Sila 25 and Bron 20 give 150 + 80 x 25 x 3 / 100 = 210.
         return clampToInt(150LL + mulDiv(100LL - t.Bron, c.Sila, 3, 100));
     },
     false, 0, " сотворил магию \"Смертельный удар\" и нанес ", " едениц урона "},
    {7, 2, 100,
     [](const chel& c, const chel& t, RollSource&) {
         return defended(t.Bron, static_cast<long long>(c.Sila) + c.Lovk + c.Konc);
     },
     false, 0, " сотворил магию \"Атака медведя\" и нанес ", " едениц урона "},
}};
}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const ClassSpell* classSpell(int clas, int spell) {
    for (const ClassSpell& cs : kClassSpells) {
        // Both numbers must match, as class 2, for one, has two rows.
        if (cs.clas == clas && cs.spell == spell)
            return &cs;
    }
    // classSpellButton turns this null into a missing button, which is what stops CastClassSpell
    // from dereferencing it.
    return nullptr;
}

}  // namespace dolmir
