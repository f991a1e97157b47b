// zones.cpp: the hit chances and damage ranges of the zones, and the damage of a melee hit.
#include "battle/zones.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/battle_math.h"

namespace dolmir {

namespace {
// Widening a double factor keeps its value: the arithmetic is in long double, but each factor
// stays the double nearest its decimal, so 0.6, 0.15 and the like sit just below their decimal.
long double wide(double factor) {
    return static_cast<long double>(factor);
}

int chance(const chel& attacker, const chel& defender, const ZoneRow& row) {
    const long long c = static_cast<long long>(attacker.Toch) - row.penalty - defender.Uclon;
    return static_cast<int>(std::clamp(c, 5LL, 95LL));
}

int burnByFormula(Zone z, int damage) {
    return truncToInt(damage * wide(zoneRow(z).burn));
}

// Every burn of a damage below kBurnTable, worked out once by the formula: a blow's burn waits on
// its damage, and the next action waits on the burn.
constexpr int kBurnTable = 2048;
struct BurnTable {
    std::array<std::array<std::int16_t, kBurnTable>, kZones> burn;
};

BurnTable makeBurnTable() {
    BurnTable t;
    for (int z = 0; z < kZones; ++z) {
        for (int d = 0; d < kBurnTable; ++d)
            t.burn[static_cast<size_t>(z)][static_cast<size_t>(d)] =
                static_cast<std::int16_t>(burnByFormula(static_cast<Zone>(z), d));
    }
    return t;
}
}  // namespace

void FillZoneTables(RulesState& s) {
    for (Hero a : kBothHeroes) {
        for (int z = 0; z < kZones; ++z) {
            s.zoneChance[z][a.index()] =
                chance(s.hero(a), s.hero(a.other()), zoneRow(static_cast<Zone>(z)));
        }
    }
}

std::string ZoneRangeText(int atak, Zone z) {
    const ZoneRow& row = zoneRow(z);
    return std::to_string(truncToInt(atak * wide(row.low))) + "-" +
           std::to_string(truncToInt(atak * wide(row.high)));
}

int RawZoneDamage(Zone z, int atak, int damageRoll) {
    const ZoneRow& row = zoneRow(z);
    const long long spread = damageRoll + 50LL;
    if (row.integerFormula)
        return mulDiv(spread, atak, 1, 100);
    // Left to right, each step rounded to the 64-bit significand; 0.01 alone is the long double
    // nearest its decimal.
    const long double x = static_cast<long double>(atak) * wide(row.factor) * spread * 0.01L;
    return truncToInt(x);
}

int ZoneBurn(Zone z, int damage) {
    static const BurnTable table = makeBurnTable();
    if (static_cast<unsigned>(damage) < kBurnTable)
        return table.burn[static_cast<size_t>(zoneIndex(z))][static_cast<size_t>(damage)];
    return burnByFormula(z, damage);
}

}  // namespace dolmir
