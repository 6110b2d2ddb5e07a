/*
 * Shows the free-field directivity table on the octave scale: COctTabGrid does the basic set-up
 * first, and CDIGridLayout then adds the layout, the legend and the position columns.
 */
#include "analysis/tables/CDIGrid_Oct.h"

#include "analysis/tables/CDIGridLayout.h"
#include "analysis/tables/CGridSelection.h"

namespace {
// Selects the octave scale in the CDIGridLayout calls and has to fit the base class COctTabGrid.
constexpr int kFilter = 1;
}

CDIGrid_Oct::CDIGrid_Oct(QWidget* parent) : COctTabGrid(parent) {}

QString CDIGrid_Oct::GetLegendText() { return CDIGridLayout::FreeFieldLegend(kFilter); }

void CDIGrid_Oct::OnSetup()
{
    COctTabGrid::OnSetup();
    CDIGridLayout::SetupFreeField(*this, kFilter);
    RedrawAll();
}

int CDIGrid_Oct::ShowBandRange(int nLower, int nUpper)
{
    const int result = COctTabGrid::ShowBandRange(nLower, nUpper);
    // The line follows a successful change of the range; otherwise the result is just handed back.
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kFilter, nLower);
    return result;
}

void CDIGrid_Oct::AddPositionColumn(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumn(*this, kFilter, title, i);
}

void CDIGrid_Oct::OnTH_LClicked(int, long, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectColumn(*this, *point);
}

int CDIGrid_Oct::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }

int CDIGrid_Oct::OnEditVerify(int, long, CUGEdit*, unsigned int*) { return 1; }

void CDIGrid_Oct::OnCellChange(int, int, long, long) {}
