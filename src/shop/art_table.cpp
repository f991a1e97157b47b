// art_table.cpp: the artifact catalogue as data, and the routine that applies its bonuses.
#include "shop/art_table.h"

#include <array>
#include <cmath>

namespace dolmir {

namespace {
using F = Field;

// Holds what each artifact adds to a hero and the texts that go with it, and carries those
// additions out. Each bonus list is tied to its artifact by a row of kArtTable; artRow finds the
// row by number, and applyBonuses walks its list, using fieldOf to turn each Field into the hero's
// own variable. The lists are the only source of the numbers added: the Russian texts are never
// read for them.
constexpr Bonus kBonus1[] = {{F::ispart, 10}};
// Raising Konc here does not raise MP, Mpreg or Bron by itself, as applyBonuses derives nothing
// from another field; each gain needs its own entry. The third value of an entry is a fraction to
// add before cutting back to an integer: a Bron of 5 becomes 8.333, then 8.
constexpr Bonus kBonus2[] = {{F::Konc, 10}, {F::MP, 200}, {F::Mpreg, 2}, {F::Bron, 0, 3.333}};
constexpr Bonus kBonus3[] = {{F::Sila, 10}, {F::HP, 250}, {F::HPreg, 2}, {F::Atak, 10}};
constexpr Bonus kBonus4[] = {{F::Lovk, 10}, {F::Uclon, 20}, {F::Toch, 30}, {F::ispart, 10}};
// The 0.4 entries leave a regeneration of zero or more as it was: 3 becomes 3.4 and is cut back to
// 3.
constexpr Bonus kBonus5[] = {{F::Lovk, 2}, {F::Konc, 2}, {F::Sila, 2}, {F::HP, 50}, {F::HPreg, 0, 0.4}, {F::Atak, 2}, {F::MP, 40}, {F::Mpreg, 0, 0.4}, {F::Bron, 1}, {F::Uclon, 4}, {F::Toch, 6}, {F::ispart, 2}};
constexpr Bonus kBonus6[] = {{F::HP, 300}};
constexpr Bonus kBonus7[] = {{F::MP, 250}};
constexpr Bonus kBonus8[] = {{F::Atak, 40}};
constexpr Bonus kBonus9[] = {{F::Bron, 10}};
constexpr Bonus kBonus10[] = {{F::HPreg, 6}};
constexpr Bonus kBonus11[] = {{F::Mpreg, 6}};
constexpr Bonus kBonus12[] = {{F::Uclon, 60}};
constexpr Bonus kBonus13[] = {{F::Toch, 90}};
constexpr Bonus kBonus14[] = {{F::HP, 500}, {F::MP, 400}};
constexpr Bonus kBonus15[] = {{F::Sila, 20}, {F::Konc, 20}, {F::Lovk, 20}, {F::HP, 500}, {F::HPreg, 4}, {F::Atak, 20}, {F::MP, 400}, {F::Mpreg, 4}, {F::Bron, 7}, {F::Uclon, 40}, {F::Toch, 60}, {F::ispart, 20}};
constexpr Bonus kBonus16[] = {{F::Atak, 90}};
constexpr Bonus kBonus17[] = {{F::Bron, 10}, {F::Atak, 40}, {F::Uclon, 30}};
constexpr Bonus kBonus18[] = {{F::Bron, 30}, {F::Atak, 30}};
// A field may stand twice in a list, and both entries count: Atak rises by 20 + 20 = 40 here.
constexpr Bonus kBonus19[] = {{F::Sila, 20}, {F::Atak, 20}, {F::Toch, 40}, {F::HP, 500}, {F::HPreg, 4}, {F::Atak, 20}};
constexpr Bonus kBonus20[] = {{F::Konc, 20}, {F::Atak, 20}, {F::Toch, 40}, {F::MP, 400}, {F::Mpreg, 4}, {F::Bron, 7}};
// Toch rises by 40 + 60 = 100 over its two entries.
constexpr Bonus kBonus21[] = {{F::Lovk, 20}, {F::Atak, 20}, {F::Toch, 40}, {F::Uclon, 40}, {F::Toch, 60}, {F::ispart, 20}};

// Rows must stay in order of their numbers without gaps, since artRow finds them by position and
// never compares the number stored in the row.
constexpr std::array<ArtRow, kArtifactCount> kArtTable = {{
    {1, Ctl::Art1, "Книга артефактов", 10, 1, kBonus1,
     "Пассивные эффекты:+10 использования артефактов.Стоимость:10",
     "Активных заклинаний нет"},
    {2, Ctl::Art2, "Руна мага", 30, 1, kBonus2,
     "Пассивные эффекты:Концентрация+10.Стоимость:30",
     "Активных заклинаний нет"},
    {3, Ctl::Art3, "Кольцо воина", 30, 1, kBonus3,
     "Пассивные эффекты:Сила+10.Стоимость:30",
     "Активных заклинаний нет"},
    {4, Ctl::Art4, "Талисман ловкости", 30, 1, kBonus4,
     "Пассивные эффекты:Ловкость+10.Стоимость:30",
     "Активных заклинаний нет"},
    {5, Ctl::Art5, "Книга знаний", 15, 1, kBonus5,
     "Пассивные эффекты:Сила,концентрация и ловкость+2.Стоимость:15",
     "Активных заклинаний нет"},
    {6, Ctl::Art6, "Шлем здоровья", 17, 1, kBonus6,
     "Пассивные эффекты:HP+300.Активные эффекты:Струя воды атака 50,стоимость заклинания 50MP.Стоимоcть:17",
     "Заклинание Струя воды атака 50 МР 50"},
    {7, Ctl::Art7, "Перчатки маны", 18, 1, kBonus7,
     "Пассивные эффекты:MP+250.Активные эффекты:Ледяная глыба атака 60 стоимость заклинания 55 МР.Стоимоcть:18",
     "Заклинание Ледяная глыба атака 60 МР 55"},
    {8, Ctl::Art8, "Меч правды", 65, 2, kBonus8,
     "Пассивные эффекты:Атака+40.Активные эффекты:Сильный удар тройная атака,стоимость заклинания МР.Стоимоcть:65",
     "Заклинание Сильный удар атака 3х МР 150"},
    {9, Ctl::Art9, "Щит неуязвимости", 50, 2, kBonus9,
     "Пассивные эффекты:защита+10.Стоимоcть:50",
     "Активных заклинаний нет"},
    {10, Ctl::Art10, "Амулет вечности", 52, 2, kBonus10,
     "Пассивные эффекты:регенерация здоровья+6.Активные эффекты:Святое слово  НР+100,стоимость заклинаия 80МР.Стоимоcть:52",
     "Заклинание Святое слово востановление 100 НР МР 80"},
    {11, Ctl::Art11, "Кольцо вечной магии", 49, 2, kBonus11,
     "Пассивные эффекты:регенерация маны +6.Активные эффекты:Востановление маны МР+100,стоимость заклинания 100НР.Стоимоcть:49",
     "Заклинание Востановление маны МР+100 НР 100"},
    {12, Ctl::Art12, "Плащ невидимости", 40, 2, kBonus12,
     "Пассивные эффекты:уклонение+60.Стоимоcть:40",
     "Активных заклинаний нет"},
    {13, Ctl::Art13, "Кольчуга точности", 40, 2, kBonus13,
     "Пассивные эффекты:точность+90.Стоимоcть:40",
     "Активных заклинаний нет"},
    {14, Ctl::Art14, "Ботинки лекаря", 70, 2, kBonus14,
     "Пассивные эффекты:НР+500,МР+400.Активные эффекты:лечение НР+150,стоимость заклинания 60МР .Стоимоcть:70",
     "Заклинание Лечение НР+150 МР 80"},
    {15, Ctl::Art15, "Кольчуга боевого мага", 200, 3, kBonus15,
     "Пассивные эффекты:Сила,концентрация и ловкость+20.Стоимоcть:200",
     "Активных заклинаний нет"},
    {16, Ctl::Art16, "Сабля антимага", 130, 3, kBonus16,
     "Пассивные эффекты:атака+80.Активные эффекты:Сжигание маны атака 5х и противник теряет 200 МР стоимость заклинания 400 МР .Стоимоcть:170",
     "Заклинание Сжигание маны атака=5х,противнику МР-200 МР 400"},
    {17, Ctl::Art17, "Маска вампира", 130, 3, kBonus17,
     "Пассивные эффекты:Атака+40,Защита+10,уклонение+30.Активные эффекты:Укус вампира атака 150 востановление 150 НР стоимость заклинания 250МР .Стоимоcть:180",
     "Заклинание Укус вампира атака 150 НР+150 МР 250"},
    {18, Ctl::Art18, "Броня Незелрува", 220, 3, kBonus18,
     "Пассивные эффекты:Защита+30,атака+30 .Активные эффекты:взгдяд Незелрува атака 400 стоимость заклинания 250МР .Стоимоcть:220",
     "Заклинание взгляд Незелрува атака 350 МР 200"},
    {19, Ctl::Art19, "Руна силы", 165, 3, kBonus19,
     "Пассивные эффекты:сила+20,атака+20 уклонение+40.Активные эффекты:Магия силы атака=СИЛАх10 стоимость заклинания 400 МР .Стоимоcть:165",
     "Заклинание Магия силы атака=СИЛАх10 МР 400"},
    {20, Ctl::Art20, "Руна концентрации", 165, 3, kBonus20,
     "Пассивные эффекты:концентрация+20,атака+20 уклонение+40.Активные эффекты:Магия концентрации атака=КОНЦЕНТРАЦИЯх10 стоимость заклинания 400 МР .Стоимоcть:165",
     "Заклинание Магия концентрации атака=КОНЦЕНТРАЦИЯх10 МР 400"},
    {21, Ctl::Art21, "Руна ловкости", 165, 3, kBonus21,
     "Пассивные эффекты:ловкость+20,атака+20 уклонение+40.Активные эффекты:Магия ловкости атака=ЛОВКОСТЬх10 стоимость заклинания 400 МР .Стоимоcть:165",
     "Заклинание Магия ловкости атака=ЛОВКОСТЬх10 МР 400"},
}};
}  // namespace

// Numbers start at 1 and positions at 0, so artifact 8 is at position 7. A number out of range,
// such as 0, gives null, which the caller must test for. The row lives as long as the program, so
// the pointer may be kept.
const ArtRow* artRow(int number) {
    return number >= 1 && number <= kArtifactCount ? &kArtTable[static_cast<size_t>(number - 1)]
                                                   : nullptr;
}

// Returns a reference into h, so writing through it changes the hero; it must not outlive h.
int& fieldOf(chel& h, Field f) {
    // A new Field needs a case here, or its bonuses would land on HP through the last return.
    switch (f) {
        case Field::Sila: return h.Sila;
        case Field::Konc: return h.Konc;
        case Field::Lovk: return h.Lovk;
        case Field::HP: return h.HP;
        case Field::HPreg: return h.HPreg;
        case Field::Atak: return h.Atak;
        case Field::MP: return h.MP;
        case Field::Mpreg: return h.Mpreg;
        case Field::Bron: return h.Bron;
        case Field::Uclon: return h.Uclon;
        case Field::Toch: return h.Toch;
        case Field::ispart: return h.ispart;
    }
    return h.HP;  // unreachable: every field is listed above
}

// Changes the hero in place, entry by entry, and keeps no note of having done so: a second call
// with the same row adds everything again. No upper or lower limit is applied to the results.
void applyBonuses(chel& h, const ArtRow& row) {
    for (const Bonus& b : row.bonuses) {
        int& v = fieldOf(h, b.field);
        // A nonzero toIntOf takes the place of add, which is then ignored. The exact comparison
        // works because the table holds literals, not computed values.
        if (b.toIntOf != 0.0) {
            // The cut is toward zero and the lost fraction is not carried over: from 0, two
            // bonuses of 3.333 give 3 and then 6. Below zero the cut goes upward, so -3 with 0.4
            // becomes -2.
            v = static_cast<int>(std::trunc(static_cast<double>(v) + b.toIntOf));
        } else {
            v += b.add;
        }
    }
}

// Looks for an entry on ispart whatever its amount, and stops at the first. Artifacts 1, 4, 5, 15
// and 21 give true; an empty list gives false.
bool raisesIspart(const ArtRow& row) {
    for (const Bonus& b : row.bonuses) {
        if (b.field == Field::ispart) return true;
    }
    return false;
}

}  // namespace dolmir
