/*
 * Connects a 1/3-octave grid to the shared per-position K1 layout. The methods pass the grid
 * itself and band scale 0 to CBgnPosLayout, which does the building. The control id of the grid
 * decides which table's legend is fetched.
 */
#include "analysis/tables/corrections/CBgnCorrGrid_3745.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/corrections/CBgnPosLayout.h"
#include "analysis/tables/CCorrTableStrings.h"

namespace {
constexpr int kBgnCorrGrid3745Filter = 0;
}

CBgnCorrGrid_3745::CBgnCorrGrid_3745(QWidget* parent) : CReadOnlyTabGridT<CTabGrid>(parent) { CCorrTableStrings::Register(); }

QString CBgnCorrGrid_3745::GetLegendText() const
{
    // Without a document the legend is requested for code 0.
    const CVantoraDoc* doc = GetDoc();
    return CBgnPosLayout::GetLegendText(doc ? doc->m_ReportInfo.m_nStandard : 0, GetDlgCtrlID());
}

void CBgnCorrGrid_3745::FillPositionColumns(const QString& title, int group, int position)
{
    CBgnPosLayout::FillPositionColumns(*this, kBgnCorrGrid3745Filter, title, group, position, AddCellType(&m_MultiFont));
}

void CBgnCorrGrid_3745::OnSetup()
{
    // The base set-up comes first because the layout resizes and fills the grid it leaves behind.
    CTabGrid::OnSetup();
    m_bShowK1 = CBgnPosLayout::Setup(*this, m_MultiFont, kBgnCorrGrid3745Filter);
    RedrawAll();
}

int CBgnCorrGrid_3745::ShowBandRange(int nLower, int nUpper)
{
    const int result = CTabGrid::ShowBandRange(nLower, nUpper);
    // The line at the lower band is drawn only when the base reports 0; other results go back to
    // the caller unchanged.
    if (result == 0)
        CBgnPosLayout::DrawLowerBandLine(*this, kBgnCorrGrid3745Filter, nLower);
    return result;
}
