#pragma once
// The no-value marker and the one rounding rule of every calculated and shown value.

#include <limits>

// A band or result without value holds this marker.
inline constexpr double NO_VALUE = -999.0;
// Every value at or below this limit counts as missing.
inline constexpr double NO_VALUE_LIMIT = -499.5;

// True for a finite value above NO_VALUE_LIMIT (NaN fails both comparisons).
inline bool HasValue(double value)
{
    return value > NO_VALUE_LIMIT && value <= std::numeric_limits<double>::max();
}

// Rounds to decimals places: floor(x*10^d + 0.50001)/10^d for x >= -0.00001, else
// ceil(x*10^d - 0.50001)/10^d. Values below -499.5, NaN and infinities give NO_VALUE.
// decimals is taken within 0..15; the result is never -0.0.
double RoundValue(double value, int decimals);
