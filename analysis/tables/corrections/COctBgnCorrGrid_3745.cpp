/*
 * Hands the octave table's setup, legend and position columns to CBgnPosLayout, always with the
 * octave filter. The base grid does its own work first in both OnSetup and ShowBandRange.
 */
#include "analysis/tables/corrections/COctBgnCorrGrid_3745.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/corrections/CBgnPosLayout.h"
#include "analysis/tables/CCorrTableStrings.h"

namespace {
constexpr int kOctBgnCorrGrid3745Filter = 1;
}

COctBgnCorrGrid_3745::COctBgnCorrGrid_3745(QWidget* parent) : CReadOnlyTabGridT<COctTabGrid>(parent) { CCorrTableStrings::Register(); }

QString COctBgnCorrGrid_3745::GetLegendText() const
{
    const CVantoraDoc* doc = GetDoc();
    // Without a document the standard is passed as 0.
    return CBgnPosLayout::GetLegendText(doc ? doc->m_ReportInfo.m_nStandard : 0, GetDlgCtrlID());
}

void COctBgnCorrGrid_3745::FillPositionColumns(const QString& title, int group, int position)
{
    CBgnPosLayout::FillPositionColumns(*this, kOctBgnCorrGrid3745Filter, title, group, position, AddCellType(&m_MultiFont));
}

void COctBgnCorrGrid_3745::OnSetup()
{
    // The layout works on the table that the base has just built.
    COctTabGrid::OnSetup();
    m_bShowK1 = CBgnPosLayout::Setup(*this, m_MultiFont, kOctBgnCorrGrid3745Filter);
    RedrawAll();
}

int COctBgnCorrGrid_3745::ShowBandRange(int nLower, int nUpper)
{
    const int result = COctTabGrid::ShowBandRange(nLower, nUpper);
    // A range the base did not accept leaves the lines as they are.
    if (result == 0)
        CBgnPosLayout::DrawLowerBandLine(*this, kOctBgnCorrGrid3745Filter, nLower);
    return result;
}
