/*
 * Works out which maximum and range values a fixed scale can offer, where each list is limited by
 * the other value. Build resets an unsuitable pair, snaps both values to entries and writes them
 * back through its pointers, so the caller's numbers change and agree with the selected items.
 */
#include "analysis/reports/comparison/CMultiplotScaleLists.h"

#include <cmath>

namespace {
bool IsReverb(int nGraphType) { return nGraphType == 1; }

// A level scale value: 10 to 150 in whole tens.
bool FitsLevels(double v)
{
    // The cast drops the fraction, so 70.6 passes as 70; Build then snaps it to an entry.
    const int i = int(v);
    return i >= 10 && i <= 150 && i % 10 == 0;
}

// Between 2.5 and 16 fractions pass too, but below that only exactly 1 or 2: 7.3 fits, 1.5 does
// not.
bool FitsTimes(double v) { return (v >= 2.5 && v <= 16.0) || v == 1.0 || v == 2.0; }

// The entry nearest to v (the first of two as near).
int Nearest(const QList<double>& entries, double v)
{
    // Needs at least one entry. The strict comparison keeps the lower of two equally near ones, so
    // 2.5 gives 2 rather than 3.
    int best = 0;
    for (int i = 1; i < entries.size(); ++i)
        if (std::abs(entries[i] - v) < std::abs(entries[best] - v))
            best = i;
    return best;
}
} // namespace

QList<double> CMultiplotScaleLists::Values(int nGraphType)
{
    QList<double> values;
    if (IsReverb(nGraphType))
        for (int v = 1; v <= 16; ++v)
            values.append(v);
    else
        for (int v = 10; v <= 150; v += 10)
            values.append(v);
    return values;
}

void CMultiplotScaleLists::Fit(int nGraphType, double* pMax, double* pRange)
{
    // One unsuitable value resets both, which keeps the pair consistent: a maximum of 45 with
    // range 60 becomes 70 and 60.
    if (!IsReverb(nGraphType)) {
        if (!FitsLevels(*pMax) || !FitsLevels(*pRange)) {
            *pMax = 70.0;
            *pRange = 60.0;
        }
        return;
    }
    if (!FitsTimes(*pMax))
        *pMax = *pRange = 4.0;
    if (!FitsTimes(*pRange))
        *pMax = *pRange = 4.0;
}

CMultiplotScaleLists::Lists CMultiplotScaleLists::Build(int nGraphType, double* pMax, double* pRange)
{
    Fit(nGraphType, pMax, pRange);
    const QList<double> values = Values(nGraphType);
    auto entries = [&](bool bMax) {
        QList<double> e;
        for (double v : values)
            if (bMax ? v >= *pRange : v <= *pMax)
                e.append(v);
        return e;
    };
    // The maximum first, then the range below it, then the maximums above that range.
    QList<double> maxEntries = entries(true);
    // A maximum below the range is raised here: levels 50 and 80 leave 80 to 150 to choose from,
    // so the maximum becomes 80.
    if (!maxEntries.isEmpty())
        *pMax = maxEntries[Nearest(maxEntries, *pMax)];
    const QList<double> rangeEntries = entries(false);
    if (!rangeEntries.isEmpty())
        *pRange = rangeEntries[Nearest(rangeEntries, *pRange)];
    // Built again because snapping may have lowered the range. For times 7.5 and 2.5 the maximum
    // becomes 7 and the range 2, so 2 joins the maximums and 7 is now at index 5.
    maxEntries = entries(true);

    Lists lists;
    for (double v : maxEntries)
        lists.maxItems.append(QString::number(int(v)));
    for (double v : rangeEntries)
        lists.rangeItems.append(QString::number(int(v)));
    lists.maxSel = maxEntries.isEmpty() ? 0 : Nearest(maxEntries, *pMax);
    lists.rangeSel = rangeEntries.isEmpty() ? 0 : Nearest(rangeEntries, *pRange);
    return lists;
}
