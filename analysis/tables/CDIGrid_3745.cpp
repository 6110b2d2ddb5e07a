#include "analysis/tables/CDIGrid_3745.h"

#include "analysis/tables/CDIGridLayout.h"
#include "analysis/tables/CGridSelection.h"

namespace {
constexpr int kFilter = 0;
}

CDIGrid_3745::CDIGrid_3745(QWidget* parent) : CTabGrid(parent) {}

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
    if (result == 0)
        CDIGridLayout::DrawLowerBandLine(*this, kFilter, nLower);
    return result;
}

void CDIGrid_3745::AddPositionColumns(const QString& title, int i)
{
    CDIGridLayout::AddPositionColumns(*this, kFilter, title, i);
}

void CDIGrid_3745::OnTH_LClicked(int, long, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectColumn(*this, *point);
}

int CDIGrid_3745::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }

int CDIGrid_3745::OnEditVerify(int, long, CUGEdit*, unsigned int*) { return 1; }

void CDIGrid_3745::OnCellChange(int, int, long, long) {}
