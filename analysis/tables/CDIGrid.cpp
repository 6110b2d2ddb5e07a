/*
 * Shows the free-field directivity table for band filter 0: CTabGrid does the basic set-up and
 * CDIGridLayout then lays out the table, its legend and its position columns.
 */
#include "analysis/tables/CDIGrid.h"

#include "analysis/tables/CDIGridLayout.h"
#include "analysis/tables/CGridSelection.h"

namespace {
constexpr int kFilter = 0;
}

CDIGrid::CDIGrid(QWidget* parent) : CTabGrid(parent) {}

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
    // The line is drawn after the base class has reported 0; with another result no line is drawn
    // and the caller gets that result.
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kFilter, nLower);
    return result;
}

void CDIGrid::AddPositionColumn(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumn(*this, kFilter, title, i);
}

void CDIGrid::OnTH_LClicked(int, long, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectColumn(*this, *point);
}

int CDIGrid::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }

int CDIGrid::OnEditVerify(int, long, CUGEdit*, unsigned int*) { return 1; }

// Empty, so a move of the current cell runs no code of the base class.
void CDIGrid::OnCellChange(int, int, long, long) {}
