/*
 * Fills the grid for anechoic and hemi-anechoic rooms, using the surface level corrected by K1
 * alone, with no K2 column. FillBandTable opens the frame, writes the bands through a callback and
 * closes with the sum row, whose remark and star come from the same statuses that SetResult turns
 * into warnings. FillConditions lets the base class write first and then adds climate, test room
 * and surface in three blocks side by side. JoinFields has to match the columns these blocks use.
 */
#include "analysis/reports/results/CResultTabGrid_3745.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

using S = CResultTabGridStrings;

namespace {
constexpr int kResultTabGrid3745Failed = CCalc::STATUS_FAILED;
}

void CResultTabGrid_3745::JoinFields()
{
    CResultTabGrid::JoinFields();
    // Only rows 45 to 48 are joined here, so a block that grows to row 49 needs this loop
    // extended.
    for (long row = 45; row <= 48; ++row) {
        JoinLine(row, 0, 13, 17, 19);
        JoinLine(row, 25, 36, 40, 42, 0, 0);
        JoinLine(row, 48, 61, 65, 67);
    }
    JoinCells(25, 45, 42, 45);
    JoinCells(48, 45, 67, 45);
    JoinCells(48, 46, 67, 46);
}

void CResultTabGrid_3745::FillBandTable()
{
    const int c0 = m_nBandFirstCol;
    const long rs = BeginBandTable({{0, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 65}});
    const QString sDB = QStringLiteral("[dB]");
    SetPowerHeadings();
    SetHeading(c0 + 13, kLp + QStringLiteral("f"), sDB, true);
    SetHeading(c0 + 19, kK1 + QStringLiteral(" (Tot)"), sDB, true);

    const CCalc& c = Calc();
    const bool bBgn = BgnCorrection();
    const QSpectrum source = HeadSpectrum(CVantoraDoc::LIST_SURFACE);
    // The callback gets the band, its grid row and whether LW may be shown. It captures by
    // reference, so source and bBgn have to outlive the call.
    FillBandRows([&](int b, long row, bool bShown) {
        const double k1 = bBgn && c.m_K1.HasValue(b) ? c.m_K1.GetSpecLine(b) : NO_VALUE;
        double lp = source.GetSpecLine(b);
        // K1 is subtracted only if both values exist: 62.0 dB with K1 = 0.5 shows 61.5, and
        // without K1 the measured 62.0 is shown.
        if (HasValue(lp) && HasValue(k1))
            lp -= k1;
        SetValueCell(c0 + 7, row, bShown ? c.m_LW.GetSpecLine(b) : NO_VALUE, 1);
        SetValueCell(c0 + 13, row, lp, 1);
        SetValueCell(c0 + 19, row, k1, 1);
        SetBandRemark(c0 + 25, row, b, K1BandVerdict(b, bShown, false));
    });

    SetSumALine(rs);
    // The background switch is already part of bK1, so neither the star nor the K1 remark can
    // appear while the correction is off.
    const bool bK1 = bBgn && c.m_nK1Status == kResultTabGrid3745Failed;
    SetTextCell(c0 + 19, rs, bK1 ? QStringLiteral("*") : QString(), UG_ALIGNRIGHT);
    const bool bPositions = c.m_nDIStatus == kResultTabGrid3745Failed || c.m_nPosStatus == kResultTabGrid3745Failed;
    const QString sFailed = LoadString(S::IDS_FAILED);
    QString s = sFailed;
    // "Failed: " ends with its blank.
    if (bPositions)
        s += LoadString(S::IDS_MIC_POSITIONS);
    // Starts the text afresh so that K1 stands before the microphone positions; the positions are
    // then appended a second time on purpose.
    if (bK1) {
        s = sFailed + kK1End + QChar(' ') + LoadString(S::IDS_TOO_HIGH);
        if (bPositions)
            s += QStringLiteral(", ") + LoadString(S::IDS_MIC_POSITIONS);
    }
    if (s != sFailed)
        SetMarkupCell(c0 + 25, rs, s, UG_ALIGNLEFT);
}

void CResultTabGrid_3745::SetResult()
{
    const CCalc& c = Calc();
    SetResultLine(LevelAText());
    SetTotalRemark();
    // Emptied first, because the warnings below are written only when they apply.
    for (long row : {5L, 6L, 7L})
        SetMarkupCell(kWarningCol, row, QString());
    const bool bPositions = c.m_nDIStatus == kResultTabGrid3745Failed || c.m_nPosStatus == kResultTabGrid3745Failed;
    if (bPositions)
        SetMarkupCell(kWarningCol, 6, LoadString(S::IDS_ADD_POSITIONS));
    // Moves down to row 7 when the positions warning already holds row 6, otherwise it would
    // overwrite it.
    if (BgnCorrection() && c.m_nK1Status == kResultTabGrid3745Failed)
        SetMarkupCell(kWarningCol, bPositions ? 7 : 6, kK1End + LoadString(S::IDS_NOT_APPLICABLE));
}

void CResultTabGrid_3745::FillConditions()
{
    CResultTabGrid::FillConditions();
    FillClimateBlock();
    FillTestRoomBlock();
    FillSurfaceBlock();
}

void CResultTabGrid_3745::FillTestRoomBlock()
{
    // The room's dimensions in the grid's shortest form.
    FillTestRoomLines(-1, 0);
}

void CResultTabGrid_3745::FillSurfaceBlock()
{
    const CReportInfo& ri = m_ReportInfo;
    SetTextCell(48, 45, LoadString(S::IDS_SURFACE));
    QString sShape;
    // Only the full sphere and the free hemisphere have a text naming the kind of room.
    if (ri.m_nShape == SurfaceShape::Sphere)
        sShape = LoadString(S::IDS_SPHERE) + QStringLiteral(", ") + LoadString(S::IDS_ANECHOIC);
    else if (ri.m_nShape == SurfaceShape::FreeHemisphere)
        sShape = LoadString(S::IDS_HEMISPHERE) + QStringLiteral(", ") + LoadString(S::IDS_HEMI_ANECHOIC);
    else
        sShape = QStringLiteral(", ") + LoadString(S::IDS_SURFACE);
    SetTextCell(48, 46, sShape);
    SetTextCell(48, 47, LoadString(S::IDS_SURFACE_AREA));
    SetValueCell(61, 47, ri.m_dAreaS, 2);
    QuickSetMask(61, 47, QStringLiteral("0CCCCC"));
    SetTextCell(65, 47, QStringLiteral("m²"), UG_ALIGNLEFT);
    SetTextCell(48, 48, LoadString(S::IDS_RADIUS));
    SetValueCell(61, 48, ri.m_dRadius, 2);
    QuickSetMask(61, 48, QStringLiteral("0CCCCC"));
    SetTextCell(65, 48, QStringLiteral("m"), UG_ALIGNLEFT);
}
