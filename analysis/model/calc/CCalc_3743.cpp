// ISO 3743-1 (engineering method in a hard-walled test room, comparison with a reference
// sound source). The current edition takes K1 from the two "Average" heads, the 1994
// edition per measurement pair (CCalc_K1Pairs.cpp); both share the sound-power step.
// The method has no environmental correction and gives no verdict.
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/calc/CalcRules.h"

using namespace CalcRules;

namespace {

constexpr const K1Constants& kK1Iso3743 = kK1Iso3744; // dL 6 dB / 1.3 dB, 15 dB

// K1 of one source from the heads of nList and of the background list.
void k1FromAverages(const CVantoraDoc& doc, int nList, QSpectrum& k1)
{
    const ProjectBands p = BandsOf(doc);
    k1 = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    FillK1(k1, HeadSpectrum(doc, nList), HeadSpectrum(doc, CVantoraDoc::LIST_BACKGROUND),
           p.first, p.last, kK1Iso3743);
}

double k1At(const QSpectrum& k1, int b, bool bOn)
{
    return bOn && k1.HasValue(b) ? k1.GetSpecLine(b) : 0.0;
}

} // namespace

int CCalc::CalcK1_3743_1()
{
    m_aK1.clear(); // no pairs in this edition
    if (!m_pDoc)
        return -1;
    k1FromAverages(*m_pDoc, CVantoraDoc::LIST_SURFACE, m_K1);
    return 0;
}

int CCalc::CalcK1Rss_3743_1()
{
    m_aK1Rss.clear();
    if (!m_pDoc)
        return -1;
    k1FromAverages(*m_pDoc, CVantoraDoc::LIST_RSS, m_K1Rss);
    return 0;
}

// ISO 3743-1, comparison method: LW = LW,r + (Lp - K1) - (Lp,r - K1,r).
int CCalc::CalcLW_3743_1()
{
    // Nothing of an earlier calculation that this method does not produce survives:
    // no verdict, no range, no per-position directivity.
    ResetStatus();
    m_dRangeA = NO_VALUE;
    m_aDI.clear();
    m_aDIA.clear();
    m_aQ.clear();
    if (!m_pDoc)
        return -1;
    const CVantoraDoc& doc = *m_pDoc;
    const ProjectBands p = BandsOf(doc);
    m_LW = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    m_Range = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);

    const bool bBgn = BgnCorrectionOn();
    const QSpectrum src = HeadSpectrum(doc, CVantoraDoc::LIST_SURFACE);
    const QSpectrum rss = HeadSpectrum(doc, CVantoraDoc::LIST_RSS);
    // A calibration on another band scale has no value in any band of this one.
    const QSpectrum lwRss = InBandRange(m_LWRss, p.filter, p.first, p.last);
    for (int b = p.first; b <= p.last; ++b) {
        const double dLp = src.GetSpecLine(b);
        const double dLr = rss.GetSpecLine(b);
        const double dLWr = lwRss.GetSpecLine(b);
        if (!HasValue(dLp) || !HasValue(dLr) || !HasValue(dLWr)) {
            m_LW.InsertData(b, NO_VALUE);
            continue;
        }
        m_LW.InsertData(b, (dLp - k1At(m_K1, b, bBgn)) - (dLr - k1At(m_K1Rss, b, bBgn)) + dLWr);
    }
    m_LW.Round(1);

    const double dLWA = m_LW.GetASum(p.first, p.count);
    m_dLWA = HasValue(dLWA) && dLWA > 0.01 ? RoundTotalA(dLWA, doc.m_ReportInfo.m_nStandard)
                                           : NO_VALUE;
    return 0;
}
