// battle_math.h: the integer and extended-precision arithmetic every battle action shares.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace dolmir {

// The zone factors are defined on the x87 extended type; elsewhere the damage would differ.
static_assert(std::numeric_limits<long double>::digits == 64,
              "melee damage needs long double with a 64-bit significand (x86-64)");

// Numbers are 32-bit; a result beyond them cannot arise in play, and saturating keeps an absurd
// one from wrapping into nonsense.
constexpr int clampToInt(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? static_cast<int>(INT_MIN) : static_cast<int>(v);
}

// (a x b x c) / div with the product formed first and the quotient truncated toward zero, as
// every integer formula of the battle is written. 128 bits hold any product of three numbers.
inline int mulDiv(long long a, long long b, long long c, long long div) {
    const __int128 p = static_cast<__int128>(a) * b * c;
    // The game's own products fit 64 bits, whose division is many times quicker; the quotient
    // is the same.
    const __int128 q = p >= INT64_MIN && p <= INT64_MAX ? static_cast<long long>(p) / div : p / div;
    if (q > INT_MAX)
        return INT_MAX;
    if (q < INT_MIN)
        return INT_MIN;
    return static_cast<int>(q);
}

// The defence takes its percentage off: (100 - bron) x value / 100.
inline int defended(int bron, long long value) {
    return mulDiv(100LL - bron, value, 1, 100);
}

// Changes a hero's number without overflowing it.
inline void addTo(int& field, long long delta) {
    // One 32-bit addition in play; the clamp only where it would overflow.
    int sum = 0;
    if (delta >= INT_MIN && delta <= INT_MAX &&
        !__builtin_add_overflow(field, static_cast<int>(delta), &sum)) {
        field = sum;
        return;
    }
    field = clampToInt(field + delta);
}
inline void takeFrom(int& field, long long amount) {
    addTo(field, -amount);
}

// Truncates toward zero into a number, as converting x to int does within range. The x87
// conversion switches the rounding mode to truncation and back, which stalls the processor for
// longer than all the rest of a melee blow; so x goes through the nearest double instead. Its
// truncation is x's, unless rounding x to a double reached a whole number just past x: then x
// is compared with it, which is seldom needed and so kept off the way of the common case.
inline int truncToInt(long double x) {
    if (x >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    const double d = static_cast<double>(x);
    const int t = static_cast<int>(d);
    if (d != static_cast<double>(t))
        return t;
    return t - static_cast<int>(x > 0 && x < d) + static_cast<int>(x < 0 && x > d);
}

}  // namespace dolmir
