// battle_math_test.cpp: truncating the extended-precision results of the battle into numbers.
#include "game/battle_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "battle/zones.h"

namespace dolmir {
namespace {

// What the conversion to int gives, within the range that truncToInt saturates outside.
int byConversion(long double x) {
    if (x >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

TEST(TruncToInt, AgreesWithTheConversionOnEveryMeleeDamageAndBurn) {
    // The products melee forms, left to right in long double, for every roll and attack up to
    // far beyond play; many land on a whole number or a rounding away from one.
    long checked = 0;
    for (int z = 0; z < kZones; ++z) {
        const ZoneRow& row = zoneRow(static_cast<Zone>(z));
        const long double factor = row.factor;
        for (int atak = -300; atak <= 3000; ++atak) {
            for (int roll = 0; roll <= 100; ++roll) {
                const long double x =
                    static_cast<long double>(atak) * factor * (roll + 50LL) * 0.01L;
                ASSERT_EQ(truncToInt(x), byConversion(x))
                    << "zone " << z << " atak " << atak << " roll " << roll;
                ++checked;
            }
        }
        const long double burn = row.burn;
        for (int damage = -1000; damage <= 300000; ++damage) {
            const long double x = damage * burn;
            ASSERT_EQ(truncToInt(x), byConversion(x)) << "zone " << z << " damage " << damage;
        }
    }
    EXPECT_GT(checked, 1'000'000);
}

TEST(TruncToInt, AgreesWithTheConversionNextToWholeNumbersAndHalves) {
    // The nearest long doubles on either side of whole numbers and halves, where a rounding on
    // the way could land on the wrong side; up to the edges of the range, where it saturates.
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<long long> whole(INT_MIN, INT_MAX);
    std::vector<long double> centres = {0,
                                        1,
                                        -1,
                                        2,
                                        -2,
                                        1000,
                                        -1000,
                                        INT_MAX - 1.0L,
                                        INT_MAX,
                                        INT_MAX + 1.0L,
                                        INT_MIN + 1.0L,
                                        INT_MIN,
                                        INT_MIN - 1.0L};
    for (int i = 0; i < 20000; ++i) centres.push_back(static_cast<long double>(whole(gen)));
    for (long double c : {0.0L, 0.5L, -0.5L}) {
        for (size_t i = 0, n = centres.size(); i < n; ++i) centres.push_back(centres[i] + c);
    }
    for (long double c : centres) {
        long double below = c, above = c;
        for (int step = 0; step < 3; ++step) {
            for (long double x : {below, above})
                ASSERT_EQ(truncToInt(x), byConversion(x)) << static_cast<double>(x);
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
        }
    }
    // And anywhere in the range, every bit of the significand at random.
    std::uniform_real_distribution<long double> anywhere(INT_MIN - 2.0L, INT_MAX + 2.0L);
    for (int i = 0; i < 200000; ++i) {
        const long double x = anywhere(gen);
        ASSERT_EQ(truncToInt(x), byConversion(x)) << static_cast<double>(x);
    }
    EXPECT_EQ(truncToInt(1e30L), INT_MAX);
    EXPECT_EQ(truncToInt(-1e30L), INT_MIN);
}

TEST(AddTo, AddsInRangeAndHoldsAtTheEndsOfIt) {
    struct Case {
        int field;
        long long delta;
        int sum;
    };
    const Case cases[] = {
        {5, 7, 12},
        {-5, INT_MAX, INT_MAX - 5},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {0, 1LL << 40, INT_MAX},
        {0, -(1LL << 40), INT_MIN},
        {-1, static_cast<long long>(INT_MAX) + 1, INT_MAX},
        {1, static_cast<long long>(INT_MIN) - 1, INT_MIN},
    };
    for (const Case& c : cases) {
        int up = c.field;
        addTo(up, c.delta);
        EXPECT_EQ(up, c.sum) << c.field << " + " << c.delta;
        int down = c.field;
        if (c.delta != LLONG_MIN) {
            takeFrom(down, -c.delta);
            EXPECT_EQ(down, c.sum) << c.field << " - " << -c.delta;
        }
    }
}

}  // namespace
}  // namespace dolmir
