// ISO 3746 (survey method over an enveloping surface): background noise K1 per band and
// of the A-weighted levels, environmental correction K2, sound power from the
// A-weighted levels, and the microphone positions.
#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/calc/CalcRules.h"

using namespace CalcRules;

int CCalc::CalcK1_3746()
{
    if (!m_pDoc)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    m_K1 = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    m_dK1A = NO_VALUE;
    m_nK1Status = STATUS_NONE;

    const QSpectrum src = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE);
    const QSpectrum bgn = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_BACKGROUND);
    FillK1(m_K1, src, bgn, p.first, p.last, kK1Iso3746);

    // The same rule on the A-weighted levels gives the K1 that the total uses.
    const K1Result a = K1(src.GetASum(p.first, p.count), bgn.GetASum(p.first, p.count),
                          kK1Iso3746);
    m_dK1A = a.dK1;
    if (a.nStatus == kK1AtLimit)
        m_nK1Status = STATUS_FAILED;
    else if (a.nStatus == kK1Corrected)
        m_nK1Status = STATUS_CORRECTED;
    return 0;
}

int CCalc::CalcK2_3746()
{
    // Bands are never marked; the single K2 may reach 7 dB.
    return SurfaceK2(*this, 7.0, false);
}

int CCalc::CalcLW_3746()
{
    const int nResult = SurfaceLW(*this);
    if (nResult != 0)
        return nResult;

    // The total comes from the A-weighted levels: LWA = LpA - K1A - K2 + 10 lg S.
    const ProjectBands p = BandsOf(*m_pDoc);
    const bool bBgn = BgnCorrectionOn();
    const double dLpA = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE).GetASum(p.first, p.count);
    const double dK1A = bBgn ? m_dK1A : 0.0;
    if (HasValue(dLpA) && HasValue(m_dK2) && (!bBgn || HasValue(dK1A))) {
        const double dLWA = RoundValue(dLpA, 1) - dK1A - m_dK2
                            + 10.0 * std::log10(m_pDoc->m_ReportInfo.m_dAreaS);
        m_dLWA = RoundTotalA(dLWA, m_pDoc->m_ReportInfo.m_nStandard);
    } else {
        m_dLWA = NO_VALUE;
    }
    CheckPositions_3746();
    return 0;
}

int CCalc::CheckPositions_3746()
{
    m_nPosStatus = STATUS_NONE;
    if (!m_pDoc)
        return -1;
    if (!ListHead(*m_pDoc, CVantoraDoc::LIST_SURFACE))
        return -1;
    const CReportInfo& ri = m_pDoc->m_ReportInfo;
    const int n = IncludedCount();
    const PositionCriteria c = PositionCriteriaFor(ri.m_nStandard, ri.m_nShape, n);
    if (n != 0 && (n < c.nMinimum || RangeTooLarge(c, m_dRangeA)))
        m_nPosStatus = STATUS_FAILED;
    return 0;
}
