/*
 * Hands set-up, position columns and the band line to the layout functions shared by the
 * directivity tables, always with filter 0. The class keeps no state of its own.
 */
#include "analysis/tables/directivity/CDIGrid_3745.h"

#include "analysis/tables/directivity/CDIGridLayout.h"

namespace {
constexpr int kDIGrid3745Filter = 0;
}

CDIGrid_3745::CDIGrid_3745(QWidget* parent) : CReadOnlyTabGridT<CTabGrid>(parent) {}

QString CDIGrid_3745::GetLegendText() { return CDIGridLayout::Iso3745Legend(); }

void CDIGrid_3745::OnSetup()
{
    CTabGrid::OnSetup();
    CDIGridLayout::SetupIso3745(*this, kDIGrid3745Filter);
    RedrawAll();
}

int CDIGrid_3745::ShowBandRange(int nLower, int nUpper)
{
    const int result = CTabGrid::ShowBandRange(nLower, nUpper);
    // The line is drawn when the base returns 0; any other result goes back to the caller with no
    // line drawn.
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kDIGrid3745Filter, nLower);
    return result;
}

void CDIGrid_3745::AddPositionColumns(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumns(*this, kDIGrid3745Filter, title, i);
}
