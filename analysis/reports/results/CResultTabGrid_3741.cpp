/*
 * Supplies the band table, result line and conditions of one form on top of the base class's
 * sheet. The base's OnSetup calls these overrides; JoinFields and FillConditions run the base
 * version first and then add the blocks from row 45 down. Band values come from the calculation
 * and from the head spectra of the surface and reverberation lists.
 */
#include "analysis/reports/results/CResultTabGrid_3741.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

using S = CResultTabGridStrings;

void CResultTabGrid_3741::JoinFields()
{
    CResultTabGrid::JoinFields();
    JoinClimateBlock(45, 50);
    for (long row = 45; row <= 50; ++row)
        JoinLine(row, 25, 36, 40, 42, UG_ALIGNRIGHT, 0);
    // Row 45 carries the block's heading, so it is joined as a whole after the loop has split it
    // like the value lines.
    JoinCells(25, 45, 44, 45);
}

void CResultTabGrid_3741::FillBandTable()
{
    // With a reference sound source the table is the comparison method's.
    if (m_ReportInfo.m_nEnvCorrType == EnvCorrMethod::ReferenceSource) {
        FillComparisonBandTable();
        return;
    }
    const int c0 = m_nBandFirstCol;
    // Fields are offsets from the table's first column: with that at 2, {19, 24} covers columns 21
    // to 26.
    const long rs = BeginBandTable({{0, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 30}, {31, 65}});
    SetPowerHeadings();
    SetHeading(c0 + 19, QStringLiteral("T<:F,Arial,12,400><:S,-1>rev"), QStringLiteral("[s]"), true);
    SetHeading(c0 + 25, kLp + QStringLiteral("(ST)"), QStringLiteral("[dB]"), true);

    const CCalc& c = Calc();
    const QSpectrum source = HeadSpectrum(CVantoraDoc::LIST_SURFACE);
    const QSpectrum reverb = HeadSpectrum(CVantoraDoc::LIST_REVERB);
    FillBandRows([&](int b, long row, bool bShown) {
        // The sound power is left empty for a band that is not shown; the measured columns beside
        // it are filled regardless.
        SetValueCell(c0 + 7, row, bShown ? c.m_LW.GetSpecLine(b) : NO_VALUE, 1);
        SetValueCell(c0 + 19, row, reverb.GetSpecLine(b), 2);
        // With the correction on, a level of 62.4 and a K1 of 1.3 give 61.1.
        SetValueCell(c0 + 25, row, CorrectedLevel(source.GetSpecLine(b), c.m_K1.GetSpecLine(b)), 1);
        SetBandRemark(c0 + 31, row, b, K1BandVerdict(b, bShown, true));
    });
    SetSumALine(rs);
}

void CResultTabGrid_3741::SetResult()
{
    SetResultLine(LevelAText());
    SetTotalRemark();
}

void CResultTabGrid_3741::FillConditions()
{
    CResultTabGrid::FillConditions();
    FillClimateBlock();
    FillTestRoomBlock();
}

void CResultTabGrid_3741::FillTestRoomBlock()
{
    // Fills the heading and rows 46 to 48; volume and surface follow in rows 49 and 50, where a 0
    // leaves the value empty.
    FillTestRoomLines(1);
    SetTestRoomLine(49, S::IDS_VOLUME, m_ReportInfo.m_dVolume, QStringLiteral("m³"), 1);
    SetTestRoomLine(50, S::IDS_ROOM_SURFACE, m_ReportInfo.m_dRoomArea, QStringLiteral("m²"), 1);
}
