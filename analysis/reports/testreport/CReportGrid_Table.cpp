// The band table of the test report: frequencies, sound power levels, the marks of
// doubtful bands and their footnotes.
#include <algorithm>
#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/resulttexts/CResultGaps.h"
#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

namespace {
constexpr BYTE kAtLimit = 2;

QString footnote(const QString& sMark, const QString& sText, int nHeight = 13)
{
    return QStringLiteral("<:F,Arial,8,400> ") + sMark + QStringLiteral("<:S,1>: <:F,Arial,%1,500>").arg(nHeight)
        + sText;
}

QString footnote(const char* mark, UINT nText) { return footnote(QLatin1String(mark), LoadString(nText)); }
} // namespace

void CReportGrid::BandRange(int* pLower, int* pUpper) const
{
    const int nFilter = BandScale::FilterOf(m_ReportInfo.m_nFilter);
    // The sheet has rows for the bands 20 Hz to 20 kHz (octaves: 31.5 Hz to 16 kHz);
    // a wider range never runs into the fields under the table.
    const int nMax = BandScale::ScaleOf(m_ReportInfo.m_nFilter) == BandScale::ThirdOctave ? kMaxThirdBands : kMaxOctaveBands;
    const int lower = std::max(m_ReportInfo.m_nLowerFreq, 0);
    int upper = std::min(m_ReportInfo.m_nUpperFreq, BandTable::NumOfBands(nFilter) - 1);
    upper = std::min(upper, lower + nMax - 1);
    *pLower = lower;
    *pUpper = std::max(upper, lower - 1);
}

bool CReportGrid::K1AtLimit(int nBand) const
{
    const CCalc& c = Calc();
    return c.m_K1.GetMeasStatus(nBand) == kAtLimit || (HasRssK1() && c.m_K1Rss.GetMeasStatus(nBand) == kAtLimit);
}

void CReportGrid::SetFrequencyCell(long row, int nBand)
{
    const double f = BandTable::Frequency(nBand, BandScale::FilterOf(m_ReportInfo.m_nFilter));
    // Whole frequencies without decimals, 31.5 Hz (and the bands below 20 Hz) with theirs.
    int nDecimals = 0;
    while (nDecimals < 2 && std::abs(f * std::pow(10.0, nDecimals) - std::round(f * std::pow(10.0, nDecimals))) > 1e-9)
        ++nDecimals;
    QuickSetNumber(kTableCol, row, f, nDecimals);
}

