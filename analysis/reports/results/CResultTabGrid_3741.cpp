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
    JoinCells(25, 45, 44, 45);
}

void CResultTabGrid_3741::FillBandTable()
{
    const int c0 = m_nBandFirstCol;
    const bool bComparison = m_ReportInfo.m_nEnvCorrType == EnvCorrMethod::ReferenceSource;
    const long rs = BeginBandTable({{0, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 30}, {31, 65}});
    const QString sDB = QStringLiteral("[dB]");
    SetHeading(c0, LoadString(S::IDS_FREQUENCY), QStringLiteral("[Hz]"), false);
    SetHeading(c0 + 7,
               QStringLiteral("<:F,Arial,13,500>") + m_ReportInfo.m_sSymbol + QStringLiteral("<:S,-1>")
                   + m_ReportInfo.m_sSymbolIndex,
               sDB, true);
    if (bComparison) {
        SetHeading(c0 + 13, QStringLiteral("L<:F,Arial,12,400><:S,-1>W(RSS)"), sDB, true);
        SetHeading(c0 + 19, kLp + QStringLiteral("(RSS)"), sDB, true);
    } else {
        SetHeading(c0 + 19, QStringLiteral("T<:F,Arial,12,400><:S,-1>rev"), QStringLiteral("[s]"), true);
    }
    SetHeading(c0 + 25, kLp + QStringLiteral("(ST)"), sDB, true);

    const CCalc& c = Calc();
    const bool bBgn = BgnCorrection();
    const QSpectrum source = HeadSpectrum(CVantoraDoc::LIST_SURFACE);
    const QSpectrum rss = HeadSpectrum(CVantoraDoc::LIST_RSS);
    const QSpectrum reverb = HeadSpectrum(CVantoraDoc::LIST_REVERB);
    auto corrected = [bBgn](double dLevel, double dK1) {
        return HasValue(dLevel) && bBgn && HasValue(dK1) ? dLevel - dK1 : dLevel;
    };
    int lower = 0;
    int upper = 0;
    BandRange(&lower, &upper);
    for (int b = lower; b <= upper; ++b) {
        const long row = m_nBandFirstRow + 2 + (b - lower);
        const bool bShown = LWShown(b);
        SetFrequencyCell(c0, row, b);
        SetValueCell(c0 + 7, row, bShown ? c.m_LW.GetSpecLine(b) : NO_VALUE, 1);
        if (bComparison) {
            SetValueCell(c0 + 13, row, c.m_LWRss.GetSpecLine(b), 1);
            SetValueCell(c0 + 19, row, corrected(rss.GetSpecLine(b), c.m_K1Rss.GetSpecLine(b)), 1);
        } else {
            SetValueCell(c0 + 19, row, reverb.GetSpecLine(b), 2);
        }
        SetValueCell(c0 + 25, row, corrected(source.GetSpecLine(b), c.m_K1.GetSpecLine(b)), 1);
        const QString sVerdict = K1BandVerdict(b, bShown, true);
        if (!sVerdict.isEmpty())
            SetMarkupCell(c0 + 31, row, sVerdict, UG_ALIGNLEFT);
    }
    SetTextCell(c0, rs, QStringLiteral("Sum A"), UG_ALIGNRIGHT);
    SetTextCell(c0 + 7, rs, LevelAText(), UG_ALIGNRIGHT);
}

void CResultTabGrid_3741::SetResult() { SetResultLine(LevelAText()); }

void CResultTabGrid_3741::FillConditions()
{
    CResultTabGrid::FillConditions();
    FillClimateBlock();
    FillTestRoomBlock();
}

void CResultTabGrid_3741::FillTestRoomBlock()
{
    FillTestRoomLines(1);
    SetTestRoomLine(49, S::IDS_VOLUME, m_ReportInfo.m_dVolume, QStringLiteral("m³"), 1);
    SetTestRoomLine(50, S::IDS_ROOM_SURFACE, m_ReportInfo.m_dRoomArea, QStringLiteral("m²"), 1);
}
