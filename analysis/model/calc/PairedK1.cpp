/*
 * Computes a background-noise correction for each measurement pair and, from these, one final K1
 * spectrum for the project. Compute pairs the measured list with the background list, gets K1 band
 * by band through the variant's rule and keeps one spectrum per measurement taking part.
 * correctedMean then takes these off the measurements and averages the results; the final K1 is
 * the head's average less that mean. The two passes are tied together only by list order, so both
 * must skip the same measurements.
 */
#include "analysis/model/calc/PairedK1.h"

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/meastool/QPowerData.h"
#include "platform/meastool/ValueRounding.h"

using CalcRules::K1Constants;

namespace PairedK1 {

namespace {

constexpr BYTE kFinalNotCorrected = 1;

// ISO 3741 limits: the limit values are kept as computed at the limit and shown
// rounded to 0.1 dB.
constexpr K1Constants kMidBands3741{9.99999, 0.46, 14.99999, true};
constexpr K1Constants kOuterBands3741{5.99999, 1.26, 14.99999, true};

// Compute and correctedMean both select with this test; a different choice in one of them would
// match measurements with the wrong K1 spectra.
bool includedOrAll(const QPowerData& m, const Variant& v)
{
    return !v.bIncludedOnly || m.m_Spectrum.GetStatus() == QSpectrum::STATUS_INCLUDED;
}

// Mean of the measurements after the head, each less its own K1, formed like the
// list's "Average"; the i-th measurement taking part goes with aK1[i].
QSpectrum correctedMean(const CPowerDataList& list, const Variant& v,
                        const QList<QSpectrum>& aK1, int nFilter)
{
    QSpectrum acc(QSpectrum::TYPE_LEVEL, nFilter);
    acc.SetStatus(QSpectrum::STATUS_INCLUDED);
    acc.RemoveAll();
    acc.SetStatus(QSpectrum::STATUS_EXCLUDED); // empty: the first operand replaces it
    qsizetype i = 0;
    bool bHead = true;
    for (const QPowerData& m : list) {
        if (bHead) {
            bHead = false;
            continue;
        }
        // i counts only the measurements taking part: with the second of three excluded, aK1 holds
        // two spectra and the third measurement takes aK1[1].
        if (!includedOrAll(m, v) || i >= aK1.size())
            continue;
        acc += CorrectedLevel(m).SubCorrectionTo(aK1[i]);
        ++i;
    }
    acc.Round(1);
    return acc;
}

} // namespace

bool ListsPair(const CPowerDataList* pFirst, const CPowerDataList* pSecond)
{
    return pFirst && pSecond && pFirst->GetCount() == pSecond->GetCount() && !pFirst->IsEmpty();
}

bool ListsPair(const CVantoraDoc& doc, int nFirstList, int nSecondList)
{
    return ListsPair(doc.GetList(nFirstList), doc.GetList(nSecondList));
}

std::optional<QList<MeasPair>> Pairs(const CPowerDataList* pFirst, const CPowerDataList* pSecond)
{
    if (!ListsPair(pFirst, pSecond))
        return std::nullopt;
    QList<MeasPair> pairs;
    auto a = pFirst->begin();
    auto b = pSecond->begin();
    int k = 0;
    // Stepping past both heads needs lists that are not empty, which ListsPair has checked above.
    for (++a, ++b; a != pFirst->end() && b != pSecond->end(); ++a, ++b)
        pairs.append({k++, &*a, &*b});
    return pairs;
}

std::optional<QList<MeasPair>> Pairs(const CVantoraDoc& doc, int nFirstList, int nSecondList)
{
    return Pairs(doc.GetList(nFirstList), doc.GetList(nSecondList));
}

QSpectrum CorrectedLevel(const QPowerData& m)
{
    return m.m_Spectrum.AddCorrection(m.m_CorrSpectrum);
}

// Band and scale make no difference here; the parameters are there to fit BandRule.
K1Constants RuleIso3743(int, BandScale::Code)
{
    return CalcRules::kK1Iso3744; // same limits as ISO 3744
}

K1Constants RuleIso3741(int nBand, BandScale::Code nFilter)
{
    const bool bMid = (nFilter == BandScale::ThirdOctave && nBand >= 24 && nBand <= 37) // 250 Hz - 5 kHz
        || (nFilter == BandScale::Octave && nBand >= 8 && nBand <= 12);              // 250 Hz - 4 kHz
    return bMid ? kMidBands3741 : kOuterBands3741;
}

int Compute(const CVantoraDoc& doc, const Variant& v, QSpectrum& k1, QList<QSpectrum>& aK1)
{
    const CalcRules::ProjectBands p = CalcRules::BandsOf(doc);
    const BandScale::Code nRuleFilter = doc.m_ReportInfo.m_nFilter;
    // Both results are reset before the pairing is tested, so a return of -1 leaves no values of
    // an earlier run.
    k1 = QSpectrum(QSpectrum::TYPE_LEVEL, p.filter);
    aK1.clear();

    const CPowerDataList* pMeas = doc.GetList(v.nMeasList);
    const std::optional<QList<MeasPair>> pairs =
        Pairs(pMeas, doc.GetList(CVantoraDoc::LIST_BACKGROUND));
    if (!pairs)
        return -1;

    aK1.reserve(pairs->size());
    for (const MeasPair& pair : *pairs) {
        if (!includedOrAll(*pair.pFirst, v))
            continue;
        const QSpectrum level = CorrectedLevel(*pair.pFirst);
        const QSpectrum& bgn = pair.pSecond->m_Spectrum;
        QSpectrum k(QSpectrum::TYPE_LEVEL, p.filter);
        for (int b = p.first; b <= p.last; ++b) {
            const CalcRules::K1Result r =
                CalcRules::K1(level.GetSpecLine(b), bgn.GetSpecLine(b), v.pfnRule(b, nRuleFilter));
            k.InsertData(b, r.dK1);
            if (r.nStatus != 0)
                k.SetMeasStatus(b, r.nStatus);
        }
        aK1.append(std::move(k));
    }

    const QSpectrum mean = correctedMean(*pMeas, v, aK1, p.filter);
    const QSpectrum& avg = pMeas->GetHead().m_Spectrum;
    for (int b = p.first; b <= p.last; ++b) {
        // Without a value on both sides there is no difference to form, so the band is marked as
        // not corrected.
        if (!avg.HasValue(b) || !mean.HasValue(b)) {
            k1.InsertSpecLine(b, NO_VALUE, 1, kFinalNotCorrected);
            continue;
        }
        const double dK1 = RoundValue(avg.GetSpecLine(b) - mean.GetSpecLine(b), 1);
        // The limit is rounded like dK1 before the comparison, and 0.00001 absorbs floating-point
        // error: a limit of 0.46 gives 0.5 - 0.00001 = 0.49999, so a final K1 of 0.5 is at the
        // limit and 0.4 is only corrected.
        const double dAtLimit = RoundValue(v.pfnRule(b, nRuleFilter).dLimit, 1) - 0.00001;
        BYTE nStatus = kFinalNotCorrected;
        if (dK1 >= dAtLimit)
            nStatus = CalcRules::kK1AtLimit;
        else if (dK1 > 0.00001)
            nStatus = CalcRules::kK1Corrected;
        // One pair at its limit is enough to mark the band, even where the final K1 itself lies
        // below it.
        if (v.bCarryLimitMarks)
            for (const QSpectrum& pairK1 : aK1)
                if (pairK1.GetMeasStatus(b) == CalcRules::kK1AtLimit)
                    nStatus = CalcRules::kK1AtLimit;
        k1.InsertSpecLine(b, dK1, 1, nStatus);
    }
    k1.Round(1);
    return 0;
}

} // namespace PairedK1
