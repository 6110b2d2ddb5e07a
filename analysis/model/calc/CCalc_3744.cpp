// ISO 3744 (engineering method over an enveloping surface): background noise K1,
// environmental correction K2, apparent directivity, sound power and the microphone
// positions; and the level range over the positions that ISO 3746 and ISO 3745 share.
#include <algorithm>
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

    QSpectrum max(QSpectrum::TYPE_LEVEL, p.filter);
    QSpectrum min(QSpectrum::TYPE_LEVEL, p.filter);
    bool bFirst = true;
    bool bHaveA = false;
    double dMaxA = NO_VALUE;
    double dMinA = NO_VALUE;
    const QList<QSpectrum>& levels = Levels();
    const QList<double>& levelsA = LevelsA();
    for (qsizetype m = 0; m < levels.size(); ++m) {
        const QSpectrum& y = levels[m];
        if (bFirst) {
            max = min = y;
            bFirst = false;
        } else {
            max.MaxWith(y);
            min.MinWith(y);
        }
        const double dLA = levelsA[m];
        if (!HasValue(dLA))
            continue;
        if (!bHaveA) {
            dMaxA = dMinA = dLA;
            bHaveA = true;
        } else {
            if (dLA > dMaxA + 0.00001)
                dMaxA = dLA;
            if (dLA < dMinA - 0.00001)
                dMinA = dLA;
        }
    }
    m_Range = max || min;
    if (bHaveA)
        m_dRangeA = dMaxA - dMinA;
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
    const QList<QSpectrum>& levels = Levels();
    const QList<double>& levelsA = LevelsA();
    QList<QSpectrum> corrected; // Y'(m)
    corrected.reserve(levels.size());
    m_aDI.reserve(levels.size());
    m_aDIA.reserve(levels.size());
    for (qsizetype m = 0; m < levels.size(); ++m) {
        const QSpectrum& y = levels[m];
        if (bBgn && m < m_aK1.size())
            corrected.append(y.SubCorrection(m_aK1[m]));
        else
            corrected.append(y);
        const QSpectrum& yc = corrected.back();

        QSpectrum di = yc || avgCorr;
        di.SetTitle(y.GetTitle());
        if (m == 0)
            m_DIMax = di;
        else
            m_DIMax.MaxAbsWith(di);
        m_aDI.append(std::move(di));

        // DI* of the A-weighted levels, without K1.
        const double dLA = levelsA[m];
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
        meanSum.AddArithmetic(yc);
    }
    meanSum.Finish();
    mean.SetStatus(QSpectrum::STATUS_INCLUDED);
    mean.Round(1);

    // VI*: the sample standard deviation of the position levels about M, per band.
    for (const QSpectrum& yc : corrected) {
        for (int b = p.first; b <= p.last; ++b) {
            if (!yc.HasValue(b) || !mean.HasValue(b))
                continue;
            const double e = yc.GetSpecLine(b) - mean.GetSpecLine(b);
            if (!m_VI.HasValue(b))
                m_VI.InsertSpecLine(b, e * e, 1, QSpectrum::MS_MEASURED);
            else
                m_VI.InsertSpecLine(b, m_VI.GetSpecLine(b) + e * e, m_VI.GetAvrCnt(b) + 1,
                                    QSpectrum::MS_MEASURED);
        }
    }
    for (int b = p.first; b <= p.last; ++b) {
        const int n = m_VI.GetAvrCnt(b);
        const double sum = m_VI.GetSpecLine(b);
        m_VI.InsertData(b, n > 1 && sum >= -0.00001 ? std::sqrt(std::max(sum, 0.0) / (n - 1))
                                                     : NO_VALUE);
    }

    // VI* of the A-weighted levels: the same about A(M), over the positions with a value.
    const double dLM = mean.GetASum(p.first, p.count);
    double sum = 0.0;
    int n = 0;
    for (const QSpectrum& yc : corrected) {
        const double dLA = yc.GetASum(p.first, p.count);
        if (!HasValue(dLA))
            continue;
        sum += (dLA - dLM) * (dLA - dLM);
        ++n;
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
    const int n = IncludedCount(*m_pDoc);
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
