// clas_table.h: the seven hero classes with their list texts, names and base characteristics.
#pragma once

#include <array>

#include "shell/controls.h"

namespace dolmir {

struct ClasRow {
    int clas;
    const char* listText;    // item of ChooseHero1 / ChooseHero2
    const char* storedName;  // what ClasName1 / ClasName2 hold
    int Sila, Konc, Lovk;
    Ctl label;  // the description on the class choice screen
};

inline constexpr std::array<ClasRow, 7> ClasTable = {{
    {1, "Маг огня", "Маг огня", 27, 45, 18, Ctl::MagOgnya},
    {2, "Танцующий с клинками", "Танцующий с клинками", 38, 15, 37, Ctl::TancSKlinkami},
    {3, "Палладин", "Палладин", 60, 18, 12, Ctl::Palladin},
    {4, "Шаман", "Шаман", 30, 37, 23, Ctl::Shaman},
    {5, "Маг ветра", "Маг Ветра", 22, 34, 34, Ctl::MagVetra},
    {6, "Убивающий взглядом", "Убивающий взглядом", 50, 15, 25, Ctl::UbivVzglyadom},
    {7, "Друид", "Друид", 30, 30, 30, Ctl::Druid},
}};

// The row of class 1..7; nullptr for anything else (no class chosen yet).
inline const ClasRow* clasRow(int clas) {
    return clas >= 1 && clas <= 7 ? &ClasTable[static_cast<size_t>(clas - 1)] : nullptr;
}

}  // namespace dolmir
