// classes.cpp: the class table as data.
#include "game/classes.h"

#include "game/battle_math.h"

namespace dolmir {

namespace {
using F = Field;

// Holds the seven classes as a constant table and answers lookups by class number and spell place.
// A row joins texts and base characteristics to a list of passive bonuses and two buttons; an
// active button points to one of the value functions, which return a number and change neither
// hero. AddClassBonus takes the passive list through clasRow, and classSpell uses the same lookup
// before picking a button. The rows hold spans over the bonus arrays, not copies, so the arrays
// must live as long as the table.
constexpr Bonus kFieryWeapon[] = {{F::Atak, 15}};
constexpr Bonus kMagicArmour[] = {{F::Bron, 5}};
constexpr Bonus kTotem[] = {{F::Toch, 10}, {F::Uclon, 10}};
constexpr Bonus kHelpOfTheWind[] = {{F::Uclon, 25}};

// Only the part multiplied by the defence is reduced; the flat parts always land.
int fireball(const chel& c, const chel& t, RollSource&) {
    // Konc 45 against Bron 10 gives 90 x 90 / 100 = 81, so 181 in all.
    return clampToInt(100LL + defended(t.Bron, c.Konc * 2LL));
}
int combo(const chel& c, const chel& t, RollSource&) {
    // The cast widens the sum before Lovk is added, so two large ints cannot overflow. Sila 38 and
    // Lovk 37 against Bron 10 give 67.5, cut to 67, and so 137.
    return clampToInt(70LL + defended(t.Bron, static_cast<long long>(c.Sila) + c.Lovk));
}
// The critical strike ignores the defence.
int critical(const chel& c, const chel&, RollSource& rolls) {
    // The roll plus 50 is a percentage of Atak: a roll of 50 gives exactly Atak. No other value
    // function here draws a roll, so casting this spell moves the roll source on.
    return mulDiv(rolls.roll() + 50LL, c.Atak, 1, 100);
}
int heal(const chel& c, const chel&, RollSource&) {
    // Sila 61 gives 91.5 + 50 = 141.5, truncated to 141. The row's heals flag, not this function,
    // marks the value as the caster's gain.
    return truncToInt(c.Sila * 1.5L + 50);  // 1.5 and 50 are exact
}
// The power is fixed, so the caster is not read; the 60 HP the caster gains stand in the row as
// casterGain.
int beastStrike(const chel&, const chel& t, RollSource&) {
    return defended(t.Bron, 50);
}
int airFist(const chel& c, const chel& t, RollSource&) {
    // The flat 100 escapes the defence, unlike in bearAttack, where the whole sum is reduced: a
    // sum of 90 against Bron 10 gives 181 here and 81 there.
    return clampToInt(100LL + defended(t.Bron, static_cast<long long>(c.Sila) + c.Lovk + c.Konc));
}
int strengthAttack(const chel& c, const chel& t, RollSource&) {
    return defended(t.Bron, c.Sila * 4LL);
}
int deathBlow(const chel& c, const chel& t, RollSource&) {
    // The 3 goes in as a separate factor, so the one truncation comes after the full product. Sila
    // 50 against Bron 10 gives 150 + 135 = 285.
    return clampToInt(150LL + mulDiv(100LL - t.Bron, c.Sila, 3, 100));
}
int lifeSwap(const chel&, const chel& t, RollSource&) {
    return defended(t.Bron, 100);
}
int bearAttack(const chel& c, const chel& t, RollSource&) {
    return defended(t.Bron, static_cast<long long>(c.Sila) + c.Lovk + c.Konc);
}

constexpr const char* kDamage = " едениц урона ";

// Rows must stay in class number order, because clasRow indexes by the number less one and never
// compares the clas field. An empty {} spell leaves value null, which is what marks a button as
// passive. The three base characteristics add up to 90 in every row.
constexpr std::array<ClasRow, kClassCount> kClasTable = {{
    {1, "Маг огня", "Маг огня",
     "Маг огня Сила-27 Концентрация-45 Ловкость-18 Магии-Огненный шар,Огненное оружие.", 27, 45,
     18, kFieryWeapon,
     {{{"Огненный шар", "Активное атака=100+концентрация*3 МР 160",
        {160, fireball, false, 0, " сотворил магию \"Огненный шар\" и нанес ", kDamage}},
       {"Огненное оружие", "Пассивное атака+15", {}}}}},
    {2, "Танцующий с клинками", "Танцующий с клинками",
     "Танцующий с клинками Сила-38 Концентрация-15 Ловкость-37 Магии-Комбо атака,Критический "
     "удар",
     38, 15, 37, {},
     {{{"Комбо атака ", "Активное атака=70+сила+ловкость МР 115",
        {115, combo, false, 0, " сотворил магию \"Комбо удар\" и нанес ", kDamage}},
       {"Критический удар ", "Активное атака=3х МР 120",
        {120, critical, false, 0, " сотворил магию \"Критический удар\" и нанес ", kDamage}}}}},
    {3, "Палладин", "Палладин",
     "Палладин Сила-60 Концентрация-18 Ловкость-12 Магии-Лечение,Магическая броня", 60, 18, 12,
     kMagicArmour,
     {{{"Лечение", "Активное востановление 50+сила*1,5 НР МР 100",
        {100, heal, true, 0, " сотворил магию \"Лечение\" и востановил ", " HP "}},
       {"Магическая броня", "Пассивное защита+5", {}}}}},
    {4, "Шаман", "Шаман", "Шаман Сила-30 Концентрация-37 Ловкость-23 Магии-Удар зверя,Тотем", 30,
     37, 23, kTotem,
     {{{"Удар зверя", "Активное атака=50 НР+60 МР 90",
        {90, beastStrike, false, 60, " сотворил магию \"Удaр зверя\" и нанес ", kDamage}},
       {"Тотем", "Пассивное точность+10 уклонение+10", {}}}}},
    {5, "Маг ветра", "Маг Ветра",
     "Маг ветра Сила-22 Концентрация-34 Ловкость-34 Магии-Воздушный кулак,Помощь ветра", 22, 34,
     34, kHelpOfTheWind,
     {{{"Воздушный кулак", "Активное атака=100+сила+концентрация+ловкость МР 160",
        {150, airFist, false, 0, " сотворил магию \"Воздушный кулак\" и нанес ", kDamage}},
       {"Помощь ветра", "Пассивное уклонение +25", {}}}}},
    {6, "Убивающий взглядом", "Убивающий взглядом",
     "Убивающий взглядом Сила-50 Концентрация-15 Ловкость-25 Магии-Атака силой,Смертельный "
     "удар",
     50, 15, 25, {},
     {{{"Атака силой", "Активное атака=сила*4 МР 180",
        {180, strengthAttack, false, 0, " сотворил магию \"Атака силой\" и нанес ", kDamage}},
       {"Смертельный удар", "Активное атака=150+сила*3 МР 220",
        {220, deathBlow, false, 0, " сотворил магию \"Смертельный удар\" и нанес ", kDamage}}}}},
    {7, "Друид", "Друид",
     "Друид Сила-30 Концентрация-30 Ловкость-30 Магии-Обмен жизнями,Атака медведя", 30, 30, 30, {},
     {{{"Обмен жизнями", "Активное атака=100 востановление 80 НР МР 150",
        {150, lifeSwap, false, 80, " сотворил магию \"Обмен жизнями\" и нанес ", kDamage}},
       {"Атака медведя", "Активное атака=сила+концентрация+ловкость МР 100",
        {100, bearAttack, false, 0, " сотворил магию \"Атака медведя\" и нанес ", kDamage}}}}},
}};
}  // namespace

const ClasRow* clasRow(int clas) {
    // The range check comes before the cast: class 0, a new record's value, would otherwise become
    // a huge index.
    return clas >= 1 && clas <= kClassCount ? &kClasTable[static_cast<size_t>(clas - 1)] : nullptr;
}

const ClassSpell* classSpell(int clas, int spell) {
    const ClasRow* row = clasRow(clas);
    // The null test must come first, since the row is used below; a place outside 1..2 is refused
    // before it can index buttons.
    if (row == nullptr || spell < 1 || spell > 2)
        return nullptr;
    const ClassSpell& s = row->buttons[static_cast<size_t>(spell - 1)].spell;
    // The pointer leads into the static table, so it stays valid and the caller must not free it.
    // Class 1 with spell 2 gives nullptr.
    return s.value != nullptr ? &s : nullptr;
}

}  // namespace dolmir
