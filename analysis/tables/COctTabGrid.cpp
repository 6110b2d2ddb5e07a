/*
 * Gives the table control its octave filter and shows a band range by setting row heights, where
 * height 0 hides a row.
 */
#include "analysis/tables/COctTabGrid.h"

#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

namespace {
constexpr int kOctTabGridBandRowHeight = 20;
}

COctTabGrid::COctTabGrid(QWidget* parent) : CTabGrid(parent) {}

int COctTabGrid::GetBandFilter() const { return QSpectrum::FILTER_OCTAVE; }

int COctTabGrid::ShowBandRange(int nLower, int nUpper)
{
    // Checked before anything is touched, so a refused range leaves the table as it was.
    if (nLower < OCT_LOWEST_BAND || nLower > OCT_HIGHEST_BAND || nUpper < OCT_LOWEST_BAND
        || nUpper > OCT_HIGHEST_BAND || nLower > nUpper)
        return -1;
    if (nLower == OCT_LOWEST_BAND)
        QuickSetNumber(0, BandRow(OCT_LOWEST_BAND), BandTable::Frequency(OCT_LOWEST_BAND, GetBandFilter()), 1);
    // All rows get their height back first, or bands hidden by an earlier call would stay hidden.
    // For 7 to 12, bands 5, 6, 13 and 14 are then hidden.
    for (long row = 2; row < m_nLastRow; ++row)
        SetRowHeight(row, kOctTabGridBandRowHeight);
    for (int band = OCT_LOWEST_BAND; band <= OCT_HIGHEST_BAND; ++band)
        if (band < nLower || band > nUpper)
            SetRowHeight(BandRow(band), 0);
    SetRowHeight(SumRow(), kOctTabGridBandRowHeight);
    SetRowHeight(m_nLastRow, kOctTabGridBandRowHeight);
    RedrawAll();
    return 0;
}

bool COctTabGrid::GraphShowsSingle() const { return true; }
