/*
 * Shows the ISO 3745 directivity table for band filter 0, with the layout, legend and position
 * columns taken from CDIGridLayout.
 */
#include "analysis/tables/CDIGrid_3745.h"

#include "analysis/tables/CDIGridLayout.h"

namespace {
constexpr int kFilter = 0;
}

CDIGrid_3745::CDIGrid_3745(QWidget* parent) : CReadOnlyTabGridT<CTabGrid>(parent) {}

QString CDIGrid_3745::GetLegendText() { return CDIGridLayout::Iso3745Legend(); }

void CDIGrid_3745::OnSetup()
{
    CTabGrid::OnSetup();
    CDIGridLayout::SetupIso3745(*this, kFilter);
    RedrawAll();
}

int CDIGrid_3745::ShowBandRange(int nLower, int nUpper)
{
    const int result = CTabGrid::ShowBandRange(nLower, nUpper);
    // A result other than 0 goes back to the caller without a line being drawn.
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kFilter, nLower);
    return result;
}

void CDIGrid_3745::AddPositionColumns(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumns(*this, kFilter, title, i);
}
