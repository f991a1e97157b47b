// zone_table.cpp: the constants of the five attack zones.
#include <array>

#include "battle/zones.h"

namespace dolmir {

namespace {
// Head, chest, belly, arms, legs.
constexpr std::array<ZoneRow, kZones> kZoneTable = {{
    {27, 1.35, false, 0.675, 2.025, 0.2, " ударил(а) в челюсть и нанес(ла) ",
     " ударил(а) в челюсть но не попал(а) "},
    {27, 1.5, false, 0.75, 2.25, 0.1, " ударил(а) в грудь и нанес(ла) ",
     "ударил(а) в грудь но не попал(а) "},
    {19, 1.1, false, 0.55, 1.65, 0.05, " ударил(а) в живот и нанес(ла) ",
     "ударил(а) в живот но не попал(а) "},
    {19, 1.0, true, 0.5, 1.5, 0.15, " ударил(а) по рукам и нанес(ла) ",
     "ударил(а) по рукам но не попал(а) "},
    {1, 0.6, false, 0.3, 0.9, 0.0, " ударил(а) по ногам и нанес(ла) ",
     "ударил(а) по ногам но не попал(а) "},
}};
}  // namespace

// Returns a reference into the constant table, so no row is copied and it stays valid for the
// whole run.
const ZoneRow& zoneRow(Zone z) {
    // The enumerator's value is the row index, so the rows must keep Zone's order: Arms is 3 and
    // reads the fourth row. The index is not range-checked.
    return kZoneTable[static_cast<size_t>(zoneIndex(z))];
}

}  // namespace dolmir