void CReportGrid::FillTable()
{
    int lower = 0;
    int upper = 0;
    BandRange(&lower, &upper);
    const long r0 = kFirstBandRow;
    const long rn = r0 + (upper - lower);
    m_nFirstBandRow = r0;
    m_nLastBandRow = rn;

    // Nothing of an earlier, longer table stays behind.
    for (long row = r0; row <= kLastTableRow; ++row)
        for (int col = kTableCol; col <= kTableEndCol; ++col)
            DeleteCell(col, row);
    JoinBandRows(r0, rn);
    SetBandBorders(r0, rn);
    QuickSetBorder(kTableCol, r0, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(kLevelCol, r0, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(kMarkCol, r0, UG_BDR_TTHIN);
    for (long row = r0; row <= rn; ++row) {
        QuickSetCellType(kMarkCol, row, m_nMarkupType);
        QuickSetFont(kMarkCol, row, m_nMarkFont);
    }
    QuickSetCellType(kTableCol, rn + 2, m_nMarkupType);
    QuickSetCellType(kTableCol, rn + 3, m_nMarkupType);

    const CCalc& c = Calc();
    const bool bBgn = BgnCorrection();
    bool bMark1 = false;
    bool bMark2 = false;
    for (int b = lower; b <= upper; ++b) {
        const long row = r0 + (b - lower);
        SetFrequencyCell(row, b);
        const bool bShown = c.m_LW.GetSpecLineStr(b, 1) != QSpectrum::NoValueText() && HasValue(c.m_dLWA);
        if (bShown)
            QuickSetNumber(kLevelCol, row, RoundValue(c.m_LW.GetSpecLine(b), 1), 1);
        else
            QuickSetText(kLevelCol, row, QString());
        const bool b1 = bShown && bBgn && K1AtLimit(b);
        const bool b2 = bShown && c.m_LW.GetMeasStatus(b) == kAtLimit;
        bMark1 |= b1;
        bMark2 |= b2;
        QString sMark;
        if (b1 && b2)
            sMark = QStringLiteral("1 2<:S,1>");
        else if (b1)
            sMark = QStringLiteral("1<:S,1>");
        else if (b2)
            sMark = QStringLiteral("2<:S,1>");
        QuickSetText(kMarkCol, row, sMark);
    }
    // Mark 1 stands in the first footnote line; mark 2 under it, or first when alone.
    const QString s1 = footnote("1", CReportGridStrings::IDS_BGN_TOO_HIGH);
    const QString s2 = footnote("2", CReportGridStrings::IDS_FEW_POINTS);
    QuickSetText(kTableCol, rn + 2, bMark1 ? s1 : bMark2 ? s2 : QString());
    QuickSetText(kTableCol, rn + 3, bMark1 && bMark2 ? s2 : QString());
    if (HasRssK1())
        WriteK1Marks(lower, upper, r0, rn);
    WriteGapMarks(lower, upper, r0, rn);
}

void CReportGrid::WriteK1Marks(int lower, int upper, long r0, long rn)
{
    // Mark 1 on every band whose level has a text, whether or not the A-weighted total
    // was computed; the footnote lines otherwise stay as the band table left them.
    const bool bBgn = BgnCorrection();
    for (int b = lower; b <= upper; ++b) {
        const long row = r0 + (b - lower);
        const bool b1 = bBgn && K1AtLimit(b) && Calc().m_LW.GetSpecLineStr(b, 1) != QSpectrum::NoValueText();
        QuickSetText(kMarkCol, row, b1 ? QStringLiteral("1<:S,1>") : QString());
        if (b1)
            QuickSetText(kTableCol, rn + 2, footnote("1", CReportGridStrings::IDS_BGN_TOO_HIGH));
    }
    if (!bBgn)
        QuickSetText(kTableCol, rn + 2, QString());
}

void CReportGrid::WriteGapMarks(int lower, int upper, long r0, long rn)
{
    const CVantoraDoc* doc = GetDocument();
    if (!doc)
        return;
    // A band of the range without a level is marked with what it lacks (no band of a
    // result that lacks one value for all: the result line names it).
    const CResultGaps gaps(*doc);
    // Their marks follow those of the footnotes above them, one for each value lacked: a
    // lone one is 1, after footnote 2 they begin at 3.
    int nLastMark = 0;
    for (long row = rn + 2; row <= rn + 3; ++row) {
        const QString sNote = QuickGetText(kTableCol, row);
        if (sNote == footnote("2", CReportGridStrings::IDS_FEW_POINTS))
            nLastMark = 2;
        else if (sNote == footnote("1", CReportGridStrings::IDS_BGN_TOO_HIGH))
            nLastMark = std::max(nLastMark, 1);
    }
    const int nFirstGapMark = nLastMark + 1;
    QStringList remarks;
    for (int b = lower; b <= upper; ++b) {
        const QString sRemark = gaps.BandRemark(b);
        if (sRemark.isEmpty())
            continue;
        if (!remarks.contains(sRemark))
            remarks.append(sRemark);
        QuickSetText(kMarkCol, r0 + (b - lower),
                     QString::number(nFirstGapMark + remarks.indexOf(sRemark)) + QStringLiteral("<:S,1>"));
    }
    if (remarks.isEmpty())
        return;
    // Their footnotes under those of marks 1 and 2, down to the last row of the table's
    // area; the last line holds whatever finds no line of its own.
    long line = rn + 2;
    for (long row = rn + 2; row <= rn + 3; ++row)
        if (!QuickGetText(kTableCol, row).isEmpty())
            line = row + 1;
    for (qsizetype i = 0; i < remarks.size() && line <= kLastTableRow; ++line) {
        const qsizetype n = line == kLastTableRow ? remarks.size() - i : 1;
        auto text = [&](int nHeight) {
            QStringList notes;
            for (qsizetype k = i; k < i + n; ++k)
                notes << footnote(QString::number(nFirstGapMark + k), remarks[k], nHeight);
            return notes.join(QStringLiteral("  "));
        };
        if (line > rn + 4)
            JoinCells(kTableCol, line, kTableEndCol, line);
        QuickSetCellType(kTableCol, line, m_nMarkupType);
        QuickSetText(kTableCol, line, FormGrid::FittedText(*this, kTableCol, line, text, 13, 8));
        i += n;
    }
}
