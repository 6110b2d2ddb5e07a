// ISO 3744 (engineering method over an enveloping surface): background noise K1,
// environmental correction K2, apparent directivity, sound power and the microphone
// positions; and the level range over the positions that ISO 3746 and ISO 3745 share.
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/calc/CalcRules.h"

using namespace CalcRules;

int CCalc::CalcK1_3744()
{
    if (!m_pDoc)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    m_K1 = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    m_dK1A = NO_VALUE;
    m_nK1Status = STATUS_NONE;

    const QSpectrum src = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE);
    const QSpectrum bgn = HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_BACKGROUND);
    FillK1(m_K1, src, bgn, p.first, p.last, kK1Iso3744);

    const double dLf = src.GetASum(p.first, p.count);
    const double dLb = bgn.GetASum(p.first, p.count);
    if (m_pDoc->m_ReportInfo.m_nStandard == StandardCode::Iso3744_1994) {
        // ISO 3744:1994: the A-weighted levels must lie 6 dB apart.
        if (HasValue(dLf) && HasValue(dLb) && dLf - dLb < 5.99999)
            m_nK1Status = STATUS_FAILED;
        return 0;
    }

    // ISO 3744:2010: the bands whose K1 reached its limit may change L(A) by less than 0.5 dB.
    m_nK1Status = LimitedBandsVerdict(src, m_K1, dLb, p);
    return 0;
}

int CCalc::CalcK1Meas_3744()
{
    m_aK1.clear();
    if (!m_pDoc)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    const CPowerDataList* src = m_pDoc->GetList(CVantoraDoc::LIST_SURFACE);
    const CPowerDataList* bgn = m_pDoc->GetList(CVantoraDoc::LIST_BACKGROUND);
    if (!src || !bgn || src->IsEmpty() || bgn->IsEmpty() || src->GetCount() != bgn->GetCount())
        return -1;

    // Pair the k-th source measurement with the k-th background measurement.
    m_aK1.reserve(src->GetCount());
    auto s = src->begin();
    auto b = bgn->begin();
    for (++s, ++b; s != src->end() && b != bgn->end(); ++s, ++b) {
        if (s->m_Spectrum.GetStatus() != QSpectrum::STATUS_INCLUDED)
            continue;
        QSpectrum k1(QSpectrum::TYPE_LEVEL, p.filter);
        FillK1(k1, s->m_Spectrum.AddCorrection(s->m_CorrSpectrum), b->m_Spectrum, p.first,
               p.last, kK1Iso3744);
        m_aK1.append(std::move(k1));
    }
    return 0;
}

int CCalc::CalcK2_3744()
{
    if (!m_pDoc)
        return -1;
    // ISO 3744:1994 marks bands above 2 dB and accepts a K2 up to 2 dB, ISO 3744:2010 4 dB.
    const bool b1994 = m_pDoc->m_ReportInfo.m_nStandard == StandardCode::Iso3744_1994;
    return SurfaceK2(*this, b1994 ? 2.0 : 4.0, b1994);
}

int CCalc::CalcRange()
{
    if (!m_pDoc)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    m_Range = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    m_dRangeA = NO_VALUE;
    m_nPosStatus = STATUS_NONE;
    if (!ListHead(*m_pDoc, CVantoraDoc::LIST_SURFACE))
        return -1;

    // The first pass over the levels in a run learnt their extremes.
    if (!m_bInRun || !m_bRunLevelsA)
        VisitLevels([](qsizetype, const QSpectrum&, double) {});
    m_Range = m_runExtremes.max || m_runExtremes.min;
    if (m_runExtremes.bHaveA)
        m_dRangeA = m_runExtremes.dMaxA - m_runExtremes.dMinA;
    return 0;
}

