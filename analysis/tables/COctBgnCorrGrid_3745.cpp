/*
 * Puts the per-position K1 layout on the octave table by handing columns, legend and the lower
 * band line to CBgnPosLayout, and column selection and the context menu to CGridSelection. OnSetup
 * has to run before m_bShowK1 means anything.
 */
#include "analysis/tables/COctBgnCorrGrid_3745.h"

#include "analysis/model/CVantoraDoc.h"
#include "analysis/tables/CBgnPosLayout.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CGridSelection.h"

namespace {
constexpr int kFilter = 1;
}

COctBgnCorrGrid_3745::COctBgnCorrGrid_3745(QWidget* parent) : COctTabGrid(parent) { CCorrTableStrings::Register(); }

QString COctBgnCorrGrid_3745::GetLegendText() const
{
    // Without a document the legend is asked for with standard 0.
    const CVantoraDoc* doc = GetDoc();
    return CBgnPosLayout::GetLegendText(doc ? doc->m_ReportInfo.m_nStandard : 0, GetDlgCtrlID());
}

void COctBgnCorrGrid_3745::FillPositionColumns(const QString& title, int group, int position)
{
    CBgnPosLayout::FillPositionColumns(*this, kFilter, title, group, position, AddCellType(&m_MultiFont));
}

void COctBgnCorrGrid_3745::OnSetup()
{
    // The base layout comes first, since Setup works on the grid it leaves.
    COctTabGrid::OnSetup();
    m_bShowK1 = CBgnPosLayout::Setup(*this, m_MultiFont, kFilter);
    RedrawAll();
}

int COctBgnCorrGrid_3745::ShowBandRange(int nLower, int nUpper)
{
    const int result = COctTabGrid::ShowBandRange(nLower, nUpper);
    // The base answers -1 for a refused range and changes nothing, so no line is drawn then.
    if (result == 0)
        CBgnPosLayout::DrawLowerBandLine(*this, kFilter, nLower);
    return result;
}

void COctBgnCorrGrid_3745::OnTH_LClicked(int, long, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectColumn(*this, *point);
}

int COctBgnCorrGrid_3745::OnMenuStart(int, long, int) { return CGridSelection::ShowParentMenu(*this); }

// Each key is let through, and OnCellChange commits nothing.
int COctBgnCorrGrid_3745::OnEditVerify(int, long, CUGEdit*, unsigned int*) { return 1; }

void COctBgnCorrGrid_3745::OnCellChange(int, int, long, long) {}
