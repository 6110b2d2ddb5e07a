// ISO 3745 (precision method in anechoic and hemi-anechoic rooms): K1 from every pair
// of source and background measurement, directivity index and factor per position,
// sound power with the meteorological corrections C1 and C2, and the positions check.
#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/calc/ClimateCorrections.h"
#include "analysis/model/calc/PairedK1.h"
#include "platform/meastool/QPowerData.h"

using namespace CalcRules;

namespace {

// ISO 3745: no correction above 20 dB, the limit of 0.5 dB below 10 dB.
constexpr K1Constants kK1Iso3745{9.99999, 0.5, 20.00001, false};
K1Constants ruleIso3745(int, BandScale::Code) { return kK1Iso3745; }
constexpr PairedK1::Variant kK1PairsIso3745{CVantoraDoc::LIST_SURFACE, true, false, &ruleIso3745};

QSpectrum emptyOnCalc3745(int filter) { return QSpectrum(QSpectrum::TYPE_LEVEL, filter); }

} // namespace

int CCalc::CalcK1_3745()
{
    m_dK1A = NO_VALUE;
    m_nK1Status = STATUS_NONE;
    if (!m_pDoc) {
        m_K1 = emptyOnCalc3745(QSpectrum::FILTER_THIRD);
        m_aK1.clear();
        return -1;
    }
    // K1 of every pair with an included source (m_aK1[m] belongs to included source m)
    // and the project's K1 from the mean of the corrected measurements.
    if (PairedK1::Compute(*m_pDoc, kK1PairsIso3745, m_K1, m_aK1) != 0)
        return -1;

    // Verdict as for ISO 3744:2010.
    const ProjectBands p = BandsOf(*m_pDoc);
    const double dLb = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_BACKGROUND).GetASum(p.first, p.count);
    m_nK1Status = LimitedBandsVerdict(HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE), m_K1, dLb, p);
    return 0;
}

int CCalc::CalcDI_3745()
{
    m_aDI.clear();
    m_aQ.clear();
    // With the correction off a project of this standard has no directivity results.
    if (!m_pDoc || !BgnCorrectionOn())
        return -1;
    if (!ListHead(*m_pDoc, CVantoraDoc::LIST_SURFACE))
        return -1;
    const qsizetype nPositions = IncludedCount();
    if (nPositions != m_aK1.size())
        return -1;

    const ProjectBands p = BandsOf(*m_pDoc);
    const QSpectrum avgCorr = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE).SubCorrection(m_K1);
    m_aDI.reserve(nPositions);
    m_aQ.reserve(nPositions);
    VisitLevels([&](qsizetype m, const QSpectrum& y, double) {
        // DI = (Y(m) - K1(m)) - (P - K1); Q = 10^(DI/10).
        QSpectrum di = y.SubCorrection(m_aK1[m]) || avgCorr;
        di.SetTitle(y.GetTitle());
        QSpectrum q = emptyOnCalc3745(p.filter);
        q.SetTitle(y.GetTitle());
        for (int b = p.first; b <= p.last; ++b)
            if (di.HasValue(b))
                q.InsertSpecLine(b, RoundValue(std::pow(10.0, 0.1 * di.GetSpecLine(b)), 1), 1,
                                 QSpectrum::MS_MEASURED);
        m_aDI.append(std::move(di));
        m_aQ.append(std::move(q));
    });
    return 0;
}

int CCalc::CalcLW_3745()
{
    const int filter = m_pDoc ? m_pDoc->GetFilter() : QSpectrum::FILTER_THIRD;
    m_LW = emptyOnCalc3745(filter);
    m_Range = emptyOnCalc3745(filter);
    m_dRangeA = NO_VALUE;
    m_dLWA = NO_VALUE;
    m_nPosStatus = STATUS_NONE;
    if (!m_pDoc)
        return -1;
    const CReportInfo& ri = m_pDoc->m_ReportInfo;
    const double S = ri.m_dAreaS;
    const double ps = ri.m_dBaroPressure;
    const double theta = ri.m_dTemperature;
    // Negated tests, so that NaN fails as well.
    if (!(S >= 0.001) || !(ps >= 0.001) || !(theta >= 14.99999) || !(theta <= 30.00001))
        return 2;

    CalcRange();
    const double dC = ClimateCorrections::C1Iso3745(theta, ps)
        + ClimateCorrections::C2Iso3745(theta, ps) + 10.0 * std::log10(S);
    const bool bBgn = BgnCorrectionOn();
    const ProjectBands p = BandsOf(*m_pDoc);
    const QSpectrum avg = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE);
    for (int b = p.first; b <= p.last; ++b) {
        const double dLp = avg.GetSpecLine(b);
        const double dK1 = bBgn && m_K1.HasValue(b) ? m_K1.GetSpecLine(b) : 0.0;
        m_LW.InsertData(b, HasValue(dLp) ? dLp - dK1 + dC : NO_VALUE);
    }
    m_LW.Round(1);
    const double dLWA = m_LW.GetASum(p.first, p.count);
    m_dLWA = HasValue(dLWA) && dLWA > 0.01 ? RoundTotalA(dLWA, StandardCode::Iso3745) : NO_VALUE;
    CheckPositions_3745();
    return 0;
}

int CCalc::CheckPositions_3745()
{
    m_nPosStatus = STATUS_NONE;
    if (!m_pDoc)
        return -1;
    const QPowerData* head = ListHead(*m_pDoc, CVantoraDoc::LIST_SURFACE);
    const int n = IncludedCount();
    if (!head)
        return 0;
    // The level range over the positions may be at most N/2 dB (N included positions).
    // With none included every band has an average count of 0 and is marked.
    const double dLimit = 0.5 * n;
    const ProjectBands p = BandsOf(*m_pDoc);
    for (int b = p.first; b <= p.last; ++b) {
        const double dRange = m_Range.GetSpecLine(b);
        if (head->m_Spectrum.GetAvrCnt(b) < 2 || (HasValue(dRange) && dRange > dLimit + 0.00001)) {
            m_LW.SetMeasStatus(b, QSpectrum::MS_OVERLOAD);
            m_nPosStatus = STATUS_FAILED;
        }
    }
    return 0;
}
