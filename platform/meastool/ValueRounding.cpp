/*
 * Rounds halves away from zero on the scaled value, with a small bias for halves stored slightly
 * low.
 */
#include "platform/meastool/ValueRounding.h"

#include <cmath>

double RoundValue(double value, int decimals)
{
    if (std::isnan(value) || std::isinf(value) || value < NO_VALUE_LIMIT)
        return NO_VALUE;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Beyond 2^52 a double has no fraction left to round.
    if (std::fabs(scaled) >= 4503599627370496.0)
        return value;
    // With one decimal, 2.25 scales to 22.5, floor(23.00001) is 23 and the result 2.3; -2.25 gives
    // -2.3.
    const double rounded = value >= -0.00001 ? std::floor(scaled + 0.50001) / scale
                                             : std::ceil(scaled - 0.50001) / scale;
    return rounded + 0.0; // -0.0 becomes 0.0
}