int CCalc::CalcDI_3744()
{
    if (!m_pDoc)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    m_DIMax = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    m_VI = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    m_aDI.clear();
    m_aDIA.clear();
    m_dDIMaxA = NO_VALUE;
    m_dVIA = NO_VALUE;
    m_nDIStatus = STATUS_NONE;

    const bool bBgn = BgnCorrectionOn();
    if (bBgn) {
        if (CalcK1Meas_3744() != 0)
            return -1;
    } else {
        m_aK1.clear(); // no per-position K1 of an earlier run survives
    }
    if (!ListHead(*m_pDoc, CVantoraDoc::LIST_SURFACE))
        return -1;

    // The surface average P; P' = P - K1 while the correction is on.
    const QSpectrum avg = InBandRange(HeadSpectrum(*m_pDoc, CVantoraDoc::LIST_SURFACE),
                                      p.filter, p.first, p.last);
    const double dLP = avg.GetASum(p.first, p.count);
    const QSpectrum avgCorr = bBgn ? avg.SubCorrection(m_K1) : avg;

    QSpectrum mean(QSpectrum::TYPE_LEVEL, p.filter); // position mean M
    mean.SetStatus(QSpectrum::STATUS_EXCLUDED);
    QSpectrum::Accumulation meanSum(mean);
    bool bHaveDIMaxA = false;
    // Y'(m) of position m, made anew for each pass over the positions in one block: a
    // list of them would copy every measurement's spectrum.
    QSpectrum yc;
    auto withK1 = [&](qsizetype m) { return bBgn && m < m_aK1.size(); };
    auto correctedOf = [&](qsizetype m, const QSpectrum& y) -> const QSpectrum& {
        if (!withK1(m))
            return y;
        return yc.AssignOwn(y).SubCorrectionTo(m_aK1[m]);
    };
    // At most every measurement after the head: known without a walk through the list.
    const qsizetype nPositions = m_pDoc->m_lstSurface.GetCount() - 1;
    m_aDI.reserve(nPositions);
    m_aDIA.reserve(nPositions);
    VisitLevels([&](qsizetype m, const QSpectrum& y, double dLA) {
        const QSpectrum& corrected = correctedOf(m, y);
        QSpectrum di = corrected || avgCorr;
        di.SetTitle(y.GetTitle());
        if (m == 0)
            m_DIMax = di;
        else
            m_DIMax.MaxAbsWith(di);
        m_aDI.append(std::move(di));

        // DI* of the A-weighted levels, without K1.
        const double d = HasValue(dLA) && HasValue(dLP) ? dLA - dLP : NO_VALUE;
        m_aDIA.append(d);
        if (HasValue(d)) {
            if (std::abs(d) > 5.00001)
                m_nDIStatus = STATUS_FAILED;
            // The largest magnitude; the earliest position wins a tie.
            if (!bHaveDIMaxA || std::abs(d) > std::abs(m_dDIMaxA) + 0.00001)
                m_dDIMaxA = d;
            bHaveDIMaxA = true;
        }
        meanSum.AddArithmetic(corrected);
    });
    meanSum.Finish();
    mean.SetStatus(QSpectrum::STATUS_INCLUDED);
    mean.Round(1);

    // VI*: the sample standard deviation of the position levels about M, per band, and
    // of the A-weighted levels about A(M), over the positions with a value.
    const double dLM = mean.GetASum(p.first, p.count);
    double sum = 0.0;
    int n = 0;
    // Per band the sum of the squares and their count, in m_VI once the pass is done.
    std::array<double, BandTable::MaxBands> meanAt{};
    std::array<bool, BandTable::MaxBands> meanHas{};
    std::array<double, BandTable::MaxBands> squares{};
    std::array<int, BandTable::MaxBands> squared{};
    const int first = std::max(p.first, 0);
    const int last = std::min(p.last, BandTable::MaxBands - 1);
    for (int b = first; b <= last; ++b) {
        meanHas[b] = mean.HasValue(b);
        meanAt[b] = mean.GetSpecLine(b);
    }
    VisitLevels([&](qsizetype m, const QSpectrum& y, double dLA) {
        const QSpectrum& corrected = correctedOf(m, y);
        for (int b = first; b <= last; ++b) {
            if (!meanHas[b] || !corrected.HasValue(b))
                continue;
            const double e = corrected.GetSpecLine(b) - meanAt[b];
            squares[b] = squared[b] == 0 ? e * e : squares[b] + e * e;
            ++squared[b];
        }
        const double dLAc = withK1(m) ? corrected.GetASum(p.first, p.count) : dLA;
        if (!HasValue(dLAc))
            return;
        sum += (dLAc - dLM) * (dLAc - dLM);
        ++n;
    });
    for (int b = first; b <= last; ++b)
        if (squared[b] > 0)
            m_VI.InsertSpecLine(b, squares[b], squared[b], QSpectrum::MS_MEASURED);
    for (int b = p.first; b <= p.last; ++b) {
        const int nBand = m_VI.GetAvrCnt(b);
        const double dSum = m_VI.GetSpecLine(b);
        m_VI.InsertData(b, nBand > 1 && dSum >= -0.00001 ? std::sqrt(std::max(dSum, 0.0) / (nBand - 1))
                                                          : NO_VALUE);
    }
    if (HasValue(dLM) && n > 1)
        m_dVIA = std::sqrt(sum / (n - 1));
    return 0;
}

int CCalc::CalcLW_3744()
{
    const int nResult = SurfaceLW(*this);
    if (nResult != 0)
        return nResult;
    const ProjectBands p = BandsOf(*m_pDoc);
    const double dLWA = m_LW.GetASum(p.first, p.count);
    m_dLWA = HasValue(dLWA) && dLWA > 0.01 ? RoundTotalA(dLWA, m_pDoc->m_ReportInfo.m_nStandard)
                                            : NO_VALUE;
    CheckPositions_3744();
    return 0;
}

int CCalc::CheckPositions_3744()
{
    m_nPosStatus = STATUS_NONE;
    if (!m_pDoc)
        return -1;
    const QPowerData* head = ListHead(*m_pDoc, CVantoraDoc::LIST_SURFACE);
    if (!head)
        return -1;
    const ProjectBands p = BandsOf(*m_pDoc);
    const int n = IncludedCount();
    const PositionCriteria c =
        PositionCriteriaFor(m_pDoc->m_ReportInfo.m_nStandard, m_pDoc->m_ReportInfo.m_nShape, n);
    if (n != 0 && (n < c.nMinimum || RangeTooLarge(c, m_dRangeA)))
        m_nPosStatus = STATUS_FAILED;

    if (m_pDoc->m_ReportInfo.m_nStandard == StandardCode::Iso3744_1994) {
        // ISO 3744:1994 marks every band that fails a criterion.
        for (int b = p.first; b <= p.last; ++b)
            if (head->m_Spectrum.GetAvrCnt(b) < c.nMinimum
                || RangeTooLarge(c, m_Range.GetSpecLine(b)))
                m_LW.SetMeasStatus(b, QSpectrum::MS_OVERLOAD);
    }
    return 0;
}
