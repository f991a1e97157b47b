// art_spell_table.cpp: the twelve artifact spells with their costs, effects and log texts.
#include "battle/art_spell_table.h"

namespace dolmir {

namespace {
using D = ArtDamage;
// Describes each artifact spell as a row of constants, found by the artifact's number, so that
// spells differ in data and not in code. Pointers to members let a row say which field of chel it
// draws on: the pool that must hold the cost, or the characteristic behind the damage. The cost
// stands twice, as the amount required and as a signed change, 50 and -50 for artifact 6, and the
// two must be kept in step.
constexpr int chel::*kMP = &chel::MP;
// Used by the row of artifact 11 alone, which needs 100 HP and then changes MP by 100 and HP by
// -100.
constexpr int chel::*kHP = &chel::HP;
}  // namespace

// What a spell requires it also pays: MP, or HP for the ring of artifact 11.
const std::array<ArtSpell, 12> artSpells = {{
    {6, kMP, 50, -50, 0, 0, D::Fixed, 50, nullptr, " сотворил магию \"Струя воды\" и нанес ",
     " едениц урона ", nullptr},
    {7, kMP, 55, -55, 0, 0, D::Fixed, 60, nullptr, " сотворил магию \"Ледяная глыба\" и нанес ",
     " едениц урона ", nullptr},
    {8, kMP, 150, -150, 0, 0, D::AttackMultiple, 3, nullptr,
     " сотворил магию \"Сильный удар\" и нанес ", " едениц урона ", nullptr},
    {10, kMP, 80, -80, 100, 0, D::None, 0, nullptr,
     " сотворил магию \"Святое слово\" и востоновил 100 НР ", nullptr, nullptr},
    {11, kHP, 100, 100, -100, 0, D::None, 0, nullptr,
     " сотворил магию \"Востоновление маны\" и востоновил 100 МР ", nullptr,
     " сотворил магию \"Востоновление маны\" и востановил 100 МР "},
    {14, kMP, 80, -80, 150, 0, D::None, 0, nullptr,
     " сотворил магию \"Лечение\" и востановил 150 НР ", nullptr, nullptr},
    {16, kMP, 400, -400, 0, 200, D::AttackMultiple, 5, nullptr,
     " сотворил магию \"Сжигание маны\" и нанес ", " едениц урона ", nullptr},
    {17, kMP, 250, -250, 150, 0, D::Fixed, 150, nullptr,
     " сотворил магию \"Укус вампира\" и нанес ", " едениц урона ", nullptr},
    {18, kMP, 250, -250, 0, 0, D::Fixed, 400, nullptr,
     " сотворил магию \"Взгляд Незелрува\" и нанес ", " едениц урона ", nullptr},
    {19, kMP, 400, -400, 0, 0, D::Characteristic, 10, &chel::Sila,
     " сотворил магию \"Магия силы\" и нанес ", " едениц урона ", nullptr},
    {20, kMP, 400, -400, 0, 0, D::Characteristic, 10, &chel::Konc,
     " сотворил магию \"Магия концентрации\" и нанес ", " едениц урона ", nullptr},
    {21, kMP, 400, -400, 0, 0, D::Characteristic, 10, &chel::Lovk,
     " сотворил магию \"Магия ловкости\" и нанес ", " едениц урона ", nullptr},
}};

// The numbers have gaps (9, 12, 13 and 15 are absent), so a number cannot serve as an index and
// the rows are searched.
const ArtSpell* artSpell(int n) {
    for (const ArtSpell& a : artSpells) {
        if (a.number == n)
            return &a;
    }
    // Null means the artifact has no spell here, so the result must be tested before use.
    return nullptr;
}

}  // namespace dolmir
