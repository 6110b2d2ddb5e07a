// Values of the K1 tables and the band range they show.
#include "analysis/tables/corrections/CBgnCorrGrid.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CValueCells.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

namespace {

// The head of a list is its average. A missing or empty list yields a new level spectrum on the
// document's band scale, so callers need no null test.
QSpectrum HeadLevels(const CVantoraDoc& doc, int nListId)
{
    const CPowerDataList* list = doc.GetList(nListId);
    if (!list || list->IsEmpty())
        return QSpectrum(QSpectrum::TYPE_LEVEL, doc.GetFilter());
    return list->GetHead().m_Spectrum;
}

double Difference(double a, double b)
{
    // A missing operand makes the result missing, so the marker for "no value" never enters the
    // subtraction.
    return HasValue(a) && HasValue(b) ? a - b : NO_VALUE;
}

QString RemarkFor(int nStatus)
{
    // The whole band status, not its bits: a K1 band is 2 at its limit, 16 when corrected.
    if (nStatus == QSpectrum::MS_OVERLOAD)
        return LoadString(CCorrTableStrings::IDS_BGN_TOO_HIGH);
    // A status with both flags set equals neither constant and therefore gets no remark.
    if (nStatus == QSpectrum::MS_MANUAL)
        return LoadString(CCorrTableStrings::IDS_BGN_CORRECTED);
    return QString();
}

} // namespace

void CBgnCorrGrid::FillTable()
{
    const CVantoraDoc* doc = GetDoc();
    if (!doc) {
        ClearTable();
        return;
    }
    // The levels are copies, while K1 below is a reference into the document's calculation
    // results.
    const QSpectrum level = HeadLevels(*doc, m_bRss ? CVantoraDoc::LIST_RSS : CVantoraDoc::LIST_SURFACE);
    const QSpectrum background = HeadLevels(*doc, CVantoraDoc::LIST_BACKGROUND);
    const QSpectrum& k1 = m_bRss ? doc->m_Calc.m_K1Rss : doc->m_Calc.m_K1;
    for (int band = FirstBand(); band <= LastBand(); ++band) {
        const int row = BandRow(band);
        const double l = level.GetSpecLine(band);
        const double b = background.GetSpecLine(band);
        const double k = k1.GetSpecLine(band);
        CValueCells::SetValue(*this, 2, row, l, 1);
        CValueCells::SetValue(*this, 3, row, b, 1);
        // The difference is computed here from unrounded levels, for example 62.0 - 50.0 = 12.0,
        // whereas K1 is taken as calculated and is not derived from this column.
        CValueCells::SetValue(*this, 4, row, Difference(l, b), 1);
        CValueCells::SetValue(*this, 5, row, k, 1);
        // A band without K1 gets an empty text, which also removes a remark from an earlier fill.
        QuickSetText(6, row, HasValue(k) ? RemarkFor(k1.GetMeasStatus(band)) : QString());
    }
    FillSumRow(level, background);
}

void CBgnCorrGrid::FillSumRow(const QSpectrum& level, const QSpectrum& background)
{
    const int row = SumRow();
    // Emptied first, because the return below leaves the row blank and the later branches do not
    // write to every cell.
    for (int col = 2; col <= 5; ++col)
        CValueCells::SetEmpty(*this, col, row);
    QuickSetText(6, row, QString());
    if (m_bRss && m_ReportInfo.m_nStandard == StandardCode::Iso3743_1_2010)
        return;

    const int first = m_ReportInfo.m_nLowerFreq;
    // Both limits belong to the range and GetASum takes a count, hence the + 1: bands 13 to 43
    // give 31.
    const int count = m_ReportInfo.m_nUpperFreq - m_ReportInfo.m_nLowerFreq + 1;
    const double l = level.GetASum(first, count);
    const double b = background.GetASum(first, count);
    CValueCells::SetValue(*this, 2, row, l, 1);
    CValueCells::SetValue(*this, 3, row, b, 1);
    CValueCells::SetValue(*this, 4, row, Difference(l, b), 1);

    // Not tested for null here: FillTable, the caller, has already returned if there is no
    // document.
    const CVantoraDoc* doc = GetDoc();
    const CCalc& calc = doc->m_Calc;
    bool bNumber = false;
    const QString text = SumK1Text(&bNumber);
    // Exactly one of the two is written: the calculated sum K1, or the text, which may be empty.
    if (bNumber)
        CValueCells::SetValue(*this, 5, row, calc.m_dK1A, 1);
    else
        QuickSetText(5, row, text);

    // This remark depends on the status of the whole calculation, not on the bands. Any other
    // status keeps the cell empty as set above.
    if (calc.m_nK1Status == CCalc::STATUS_FAILED)
        QuickSetText(6, row, LoadString(CCorrTableStrings::IDS_BGN_TOO_HIGH));
    else if (calc.m_nK1Status == CCalc::STATUS_CORRECTED)
        QuickSetText(6, row, LoadString(CCorrTableStrings::IDS_BGN_CORRECTED));
}

// Decides how K1 appears in the sum row. If *pNumber comes back true, the caller shows m_dK1A and
// ignores the returned text; otherwise the text is either a star for a failed correction or empty.
QString CBgnCorrGrid::SumK1Text(bool* pNumber) const
{
    *pNumber = false;
    const StandardCode::Code code = m_ReportInfo.m_nStandard;
    if (StandardCode::IsIso3746(code)) {
        *pNumber = true;
        return QString();
    }
    // Octave tables mark only the ISO 3744 editions.
    if (m_bOctave && !StandardCode::IsIso3744(code))
        return QString();
    const CVantoraDoc* doc = GetDoc();
    const bool bFailed = doc && doc->m_Calc.m_nK1Status == CCalc::STATUS_FAILED;
    return Settings().m_bBgnCorrection && bFailed ? QStringLiteral("*") : QString();
}

void CBgnCorrGrid::ClearTable()
{
    // Starts below the two heading rows. The limit gives rows 2 to 38 for the 44-row table and 2
    // to 17 for the 23-row octave table, so a change to the row constants moves it too.
    for (long row = 2; row <= m_nRows - 6; ++row) {
        for (int col = 2; col <= 6; ++col) {
            QuickSetText(col, row, QString());
            // Octave tables also have the value columns 2 to 5 reset to a plain left line; the
            // remark column keeps its border.
            if (m_bOctave && col <= 5)
                QuickSetBorder(col, row, UG_BDR_LTHIN);
        }
    }
}

