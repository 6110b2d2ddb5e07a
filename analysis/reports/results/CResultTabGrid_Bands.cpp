// The band table shared by the standards: its range, frame and joins, the verdicts of a
// band, and the comparison-method table of ISO 3743-1 and ISO 3747.
#include <algorithm>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/resulttexts/CResultGaps.h"
#include "analysis/reports/results/CResultTabGrid.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

namespace {
// Status of a single band in a spectrum. The band verdicts compare with this value, whereas the
// tables compare the statuses of the totals with CCalc::STATUS_FAILED.
constexpr BYTE kResultTabGridBandsFailed = 2;
// The lowest row the band table may clear: the conditions block starts under it.
constexpr long kLastBandAreaRow = 44;
} // namespace

// Limits the band range of the report to the bands of the filter and to kMaxBands rows. Both
// outputs are set even when the result is false: lower 10 and upper 5 come back as 10 and 9, so
// callers can loop or count without a special case.
bool CResultTabGrid::BandRange(int* pLower, int* pUpper) const
{
    const int nFilter = BandScale::FilterOf(m_ReportInfo.m_nFilter);
    const int lower = std::max(m_ReportInfo.m_nLowerFreq, 0);
    int upper = std::min(m_ReportInfo.m_nUpperFreq, BandTable::NumOfBands(nFilter) - 1);
    upper = std::min(upper, lower + kMaxBands - 1);
    *pLower = lower;
    *pUpper = std::max(upper, lower - 1);
    return upper >= lower;
}

// Clears the old table, draws the frame for the current range and returns the row of the sum line.
// It must run before any heading or value is written, since it deletes the cells.
long CResultTabGrid::BeginBandTable(const std::vector<BandField>& fields)
{
    const long r0 = m_nBandFirstRow;
    const int c0 = m_nBandFirstCol;
    const int c1 = m_nBandLastCol;
    // Clears one row past the old sum row, because the footnote stands there. The limit keeps the
    // conditions block intact.
    const long clearTo = std::min(m_nBandLastRow + 1, kLastBandAreaRow);
    for (long row = r0; row <= clearTo; ++row)
        for (int col = c0; col <= c1 + 1; ++col)
            DeleteCell(col, row);

    int lower = 0;
    int upper = 0;
    BandRange(&lower, &upper);
    // Two heading rows, the bands, then the sum: with r0 = 10 and 21 bands the bands fill rows 12
    // to 32 and the sum row is 33. An empty range puts the sum directly under the headings.
    const long rs = r0 + (upper - lower) + 3;
    for (long row = r0; row <= rs; ++row) {
        const bool bLine = row == r0 || row == r0 + 2 || row == rs;
        for (const BandField& f : fields) {
            if (f.join)
                JoinCells(c0 + f.first, row, c0 + f.last, row);
            // The border is set for unjoined fields too. Horizontal lines go above the headings,
            // above the first band and above the sum row.
            QuickSetBorder(c0 + f.first, row, bLine ? UG_BDR_LTHIN | UG_BDR_TTHIN : UG_BDR_LTHIN);
        }
        QuickSetBorder(c0 + 66, row, UG_BDR_LTHIN);
    }
    JoinCells(c0, rs + 1, c1, rs + 1);
    QuickSetBorder(c0, rs + 1, UG_BDR_TTHIN);
    // Remembered for the next call, which may have fewer bands and still has to clear all of this
    // table.
    m_nBandLastRow = rs;
    const CVantoraDoc* doc = GetDocument();
    // Rebuilt with each table so that the band remarks follow the current document; without a
    // document SetBandRemark uses the verdict alone.
    m_pGaps = doc ? std::make_unique<CResultGaps>(*doc) : nullptr;
    return rs;
}

void CResultTabGrid::SetBandRemark(int col, long row, int nBand, const QString& sVerdict)
{
    const QString sRemark = CResultGaps::Joined(sVerdict, m_pGaps ? m_pGaps->BandRemark(nBand) : QString());
    if (!sRemark.isEmpty())
        SetMarkupCell(col, row, sRemark, UG_ALIGNLEFT);
}

// A band's LW counts as shown only if it formats to a number and the A-weighted total exists, so a
// failed total hides LW in every band.
bool CResultTabGrid::LWShown(int nBand) const
{
    const CCalc& c = Calc();
    return c.m_LW.GetSpecLineStr(nBand, 1) != QSpectrum::NoValueText() && HasValue(c.m_dLWA);
}

