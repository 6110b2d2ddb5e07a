// ISO 3747 (comparison method in situ with a reference sound source), editions 2000 and
// 2010: sound power from the pairs of source and reference-source measurement, and the
// grade of accuracy with its measurement uncertainty from the criterion delta Lf.
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/calc/PairedK1.h"
#include "platform/meastool/QPowerData.h"

using namespace CalcRules;

namespace {

constexpr int kGradeEngineering = 2;
constexpr int kGradeSurvey = 3;
constexpr double kUncertaintyEngineering = 1.5; // dB
constexpr double kUncertaintySurvey = 4.0;      // dB

QSpectrum emptyOn(int filter) { return QSpectrum(QSpectrum::TYPE_LEVEL, filter); }

void setGrade(CReportInfo& ri, int nGrade)
{
    ri.m_nGrade = nGrade;
    ri.m_dUncertainty = nGrade == kGradeEngineering ? kUncertaintyEngineering : kUncertaintySurvey;
}

// Engineering grade only when delta Lf reaches 7 dB (an unset delta Lf does not).
void gradeFromDeltaLf(CReportInfo& ri)
{
    setGrade(ri, ri.m_dDeltaLf >= 6.99999 ? kGradeEngineering : kGradeSurvey);
}

// Level of one measurement on the band range: spectrum plus its correction, minus its
// K1 while the background-noise correction is on.
QSpectrum pairLevel(const QPowerData& m, const QList<QSpectrum>& aK1, qsizetype i, bool bBgn,
                    const ProjectBands& p)
{
    QSpectrum y = InBandRange(PairedK1::CorrectedLevel(m), p.filter, p.first, p.last);
    y.SetStatus(m.m_Spectrum.GetStatus());
    if (bBgn && i < aK1.size())
        y = y.SubCorrection(aK1[i]);
    return y;
}

// Calls f(S, R) for every pair of source and reference-source measurement; false when
// the lists do not pair (with the correction on, the background list must pair too).
template <typename F>
bool forEachPair(const CCalc& calc, bool bBgn, const ProjectBands& p, F f)
{
    const CVantoraDoc& doc = *calc.m_pDoc;
    const auto pairs = PairedK1::Pairs(doc, CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_RSS);
    if (!pairs)
        return false;
    if (bBgn && !PairedK1::ListsPair(doc, CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_BACKGROUND))
        return false;
    for (const PairedK1::MeasPair& pair : *pairs)
        f(pairLevel(*pair.pFirst, calc.m_aK1, pair.k, bBgn, p),
          pairLevel(*pair.pSecond, calc.m_aK1Rss, pair.k, bBgn, p));
    return true;
}

// Band-wise LWr + D on the band range, without band status; missing on either side
// gives no value.
QSpectrum addToCalibrated(const QSpectrum& lwRss, const QSpectrum& d, const ProjectBands& p)
{
    QSpectrum lw = emptyOn(p.filter);
    for (int b = p.first; b <= p.last; ++b)
        lw.InsertData(b, lwRss.HasValue(b) && d.HasValue(b)
                             ? lwRss.GetSpecLine(b) + d.GetSpecLine(b) : NO_VALUE);
    return lw;
}

double totalA(const QSpectrum& lw, const ProjectBands& p, StandardCode::Code nStandard)
{
    const double t = lw.GetASum(p.first, p.count);
    return HasValue(t) && t > 0.01 ? RoundTotalA(t, nStandard) : NO_VALUE;
}

} // namespace

int CCalc::CalcLW_3747_2000()
{
    const int filter = m_pDoc ? m_pDoc->GetFilter() : QSpectrum::FILTER_THIRD;
    m_LW = emptyOn(filter);
    m_dLWA = NO_VALUE;
    if (!m_pDoc)
        return -1;
    CReportInfo& ri = m_pDoc->m_ReportInfo;
    // The calculation sets the grade of accuracy and the uncertainty in the report
    // information, also when the lists do not pair; the test report prints them.
    gradeFromDeltaLf(ri);

    const bool bBgn = BgnCorrectionOn();
    const ProjectBands p = BandsOf(*m_pDoc);
    // Mean of the per-pair level differences Lp - Lr.
    QSpectrum mean = emptyOn(p.filter);
    if (!forEachPair(*this, bBgn, p, [&](const QSpectrum& s, const QSpectrum& r) {
            mean += s || r;
        }))
        return -1;
    mean.Round(1);
    m_LW = addToCalibrated(m_LWRss, mean, p);
    m_LW.Round(1);
    // The total is summed from the 0.1 dB bands; both are reported in whole decibels.
    m_dLWA = totalA(m_LW, p, StandardCode::Iso3747_2000);
    m_LW.Round(0);

    // A band whose K1 reached its limit leaves the survey grade only.
    if (bBgn && HasValue(m_dLWA) && m_dLWA > 0.01)
        for (int b = p.first; b <= p.last; ++b)
            if (m_K1.GetMeasStatus(b) == kK1AtLimit || m_K1Rss.GetMeasStatus(b) == kK1AtLimit)
                setGrade(ri, kGradeSurvey);
    return 0;
}

int CCalc::CalcLW_3747_2010()
{
    const int filter = m_pDoc ? m_pDoc->GetFilter() : QSpectrum::FILTER_THIRD;
    m_LW = emptyOn(filter);
    m_dLWA = NO_VALUE;
    if (!m_pDoc)
        return -1;
    // The calculation sets the grade of accuracy and the uncertainty in the report
    // information, also when the lists do not pair; the test report prints them.
    gradeFromDeltaLf(m_pDoc->m_ReportInfo);

    const bool bBgn = BgnCorrectionOn();
    const ProjectBands p = BandsOf(*m_pDoc);
    // Difference of the two means.
    QSpectrum sMean = emptyOn(p.filter);
    QSpectrum rMean = emptyOn(p.filter);
    if (!forEachPair(*this, bBgn, p, [&](const QSpectrum& s, const QSpectrum& r) {
            sMean += s;
            rMean += r;
        }))
        return -1;
    sMean.Round(1);
    rMean.Round(1);
    m_LW = addToCalibrated(m_LWRss, sMean || rMean, p);
    m_LW.Round(1);
    m_dLWA = totalA(m_LW, p, StandardCode::Iso3747_2010);
    return 0;
}
