/*
 * Puts the shared free-field layout on the octave table base, with filter 1 choosing the octave
 * form of contents and legend alike.
 */
#include "analysis/tables/directivity/CDIGrid_Oct.h"

#include "analysis/tables/directivity/CDIGridLayout.h"

namespace {
constexpr int kDIGridOctFilter = 1;
}

CDIGrid_Oct::CDIGrid_Oct(QWidget* parent) : CReadOnlyTabGridT<COctTabGrid>(parent) {}

QString CDIGrid_Oct::GetLegendText() { return CDIGridLayout::FreeFieldLegend(kDIGridOctFilter); }

void CDIGrid_Oct::OnSetup()
{
    COctTabGrid::OnSetup();
    CDIGridLayout::SetupFreeField(*this, kDIGridOctFilter);
    RedrawAll();
}

int CDIGrid_Oct::ShowBandRange(int nLower, int nUpper)
{
    // The base changes the shown rows before the line is drawn at nLower; a result other than 0
    // skips the line and is returned as it is.
    const int result = COctTabGrid::ShowBandRange(nLower, nUpper);
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kDIGridOctFilter, nLower);
    return result;
}

void CDIGrid_Oct::AddPositionColumn(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumn(*this, kDIGridOctFilter, title, i);
}