// Returns the failure text of one band, or an empty string. bWithRss selects the comparison
// method, where nothing is reported while the background correction is off; the enveloping surface
// can still report its positions then.
QString CResultTabGrid::K1BandVerdict(int nBand, bool bLWShown, bool bWithRss) const
{
    const CCalc& c = Calc();
    const QString sFailed = LoadString(CResultTabGridStrings::IDS_FAILED);
    const bool bK1 = c.m_K1.GetMeasStatus(nBand) == kResultTabGridBandsFailed;
    if (!bWithRss) {
        // Enveloping surface: K1 at its limit, the microphone positions ("Points").
        const bool bLW = c.m_LW.GetMeasStatus(nBand) == kResultTabGridBandsFailed;
        if (BgnCorrection() && bK1 && bLWShown)
            return sFailed + kK1End + (bLW ? QStringLiteral(", ") + LoadString(CResultTabGridStrings::IDS_POINTS) : QString());
        if (bLW && bLWShown)
            return sFailed + LoadString(CResultTabGridStrings::IDS_POINTS);
        return QString();
    }
    // Comparison with the reference source: K1 and K1 of the reference source.
    if (!BgnCorrection())
        return QString();
    const QString sK1Rss = QStringLiteral("K<:F,Arial,12,400><:S,-1>1(RSS)<:F,Arial,13,400>");
    const bool bRss = c.m_K1Rss.GetMeasStatus(nBand) == kResultTabGridBandsFailed;
    // The verdict on the source's K1 depends on a shown LW, but the one on the reference source
    // does not, so the latter can stand alone in a band without LW.
    if (bK1 && bLWShown)
        return sFailed + kK1End + (bRss ? QStringLiteral(", ") + sK1Rss : QString());
    if (bRss)
        return sFailed + sK1Rss;
    return QString();
}

void CResultTabGrid::SetPowerHeadings()
{
    const int c0 = m_nBandFirstCol;
    SetHeading(c0, LoadString(CResultTabGridStrings::IDS_FREQUENCY), QStringLiteral("[Hz]"), false);
    SetHeading(c0 + 7,
               QStringLiteral("<:F,Arial,13,500>") + m_ReportInfo.m_sSymbol + QStringLiteral("<:S,-1>")
                   + m_ReportInfo.m_sSymbolIndex,
               QStringLiteral("[dB]"), true);
}

void CResultTabGrid::SetSumALine(long nSumRow)
{
    SetTextCell(m_nBandFirstCol, nSumRow, QStringLiteral("Sum A"), UG_ALIGNRIGHT);
    SetTextCell(m_nBandFirstCol + 7, nSumRow, LevelAText(), UG_ALIGNRIGHT);
}

// Returns the level unchanged if the correction is off or K1 has no value, and passes a missing
// level through. For example, 80.0 with K1 = 1.3 gives 78.7.
double CResultTabGrid::CorrectedLevel(double dLevel, double dK1) const
{
    return HasValue(dLevel) && BgnCorrection() && HasValue(dK1) ? dLevel - dK1 : dLevel;
}

// Calls the base version by its qualified name; a virtual call would return to the derived
// JoinFields that called this and recurse without end.
void CResultTabGrid::JoinComparisonFields()
{
    CResultTabGrid::JoinFields();
    for (long row = 45; row <= 49; ++row) {
        JoinLine(row, 0, 13, 17, 19);
        JoinLine(row, 25, 36, 40, 42, UG_ALIGNRIGHT, 0);
        JoinLine(row, 48, 61, 65, 67, UG_ALIGNRIGHT, 0);
    }
    JoinCells(48, 45, 67, 45);
    JoinCells(25, 45, 44, 45);
}

void CResultTabGrid::FillComparisonBandTable()
{
    const int c0 = m_nBandFirstCol;
    const long rs = BeginBandTable({{0, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 30}, {31, 65}});

    const QString sDB = QStringLiteral("[dB]");
    SetPowerHeadings();
    SetHeading(c0 + 13, QStringLiteral("L<:F,Arial,12,400><:S,-1>W(RSS)"), sDB, true);
    SetHeading(c0 + 19, kLp + QStringLiteral("(RSS)"), sDB, true);
    SetHeading(c0 + 25, kLp + QStringLiteral("(ST)"), sDB, true);

    const CCalc& c = Calc();
    const QSpectrum source = HeadSpectrum(CVantoraDoc::LIST_SURFACE);
    const QSpectrum rss = HeadSpectrum(CVantoraDoc::LIST_RSS);
    FillBandRows([&](int b, long row, bool bShown) {
        SetValueCell(c0 + 7, row, bShown ? c.m_LW.GetSpecLine(b) : NO_VALUE, 1);
        SetValueCell(c0 + 13, row, c.m_LWRss.GetSpecLine(b), 1);
        // Each level takes its own background correction: the reference source uses m_K1Rss, the
        // source under test m_K1.
        SetValueCell(c0 + 19, row, CorrectedLevel(rss.GetSpecLine(b), c.m_K1Rss.GetSpecLine(b)), 1);
        SetValueCell(c0 + 25, row, CorrectedLevel(source.GetSpecLine(b), c.m_K1.GetSpecLine(b)), 1);
        SetBandRemark(c0 + 31, row, b, K1BandVerdict(b, bShown, true));
    });
    SetSumALine(rs);
}
