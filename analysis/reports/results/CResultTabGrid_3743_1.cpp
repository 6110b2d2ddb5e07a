/*
 * Fills the result grid for the comparison method in hard-walled rooms. The joins and the whole
 * band table come from base class helpers shared with ISO 3747, so a change there reaches both
 * tables. FillTestRoomBlock and FillRefBoxBlock write into rows 45 to 49 at the columns that
 * JoinComparisonFields has joined, and their cell positions must stay in step with it.
 */
#include "analysis/reports/results/CResultTabGrid_3743_1.h"

#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"

using S = CResultTabGridStrings;

void CResultTabGrid_3743_1::JoinFields()
{
    JoinComparisonFields();
}

void CResultTabGrid_3743_1::FillBandTable() { FillComparisonBandTable(); }

void CResultTabGrid_3743_1::SetResult()
{
    SetResultLine(LevelAText());
    SetTotalRemark();
}

void CResultTabGrid_3743_1::FillConditions()
{
    CResultTabGrid::FillConditions();
    FillClimateBlock();
    FillTestRoomBlock();
    FillRefBoxBlock();
}

void CResultTabGrid_3743_1::FillTestRoomBlock()
{
    FillTestRoomLines(1);
    // Row 49 is the last row joined by JoinComparisonFields, so no further line fits under the
    // volume.
    SetTestRoomLine(49, S::IDS_VOLUME, m_ReportInfo.m_dVolume, QStringLiteral("m³"), 1);
}

void CResultTabGrid_3743_1::FillRefBoxBlock()
{
    const CReportInfo& ri = m_ReportInfo;
    SetTextCell(48, 45, LoadString(S::IDS_REF_BOX));
    // The ISO 3743-1 report keeps the volume of the reference box in d0.
    const struct {
        long row;
        UINT label;
        double value;
        const char16_t* unit;
    } lines[] = {
        {46, S::IDS_L1, ri.m_dRefBox_l1, u"m"},
        {47, S::IDS_L2, ri.m_dRefBox_l2, u"m"},
        {48, S::IDS_L3, ri.m_dRefBox_l3, u"m"},
        {49, S::IDS_VOLUME, ri.m_dRefBox_d0, u"m³"},
    };
    for (const auto& line : lines) {
        SetTextCell(48, line.row, LoadString(line.label));
        SetNonZeroCell(61, line.row, line.value, 1);
        SetTextCell(65, line.row, QString::fromUtf16(line.unit));
    }
}
