/*
 * Binds the shared free-field layout to the 1/3-octave scale by passing filter 0 throughout; the
 * base grid does its own set-up or band change first, and CDIGridLayout then works on the result.
 */
#include "analysis/tables/directivity/CDIGrid.h"

#include "analysis/tables/directivity/CDIGridLayout.h"

namespace {
constexpr int kFilter = 0;
}

CDIGrid::CDIGrid(QWidget* parent) : CReadOnlyTabGridT<CTabGrid>(parent) {}

QString CDIGrid::GetLegendText() { return CDIGridLayout::FreeFieldLegend(kFilter); }

void CDIGrid::OnSetup()
{
    CTabGrid::OnSetup();
    CDIGridLayout::SetupFreeField(*this, kFilter);
    RedrawAll();
}

int CDIGrid::ShowBandRange(int nLower, int nUpper)
{
    const int result = CTabGrid::ShowBandRange(nLower, nUpper);
    // The line is drawn only after the base grid reports 0 for the band change.
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kFilter, nLower);
    return result;
}

void CDIGrid::AddPositionColumn(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumn(*this, kFilter, title, i);
}
