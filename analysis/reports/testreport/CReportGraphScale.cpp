#include "analysis/reports/testreport/CReportGraphScale.h"

#include <cmath>

double CReportGraphScale::AutoTop(double dMax, double dStart, double dStep)
{
    if (!std::isfinite(dMax) || !(dStep > 0.0) || !(dMax > dStart))
        return dStart;
    // Closed form, then one step either way for the last rounding of the division.
    double top = dStart + std::ceil((dMax - dStart) / dStep) * dStep;
    if (top < dMax)
        top += dStep;
    else if (top - dStep >= dMax && top - dStep >= dStart)
        top -= dStep;
    return top;
}
