// Values of the K2 tables and the band range they show.
#include "analysis/tables/corrections/CK2CorrGrid.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CValueCells.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

namespace {

// Only the head entry of the list counts. A missing or empty list yields a fresh spectrum of the
// wanted type on the document's filter, so callers need no separate case.
QSpectrum HeadSpectrum(const CVantoraDoc& doc, int nListId, int nType)
{
    const CPowerDataList* list = doc.GetList(nListId);
    if (!list || list->IsEmpty())
        return QSpectrum(nType, doc.GetFilter());
    return list->GetHead().m_Spectrum;
}

} // namespace

void CK2CorrGrid::FillTable()
{
    const int sum = SumRow();
    // Clearing first means that a grid without a document, or column 3 in the reverberation
    // layout, shows no values of an earlier build.
    for (long row = 2; row <= sum; ++row)
        for (int col = 2; col <= 4; ++col)
            CValueCells::SetEmpty(*this, col, row);
    // The remark is reset too, since it is written again only when K2 failed.
    QuickSetText(5, sum, QString());
    QuickSetCellType(5, sum, 0);
    const CVantoraDoc* doc = GetDoc();
    if (!doc)
        return;
    const CCalc& calc = doc->m_Calc;
    const int first = m_ReportInfo.m_nLowerFreq;
    // Both limits are included: bands 6 to 13 give a count of 8.
    const int count = m_ReportInfo.m_nUpperFreq - m_ReportInfo.m_nLowerFreq + 1;

    if (ShowsReverb()) {
        const QSpectrum reverb = HeadSpectrum(*doc, CVantoraDoc::LIST_REVERB, QSpectrum::TYPE_REVERB);
        for (int band = FirstBand(); band <= LastBand(); ++band)
            CValueCells::SetValue(*this, 2, BandRow(band), reverb.GetSpecLine(band), 2);
        // The A-Net row shows the time at 1 kHz, five octaves above the 31.5 Hz band: 5 + 5 = 10
        // for octaves, 15 + 15 = 30 for 1/3 octaves.
        CValueCells::SetValue(*this, 2, sum, reverb.GetSpecLine(m_bOctave ? 10 : 30), 2);
    } else {
        const QSpectrum rss = HeadSpectrum(*doc, CVantoraDoc::LIST_RSS, QSpectrum::TYPE_LEVEL);
        for (int band = FirstBand(); band <= LastBand(); ++band) {
            CValueCells::SetValue(*this, 2, BandRow(band), rss.GetSpecLine(band), 1);
            CValueCells::SetValue(*this, 3, BandRow(band), calc.m_LWRss.GetSpecLine(band), 1);
        }
        // The A sums cover only the project's band range, although the loop above fills every row
        // of the table.
        CValueCells::SetValue(*this, 2, sum, rss.GetASum(first, count), 1);
        CValueCells::SetValue(*this, 3, sum, calc.m_LWRss.GetASum(first, count), 1);
    }
    for (int band = FirstBand(); band <= LastBand(); ++band)
        CValueCells::SetValue(*this, 4, BandRow(band), calc.m_K2.GetSpecLine(band), 1);
    // The single K2 is taken from the calculation, not derived from the band values above.
    CValueCells::SetValue(*this, 4, sum, calc.m_dK2, 1);
    if (calc.m_nK2Status == CCalc::STATUS_FAILED) {
        QuickSetText(5, sum, QStringLiteral("K<:F,Arial,12,400><:S,-1>2<:F,Arial,15,400>")
                                 + LoadString(CCorrTableStrings::IDS_TOO_HIGH));
        QuickSetCellType(5, sum, m_nMultiFontIdx);
    }
}

