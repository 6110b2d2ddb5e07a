/*
 * Turns a list of spectra into what a graph needs: band labels, one value list per curve and a
 * value axis. Make takes scale and type from the first spectrum, cuts the band range to that
 * scale, then collects the values and their extremes, from which the axis follows. FixAxis can
 * replace that axis afterwards without touching the curves.
 */
#include "platform/meastool/gui/CGraphContent.h"

#include <algorithm>
#include <cmath>

#include "platform/meastool/BandTable.h"

namespace {
constexpr double kMissing = -499.5;

// The comparison is strict, so exactly -499.5 counts as missing, as do NaN and infinities.
bool isValue(double v) { return std::isfinite(v) && v > kMissing; }

// The step that divides span into at most ten parts.
double axisStep(double span)
{
    // Ascending order matters, as the first step that fits wins: for a span of 35, 2 gives 17.5
    // parts and 5 gives 7, so 5 is taken.
    static const double steps[] = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0};
    for (double s : steps)
        if (span / s <= 10.0)
            return s;
    // Spans above 1000 end here with a step of 100 and have more than ten parts.
    return steps[std::size(steps) - 1];
}
} // namespace

CGraphContent CGraphContent::Make(int lower, int upper, const QList<QSpectrum>& spectra)
{
    CGraphContent c;
    if (!spectra.isEmpty()) {
        c.m_nFilter = spectra.first().GetFilter();
        c.m_nType = spectra.first().GetType();
    }
    const int last = BandTable::NumOfBands(c.m_nFilter) - 1;
    if (lower > upper)
        std::swap(lower, upper);
    c.m_nLower = std::clamp(lower, 0, last);
    c.m_nUpper = std::clamp(upper, 0, last);
    // Tests the limits before clamping, since clamping alone would leave one edge band. With upper
    // -3 the range becomes 0 to -1, so the loops below do nothing and BandCount is 0.
    if (upper < 0 || lower > last) // nothing of the range lies on the scale
        c.m_nUpper = c.m_nLower - 1;
    for (int band = c.m_nLower; band <= c.m_nUpper; ++band)
        c.m_bandLabels.append(BandTable::Label(band, c.m_nFilter));

    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const QSpectrum& s : spectra) {
        Curve curve;
        curve.m_sTitle = s.GetTitle();
        // A spectrum of the other scale has no value at these bands.
        const bool sameScale = s.GetFilter() == c.m_nFilter;
        // Adds one entry per band even where the value is missing, so index i of each curve
        // belongs to label i.
        for (int band = c.m_nLower; band <= c.m_nUpper; ++band) {
            const double v = sameScale ? s.GetSpecLine(band) : NO_VALUE;
            if (!isValue(v)) {
                curve.m_values.append(NO_VALUE);
                continue;
            }
            curve.m_values.append(v);
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        c.m_curves.append(curve);
    }

    if (c.m_nType == QSpectrum::TYPE_REVERB) {
        // Seconds from 0, in steps that give five to ten divisions.
        const double top = any ? std::max(hi, 0.1) : 2.0;
        // A largest value of 2.3 s gives a step of 0.5, and (ceil(4.6) + 1) * 0.5 sets the top at
        // 3.0.
        const double step = std::min(axisStep(top), 50.0);
        c.m_dAxisMin = 0.0;
        c.m_dAxisStep = step;
        c.m_dAxisMax = (std::ceil(top / step) + 1.0) * step;
        c.m_nDecimals = step < 1.0 ? 1 : 0;
    } else {
        // Decibels in steps of 10 with at least 5 dB of room.
        c.m_dAxisStep = 10.0;
        // Values from 32 to 78 dB give an axis from 20 to 90.
        c.m_dAxisMin = any ? std::floor((lo - 5.0) / 10.0) * 10.0 : 0.0;
        c.m_dAxisMax = any ? std::ceil((hi + 5.0) / 10.0) * 10.0 : 100.0;
        // An axis from -300 to 80 spans 380, so the step becomes 20.
        if (c.m_dAxisMax - c.m_dAxisMin > 300.0) // a stray value must not squash the rest
            c.m_dAxisStep = std::ceil((c.m_dAxisMax - c.m_dAxisMin) / 300.0) * 10.0;
        c.m_nDecimals = 0;
    }
    return c;
}

// A bound that is not finite leaves the present axis as it is.
void CGraphContent::FixAxis(double bottom, double top)
{
    if (!std::isfinite(bottom) || !std::isfinite(top))
        return;
    if (bottom > top)
        std::swap(bottom, top);
    top = std::max(top, bottom + 0.1);
    m_dAxisMin = bottom;
    m_dAxisMax = top;
    m_dAxisStep = axisStep(top - bottom);
    m_nDecimals = m_dAxisStep < 1.0 ? 1 : 0;
}

bool CGraphContent::HasValues() const
{
    for (const Curve& curve : m_curves)
        for (double v : curve.m_values)
            if (isValue(v))
                return true;
    return false;
}

QString CGraphContent::Unit() const { return m_nType == QSpectrum::TYPE_REVERB ? QStringLiteral("s") : QStringLiteral("dB"); }
