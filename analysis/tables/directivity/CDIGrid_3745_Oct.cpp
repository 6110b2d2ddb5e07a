/*
 * Ties the shared ISO 3745 layout to the octave table base by passing filter 1 with every call,
 * and keeps no state of its own.
 */
#include "analysis/tables/directivity/CDIGrid_3745_Oct.h"

#include "analysis/tables/directivity/CDIGridLayout.h"

namespace {
constexpr int kDIGrid3745OctFilter = 1;
}

CDIGrid_3745_Oct::CDIGrid_3745_Oct(QWidget* parent) : CReadOnlyTabGridT<COctTabGrid>(parent) {}

QString CDIGrid_3745_Oct::GetLegendText() { return CDIGridLayout::Iso3745Legend(); }

void CDIGrid_3745_Oct::OnSetup()
{
    // The base set-up has to come first, because the layout writes into the grid it prepares; the
    // redraw follows once the contents are in.
    COctTabGrid::OnSetup();
    CDIGridLayout::SetupIso3745(*this, kDIGrid3745OctFilter);
    RedrawAll();
}

int CDIGrid_3745_Oct::ShowBandRange(int nLower, int nUpper)
{
    const int result = COctTabGrid::ShowBandRange(nLower, nUpper);
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kDIGrid3745OctFilter, nLower);
    return result;
}

void CDIGrid_3745_Oct::AddPositionColumns(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumns(*this, kDIGrid3745OctFilter, title, i);
}
