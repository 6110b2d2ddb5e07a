// Remarks, measurement surface, test environment and the report header.
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/export/CExportCellMap.h"
#include "analysis/model/export/CExportStrings.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/ValueRounding.h"

namespace {

// Works on its own copy, so the report information keeps its carriage returns.
QString withoutCarriageReturns(QString s)
{
    return s.remove(QLatin1Char('\r'));
}

} // namespace

// Gathers the remarks that apply and writes them from the top, so a remark that does not apply
// leaves no gap. If only K1 failed, its text goes to cell 45, not to the third line.
void CExportCellMap::writeRemarks()
{
    const CCalc& c = *m_pCalc;
    const QString sNotApplicable = LoadString(CExportStrings::IDS_NOT_APPLICABLE);
    QStringList remarks;
    if (c.m_nK2Status == CCalc::STATUS_FAILED)
        remarks << QStringLiteral("K2") + sNotApplicable;
    if (c.m_nDIStatus == CCalc::STATUS_FAILED || c.m_nPosStatus == CCalc::STATUS_FAILED)
        remarks << LoadString(CExportStrings::IDS_ADD_POSITIONS);
    if (m_opt.m_bBgnCorrection && c.m_nK1Status == CCalc::STATUS_FAILED)
        remarks << QStringLiteral("K1") + sNotApplicable;

    // E38, E40, then the row after E40.
    const CCellPos lines[] = {cell(45), cell(46), {cell(46).nRow + 1, cell(46).nColumn}};
    for (int i = 0; i < remarks.size(); ++i)
        text(lines[i].nRow, lines[i].nColumn, remarks[i]);
}

// A box is described by its measurement distance, other shapes by their radius. The caption is
// written in either case, the value and its unit only when the value exists.
void CExportCellMap::writeSurface()
{
    const CReportInfo& ri = *m_pInfo;
    const bool bBox = SurfaceShape::IsBox(ri.m_nShape);
    const double dValue = bBox ? ri.m_dDistance : ri.m_dRadius;
    if (HasValue(dValue)) {
        number(42, dValue);
        text(cell(42).nRow, cell(42).nColumn + 1, QStringLiteral("m"));
    }
    text(41, LoadString(bBox ? CExportStrings::IDS_DISTANCE : CExportStrings::IDS_RADIUS));

    const double dims[] = {ri.m_dRefBox_l1, ri.m_dRefBox_l2, ri.m_dRefBox_l3};
    for (int i = 0; i < 3; ++i) {
        // Each dimension stands alone: a missing one leaves out its value, caption and unit
        // without moving the others. Direct input writes none of them.
        if (!HasValue(dims[i]) || ri.m_bDirectInput)
            continue;
        number(33 + i, dims[i]);
        // Relies on the three caption ids being consecutive from IDS_L1, in the order of dims.
        text(36 + i, LoadString(CExportStrings::IDS_L1 + UINT(i)));
        text(cell(36 + i).nRow, cell(36 + i).nColumn + 1, QStringLiteral("m"));
    }
}

void CExportCellMap::writeEnvironment()
{
    const CReportInfo& ri = *m_pInfo;
    number(32, ri.m_dRefBox_d0);
    number(29, ri.m_dVolume);
    number(30, ri.m_dTemperature);
    number(31, ri.m_dHumidity);
    number(40, ri.m_dAreaS);
}

// An empty field does not clear its cell; the template's own content stays there.
void CExportCellMap::writeHeader()
{
    const CReportInfo& ri = *m_pInfo;
    text(26, ri.m_sNoOfRep);
    text(27, ri.m_sAuxField);
    text(28, m_opt.m_sFirm);
    text(16, ri.m_sClient);
    text(23, ri.m_sDate);
    text(24, ri.m_sTestDate);
    text(25, ri.m_sSignature);
    // Line feeds break the cell's lines; carriage returns would show as characters.
    text(19, withoutCarriageReturns(ri.m_sDescription));
    text(20, withoutCarriageReturns(ri.m_sDescriptionText));
    text(21, withoutCarriageReturns(ri.m_sDescription2));
    text(22, withoutCarriageReturns(ri.m_sDescription2Text));
    text(17, withoutCarriageReturns(ri.m_sObject));
    text(18, withoutCarriageReturns(ri.m_sObjectText));
    text(44, withoutCarriageReturns(ri.m_sRemarks));
}

void CExportCellMap::writeShape()
{
    const CReportInfo& ri = *m_pInfo;
    text(39, CResultText::ShapeText(ri.m_nShape));

    text(43, CResultText::LevelA(m_pCalc->m_dLWA, m_opt.m_bExactRating));

    // The room dimensions use the same cells 33 to 35 as the reference box in writeSurface, so
    // this has to run later for the room to be the one shown.
    if (StandardCode::HasTestRoomForBox(ri.m_nStandard)) {
        number(50, ri.m_dBaroPressure);
        number(33, ri.m_dTestRoom_Length);
        number(34, ri.m_dTestRoom_Width);
        number(35, ri.m_dTestRoom_Height);
    }

    // The caption goes to the left of the value and the unit to the right, so cell 51 cannot be in
    // column 1.
    if (SurfaceShape::IsCylinder(ri.m_nShape) && HasValue(ri.m_dHeight)) {
        number(51, ri.m_dHeight);
        text(cell(51).nRow, cell(51).nColumn - 1, LoadString(CExportStrings::IDS_HEIGHT));
        text(cell(51).nRow, cell(51).nColumn + 1, QStringLiteral("m"));
    }
}
