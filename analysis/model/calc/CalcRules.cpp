/*
 * Computes the corrections, sound power levels, roundings and position limits that the standards
 * share, and reads their inputs from the project. The lower-level rules work on plain numbers and
 * spectra and hand a missing input on as NO_VALUE, so a gap in one band does not stop the others.
 * SurfaceK2 and SurfaceLW apply these rules to a project and store the results in CCalc. SurfaceLW
 * reads m_K1 and m_K2, so the K1 and K2 steps have to run before it.
 */
#include "analysis/model/calc/CalcRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QPowerData.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

namespace CalcRules {

K1Result K1(double dLp, double dLb, const K1Constants& c)
{
    if (!HasValue(dLp) || !HasValue(dLb))
        return {NO_VALUE, 0};
    const double dL = dLp - dLb;
    // The lower bound sits just under the nominal 3 or 6 dB, so a difference that floating point
    // leaves slightly short still gets the formula. This test also keeps small, zero and negative
    // dL away from the logarithm below, whose argument would reach zero at dL = 0.
    if (dL < c.dLower)
        return {RoundValue(c.dLimit, 1), kK1AtLimit};
    if (dL > c.dUpper || (c.bUpperInclusive && dL >= c.dUpper))
        return {0.0, 0};
    return {RoundValue(-10.0 * std::log10(1.0 - std::pow(10.0, -0.1 * dL)), 1), kK1Corrected};
}

void FillK1(QSpectrum& k1, const QSpectrum& lp, const QSpectrum& lb, int first, int last,
            const K1Constants& c)
{
    // Every band of the range is written.
    k1.HoldBands(first, last);
    for (int b = first; b <= last; ++b) {
        const K1Result r = K1(lp.GetSpecLine(b), lb.GetSpecLine(b), c);
        k1.InsertData(b, r.dK1);
        if (r.nStatus != 0)
            k1.SetMeasStatus(b, r.nStatus);
    }
}

double K2RoomAbsorption(double dVolume, double dAreaS, double dT)
{
    // Negated tests so that NaN counts as missing too.
    if (!(dVolume >= 0.1) || !(dAreaS >= 0.1) || !HasValue(dT) || !(dT > 0.0))
        return NO_VALUE;
    // V = 200, T = 1 and S = 20 give A = 32 and K2 = 10 lg(1 + 80 / 32) = 5.4 dB.
    const double dA = 0.16 * dVolume / dT;
    return RoundValue(10.0 * std::log10(1.0 + 4.0 * dAreaS / dA), 1);
}

double K2ReferenceSource(double dLr, double dLWr, double dAreaS)
{
    if (!(dAreaS >= 0.1) || !HasValue(dLr) || !HasValue(dLWr))
        return NO_VALUE;
    // Without room influence the mean level on the surface would be LWr - 10 lg S, so K2 is what
    // Lr has above that. Lr 80, S = 10 and LWr 88 give 2.0 dB.
    return RoundValue(dLr + 10.0 * std::log10(dAreaS) - dLWr, 1);
}

// Only the inputs of the chosen method are looked at, so callers may pass NO_VALUE for the rest;
// free field gives 0.0 even when all of them are missing.
double K2ByMethod(EnvCorrMethod::Code nEnvCorrType, double dLr, double dLWr, double dT, double dVolume,
                  double dAreaS)
{
    switch (nEnvCorrType) {
    case EnvCorrMethod::FreeField:
        return 0.0;
    case EnvCorrMethod::ReferenceSource:
        return K2ReferenceSource(dLr, dLWr, dAreaS);
    case EnvCorrMethod::RoomAbsorption:
        return K2RoomAbsorption(dVolume, dAreaS, dT);
    default:
        return NO_VALUE;
    }
}

void FillK2(QSpectrum& k2, EnvCorrMethod::Code nEnvCorrType, const QSpectrum& rss, const QSpectrum& lwRss,
            const QSpectrum& reverb, double dVolume, double dAreaS, int first, int last,
            bool bMarkAbove2)
{
    for (int b = first; b <= last; ++b) {
        const double dK2 = K2ByMethod(nEnvCorrType, rss.GetSpecLine(b), lwRss.GetSpecLine(b),
                                      reverb.GetSpecLine(b), dVolume, dAreaS);
        k2.InsertData(b, dK2);
        // K2 is already rounded to 0.1 dB, so 2.0 stays unmarked and 2.1 is the first value
        // marked; the small margin absorbs floating-point error.
        if (bMarkAbove2 && HasValue(dK2) && dK2 > 2.00001)
            k2.SetMeasStatus(b, QSpectrum::MS_OVERLOAD);
    }
}

void FillSurfaceLW(QSpectrum& lw, const QSpectrum& lp, const QSpectrum* pK1,
                   const QSpectrum& k2, double dAreaS, int first, int last)
{
    // The area must be positive here; SurfaceLW turns smaller areas away before it calls this.
    const double d10lgS = 10.0 * std::log10(dAreaS);
    for (int b = first; b <= last; ++b) {
        const double dLp = lp.GetSpecLine(b);
        const double dK2 = k2.GetSpecLine(b);
        const double dK1 = pK1 && pK1->HasValue(b) ? pK1->GetSpecLine(b) : 0.0;
        // Lp 70.0, K1 1.3, K2 0.5 and S = 10 give 70.0 - 1.3 - 0.5 + 10 = 78.2 dB.
        lw.InsertData(b, HasValue(dLp) && HasValue(dK2) ? dLp - dK1 - dK2 + d10lgS : NO_VALUE);
    }
    lw.Round(1);
}

QSpectrum InBandRange(const QSpectrum& s, int nFilter, int first, int last)
{
    QSpectrum out(s.GetType(), nFilter);
    AssignInBandRange(out, s, nFilter, first, last);
    return out;
}

void AssignInBandRange(QSpectrum& out, const QSpectrum& s, int nFilter, int first, int last)
{
    // Any nFilter other than FILTER_THIRD is compared as the octave scale. Band numbers mean
    // different frequencies on the two scales, so bands are taken over only when the scales agree.
    if (s.GetFilter() == (nFilter == QSpectrum::FILTER_THIRD ? QSpectrum::FILTER_THIRD : QSpectrum::FILTER_OCTAVE)) {
        out.AssignBandsBetween(s, first, last);
        return;
    }
    // Replacing out drops the bands of the measurement it held before, which matters when
    // ForEachIncludedLevel reuses one spectrum.
    out = QSpectrum(s.GetType(), nFilter);
    out.SetTitle(s.GetTitle());
}

// The range limit can grow with the number of positions: Box2 with 4 positions allows 4 dB under
// ISO 3744 and 8 dB under ISO 3746. An unlisted standard or shape gets minimum 0 and no range
// limit, so neither test can fail.
PositionCriteria PositionCriteriaFor(StandardCode::Code nStandard, SurfaceShape::Code nShape, int nPositions)
{
    const double n = nPositions;
    if (StandardCode::IsIso3744(nStandard)) {
        switch (nShape) {
        case SurfaceShape::Hemisphere1: return {10, true, 10.0};
        case SurfaceShape::Hemisphere2: return {5, true, 5.0};
        case SurfaceShape::Hemisphere3: return {3, false, 0.0};
        case SurfaceShape::Box1: return {9, true, n};
        case SurfaceShape::Box2: return {6, true, n};
        case SurfaceShape::Box3: return {4, true, n};
        default: return {0, false, 0.0};
        }
    }
    if (StandardCode::IsIso3746(nStandard)) {
        switch (nShape) {
        case SurfaceShape::Hemisphere1: return {4, true, 2.0 * n};
        case SurfaceShape::Hemisphere2:
        case SurfaceShape::Hemisphere3: return {nStandard == StandardCode::Iso3746_1995 ? 4 : 3, true, 2.0 * n};
        case SurfaceShape::Box1: return {5, true, 2.0 * n};
        case SurfaceShape::Box2: return {4, true, 2.0 * n};
        case SurfaceShape::Box3: return {3, true, 2.0 * n};
        default: return {0, false, 0.0};
        }
    }
    return {0, false, 0.0};
}

bool RangeTooLarge(const PositionCriteria& c, double dRange)
{
    return c.bRangeLimit && HasValue(dRange) && dRange > c.dRangeLimit + 0.00001;
}

double RoundTotalA(double dLWA, StandardCode::Code nStandard)
{
    if (!HasValue(dLWA))
        return NO_VALUE;
    switch (nStandard) {
    case StandardCode::Iso3744_1994:
    case StandardCode::Iso3743_1_1994:
        // Doubling, rounding to a whole number and halving rounds to 0.5 dB: 85.3 becomes 170.6,
        // 171 and then 85.5, while 85.2 ends at 85.0.
        return RoundValue(RoundValue(2.0 * dLWA, 0) * 0.5, 1);
    case StandardCode::Iso3746_1995:
    case StandardCode::Iso3747_2000:
        return RoundValue(dLWA, 0);
    default:
        return RoundValue(dLWA, 1);
    }
}

ProjectBands BandsOf(const CVantoraDoc& doc)
{
    const CReportInfo& ri = doc.m_ReportInfo;
    const int filter = doc.GetFilter();
    // Only bands of the scale: a range beyond it would index past the spectra, and at
    // the ends of int its loops would never end and its count overflow.
    const int first = std::max(ri.m_nLowerFreq, 0);
    const int last = std::min(ri.m_nUpperFreq, BandTable::NumOfBands(filter) - 1);
    // Both ends belong to the range, so 10 to 12 counts 3 bands. A reversed range counts 0, and
    // loops from first to last then do nothing.
    return {first, last, last < first ? 0 : last - first + 1, filter};
}

const QPowerData* ListHead(const CVantoraDoc& doc, int nListId)
{
    const CPowerDataList* list = doc.GetList(nListId);
    return list && !list->IsEmpty() ? &list->GetHead() : nullptr;
}

// Returning an empty spectrum spares callers a null test. The bands are not cut to the project's
// range here, so callers pass first and last or first and count themselves.
QSpectrum HeadSpectrum(const CVantoraDoc& doc, int nListId)
{
    const QPowerData* head = ListHead(doc, nListId);
    return head ? head->m_Spectrum : QSpectrum(QSpectrum::TYPE_LEVEL, doc.GetFilter());
}

void ForEachIncludedLevel(const CVantoraDoc& doc, const std::function<void(const QSpectrum&)>& fn)
{
    const CPowerDataList* list = doc.GetList(CVantoraDoc::LIST_SURFACE);
    if (!list || list->IsEmpty())
        return;
    const ProjectBands p = BandsOf(doc);
    QSpectrum y;
    // The head holds the average of the list, so the walk starts after it; including it would
    // count the mean as one more measurement.
    for (auto m = std::next(list->begin()); m != list->end(); ++m) {
        if (m->m_Spectrum.GetStatus() != QSpectrum::STATUS_INCLUDED)
            continue;
        AssignInBandRange(y, m->m_Spectrum, p.filter, p.first, p.last);
        fn(y.AddCorrectionTo(m->m_CorrSpectrum));
    }
}

// The filter must stay the same as in ForEachIncludedLevel. A measurement on another band scale
// counts too, since that function still passes it on, without bands.
int IncludedCount(const CVantoraDoc& doc)
{
    const CPowerDataList* list = doc.GetList(CVantoraDoc::LIST_SURFACE);
    if (!list || list->IsEmpty())
        return 0;
    int n = 0;
    for (auto m = std::next(list->begin()); m != list->end(); ++m)
        if (m->m_Spectrum.GetStatus() == QSpectrum::STATUS_INCLUDED)
            ++n;
    return n;
}

bool BgnCorrectionOn()
{
    const IAppContext* app = GetAppContext();
    return app && app->GetSettings().m_bBgnCorrection;
}

int SurfaceK2(CCalc& calc, double dLimit, bool bMarkAbove2)
{
    if (!calc.m_pDoc)
        return -1;
    const CVantoraDoc& doc = *calc.m_pDoc;
    const CReportInfo& ri = doc.m_ReportInfo;
    const ProjectBands p = BandsOf(doc);
    calc.m_K2 = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    calc.m_dK2 = NO_VALUE;
    calc.m_nK2Status = CCalc::STATUS_NONE;

    const QSpectrum rss = HeadSpectrum(doc, CVantoraDoc::LIST_RSS);
    const QSpectrum reverb = HeadSpectrum(doc, CVantoraDoc::LIST_REVERB);
    FillK2(calc.m_K2, ri.m_nEnvCorrType, rss, calc.m_LWRss, reverb, ri.m_dVolume, ri.m_dAreaS,
           p.first, p.last, bMarkAbove2);

    // The single K2: from the A-weighted levels, or by the room absorption at 1 kHz.
    const int b1k = p.filter == QSpectrum::FILTER_OCTAVE ? 10 : 30;
    // The method decides which arguments matter: the reference source uses the two A-weighted
    // sums, room absorption only the reverberation time at 1 kHz, even if the project's range
    // leaves that band out.
    calc.m_dK2 = K2ByMethod(ri.m_nEnvCorrType, rss.GetASum(p.first, p.count),
                            calc.m_LWRss.GetASum(p.first, p.count), reverb.GetSpecLine(b1k),
                            ri.m_dVolume, ri.m_dAreaS);
    // With a limit of 7.0, a K2 of 7.0 passes and 7.1 fails. The value is kept either way; only
    // the status changes.
    if (HasValue(calc.m_dK2) && calc.m_dK2 > dLimit + 0.00001)
        calc.m_nK2Status = CCalc::STATUS_FAILED;
    return 0;
}

int SurfaceLW(CCalc& calc)
{
    if (!calc.m_pDoc)
        return -1;
    const CVantoraDoc& doc = *calc.m_pDoc;
    const ProjectBands p = BandsOf(doc);
    calc.m_LW = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    calc.m_Range = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    calc.m_dRangeA = NO_VALUE;
    calc.m_nPosStatus = CCalc::STATUS_NONE;
    const double dAreaS = doc.m_ReportInfo.m_dAreaS;
    // The negated test also catches NaN. The result 2 makes CalcLW_3746 return before it takes the
    // logarithm of the area for the total. On the normal path m_dLWA is left for the caller to
    // set.
    if (!(dAreaS >= 0.001)) {
        calc.m_dLWA = NO_VALUE;
        return 2;
    }
    calc.CalcRange();
    FillSurfaceLW(calc.m_LW, HeadSpectrum(doc, CVantoraDoc::LIST_SURFACE), BgnCorrectionOn() ? &calc.m_K1 : nullptr,
                  calc.m_K2, dAreaS, p.first, p.last);
    return 0;
}

// Compares the A-weighted level of the full source mean (dLf) with the level left after blanking
// the bands at the K1 limit (dLa). The blanking is done on a copy, so source keeps its bands.
int LimitedBandsVerdict(const QSpectrum& source, const QSpectrum& k1, double dLb,
                        const ProjectBands& p)
{
    if (!HasValue(dLb))
        return CCalc::STATUS_NONE;
    const double dLf = source.GetASum(p.first, p.count);
    QSpectrum valid = source;
    for (int b = p.first; b <= p.last; ++b)
        if (k1.GetMeasStatus(b) == kK1AtLimit)
            valid.InsertSpecLine(b, NO_VALUE, 1, QSpectrum::MS_NOVALUE);
    const double dLa = valid.GetASum(p.first, p.count);
    if (HasValue(dLa) && HasValue(dLf)) {
        const double d = RoundValue(dLa, 1) - RoundValue(dLf, 1);
        // Both levels are rounded to 0.1 dB first, so d moves in steps of 0.1: 80.0 against 79.6
        // is met, 80.0 against 79.5 fails. The bound just under 0.5 keeps a difference of 0.5
        // failing despite floating-point error.
        return (d > -0.49999 && d < 0.49999) ? CCalc::STATUS_MET : CCalc::STATUS_FAILED;
    }
    return HasValue(dLf) ? CCalc::STATUS_FAILED : CCalc::STATUS_MET;
}

} // namespace CalcRules
