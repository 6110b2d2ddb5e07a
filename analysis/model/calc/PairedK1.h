#pragma once
// Measurement pairs: the k-th measurement after the "Average" head of one list goes with
// the k-th measurement after the head of another. On top of the pairing, the
// background-noise correction K1 per pair and the project's K1 derived from it
// (ISO 3741, ISO 3743-1:1994, ISO 3747).
#include <QList>

#include <optional>

#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/meastool/QSpectrum.h"

class CPowerDataList;
class CVantoraDoc;
class QPowerData;

namespace PairedK1 {

// --- Pairing ---

struct MeasPair {
    int k;                     // place after the heads, from 0, counting every pair
    const QPowerData* pFirst;  // k-th measurement of the first list
    const QPowerData* pSecond; // k-th measurement of the second list
};

// True when both lists exist, both hold their "Average" head and both hold the same
// number of elements.
bool ListsPair(const CPowerDataList* pFirst, const CPowerDataList* pSecond);
bool ListsPair(const CVantoraDoc& doc, int nFirstList, int nSecondList);

// The pairs of two lists in list order, heads left out, excluded measurements included
// (test MeasPair::pFirst's spectrum status where a step skips them). std::nullopt when
// the lists do not pair; an empty list when both hold only their heads. The pointers
// stay valid while the lists are not changed.
std::optional<QList<MeasPair>> Pairs(const CPowerDataList* pFirst, const CPowerDataList* pSecond);
std::optional<QList<MeasPair>> Pairs(const CVantoraDoc& doc, int nFirstList, int nSecondList);

// A measurement's level as the calculations use it: its level spectrum with its own
// correction spectrum added.
QSpectrum CorrectedLevel(const QPowerData& m);

// --- K1 per pair ---

// K1 band rule of one band on the band scale nFilter (m_nFilter of the project).
using BandRule = CalcRules::K1Constants (*)(int nBand, BandScale::Code nFilter);

// ISO 3743-1:1994 and ISO 3747: dL below 6 dB gives 1.3 dB at the limit, above 15 dB 0.
CalcRules::K1Constants RuleIso3743(int nBand, BandScale::Code nFilter);
// ISO 3741: inside 250 Hz - 5 kHz (1/3-octave bands 24..37) or 250 Hz - 4 kHz (octave
// bands 8..12) the limit is at dL = 10 dB with K1 = 0.46 dB (shown 0.5), elsewhere at
// 6 dB with 1.26 dB (shown 1.3); K1 = 0 from dL = 15 dB on.
CalcRules::K1Constants RuleIso3741(int nBand, BandScale::Code nFilter);

struct Variant {
    int nMeasList;          // the measured list paired with list 125: 122 or 123
    bool bIncludedOnly;     // excluded measurements take no part (else every pair does)
    bool bCarryLimitMarks;  // a pair's limit mark (band status 2) marks the final band
    BandRule pfnRule;
};

inline constexpr Variant kIso3743Source{122, true, false, &RuleIso3743};
inline constexpr Variant kIso3743Rss{123, true, false, &RuleIso3743};
inline constexpr Variant kIso3741Source{122, true, false, &RuleIso3741};
inline constexpr Variant kIso3741Rss{123, true, false, &RuleIso3741};
inline constexpr Variant kIso3747Source{122, false, true, &RuleIso3743};
inline constexpr Variant kIso3747Rss{123, false, true, &RuleIso3743};

// Rebuilds k1 (the project's K1) and aK1 (one K1 spectrum per pair that takes part, in
// list order) from the measured list and list 125:
// - per pair and band: K1 of L = level + correction over the background level as stored;
// - the corrected mean: the measurements minus their own K1, averaged as the "Average"
//   head is;
// - final K1(b) = "Average"(b) - corrected mean(b), 0.1 dB, with band status 2 at the
//   rule's limit (and, with bCarryLimitMarks, where any pair reached it), 16 where
//   corrected, 1 where not.
// Returns 0; -1 when the lists do not pair (k1 and aK1 are left empty).
int Compute(const CVantoraDoc& doc, const Variant& v, QSpectrum& k1, QList<QSpectrum>& aK1);

} // namespace PairedK1
