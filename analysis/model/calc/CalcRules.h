#pragma once
// Rules shared by the sound-power calculations of all standards: the background-noise
// correction K1 of one band, the environmental correction K2 (room absorption,
// reference sound source), the rounding of the A-weighted total per edition, what the
// steps read of a project, and the parts the enveloping-surface methods share.
// Every level is in dB; a value at or below NO_VALUE_LIMIT counts as missing.
#include <QList>

#include <functional>

#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/archive/WinTypes.h"
#include "platform/meastool/QSpectrum.h"

class CCalc;
class CVantoraDoc;
class QPowerData;

namespace CalcRules {

// Constants of the K1 band rule of one standard (tolerances built in).
struct K1Constants {
    double dLower;          // dL below this: K1 at its limit, band status 2
    double dLimit;          // K1 at the limit (taken rounded to 0.1 dB)
    double dUpper;          // dL above this: K1 = 0, no band status
    bool bUpperInclusive;   // dL equal to dUpper gives 0 as well
};

inline constexpr K1Constants kK1Iso3744{5.99999, 1.3, 15.00001, false};
inline constexpr K1Constants kK1Iso3746{2.99999, 3.0, 10.00001, false};

// Band status of a K1 band (0: none).
inline constexpr BYTE kK1AtLimit = 2;
inline constexpr BYTE kK1Corrected = 16;

struct K1Result {
    double dK1;     // NO_VALUE when Lp or Lb is missing
    BYTE nStatus;   // 0, kK1AtLimit or kK1Corrected
};

// K1 for source level Lp over background Lb (ISO 3744, ISO 3746):
// K1 = -10 lg(1 - 10^(-0.1 dL)) with dL = Lp - Lb, rounded to 0.1 dB.
K1Result K1(double dLp, double dLb, const K1Constants& c);

// Writes K1(lp(b), lb(b)) into band b of k1 for b = first..last: the value with
// InsertData, a non-zero status with SetMeasStatus.
void FillK1(QSpectrum& k1, const QSpectrum& lp, const QSpectrum& lb, int first, int last,
            const K1Constants& c);

// K2 from the room absorption: A = 0.16 V / T (Sabine),
// K2 = 10 lg(1 + 4 S / A), rounded to 0.1 dB. NO_VALUE when V or S is below 0.1, or
// T is missing, zero or negative.
double K2RoomAbsorption(double dVolume, double dAreaS, double dT);

// K2 from a reference sound source: K2 = Lr + 10 lg S - LWr, rounded to 0.1 dB.
// NO_VALUE when S is below 0.1 or a level is missing.
double K2ReferenceSource(double dLr, double dLWr, double dAreaS);

// K2 of one band or of the A-weighted levels by the environmental-correction method:
// 2 free field: 0.0; 0 reference sound source: K2ReferenceSource(dLr, dLWr, S);
// 1 room absorption: K2RoomAbsorption(V, S, dT); any other method: NO_VALUE.
double K2ByMethod(EnvCorrMethod::Code nEnvCorrType, double dLr, double dLWr, double dT, double dVolume,
                  double dAreaS);

// Fills bands first..last of k2 by K2ByMethod from the reference-source mean rss, the
// calibrated sound power lwRss and the reverberation-time mean reverb. With bMarkAbove2
// a band above 2 dB gets band status 2 (ISO 3744:1994).
void FillK2(QSpectrum& k2, EnvCorrMethod::Code nEnvCorrType, const QSpectrum& rss, const QSpectrum& lwRss,
            const QSpectrum& reverb, double dVolume, double dAreaS, int first, int last,
            bool bMarkAbove2);

// Sound power per band on an enveloping surface: LW = Lp - K1 - K2 + 10 lg S for
// b = first..last. A missing Lp or K2 gives NO_VALUE; a missing K1, or pK1 == nullptr
// (background-noise correction off), counts as 0. lw is then rounded to 0.1 dB.
void FillSurfaceLW(QSpectrum& lw, const QSpectrum& lp, const QSpectrum* pK1,
                   const QSpectrum& k2, double dAreaS, int first, int last);

// A copy of s on band scale nFilter that keeps only bands first..last (value, count,
// status, deviation) and its title; empty when s is on another scale.
QSpectrum InBandRange(const QSpectrum& s, int nFilter, int first, int last);
// out = InBandRange(s, nFilter, first, last), reusing out.
void AssignInBandRange(QSpectrum& out, const QSpectrum& s, int nFilter, int first, int last);

// Microphone-position criteria of ISO 3744 (codes 0, 1) and ISO 3746 (codes 2, 3) for
// a measurement surface and N included positions.
struct PositionCriteria {
    int nMinimum;        // fewer positions fail
    bool bRangeLimit;    // false: the level range never fails
    double dRangeLimit;  // dB; the range fails above it (plus 0.00001)
};
PositionCriteria PositionCriteriaFor(StandardCode::Code nStandard, SurfaceShape::Code nShape, int nPositions);
// True when the range exceeds the criteria's limit; a missing range never fails.
bool RangeTooLarge(const PositionCriteria& c, double dRange);

// The A-weighted total as the edition reports it: to 0.5 dB for codes 0 (ISO 3744:1994)
// and 7 (ISO 3743-1:1994), whole decibels for 2 (ISO 3746:1995) and 8 (ISO 3747:2000),
// 0.1 dB for every other code. A missing value stays NO_VALUE.
double RoundTotalA(double dLWA, StandardCode::Code nStandard);

// --- What the steps read of a project ---

// The project's band range m_nLowerFreq..m_nUpperFreq and band scale.
struct ProjectBands {
    int first;
    int last;
    int count;   // number of bands, for GetASum
    int filter;  // 0 1/3 octave, 1 octave
};
ProjectBands BandsOf(const CVantoraDoc& doc);
// The "Average" head of a list; nullptr when the list has none.
const QPowerData* ListHead(const CVantoraDoc& doc, int nListId);
// The head's mean spectrum; an empty spectrum on the project's scale without a head.
QSpectrum HeadSpectrum(const CVantoraDoc& doc, int nListId);
// Calls fn with Y(m) of every included source measurement (status 0) after the head of
// list 122, in list order: its spectrum with its own correction added, on the band
// range, titled like it. Y(m) lives only for the call: one spectrum serves them all, so
// a recalculation holds no copy of the measurements.
void ForEachIncludedLevel(const CVantoraDoc& doc, const std::function<void(const QSpectrum&)>& fn);
// How many spectra ForEachIncludedLevel gives.
int IncludedCount(const CVantoraDoc& doc);
// The application's background-noise correction switch (off without a context).
bool BgnCorrectionOn();

// --- Steps shared by ISO 3744 and ISO 3746 ---

// K2 per band and the single K2 by the project's method; m_nK2Status 2 when the
// single K2 exceeds dLimit. Resets m_K2, m_dK2 and m_nK2Status first. Returns 0.
int SurfaceK2(CCalc& calc, double dLimit, bool bMarkAbove2);

// Background verdict of ISO 3744:2010 and ISO 3745: leaving out the bands whose K1
// reached its limit may change L(A) of the source mean by less than 0.5 dB. Returns the
// m_nK1Status value: none without a background level dLb (nothing was compared), else
// met or failed; without L(A) after leaving them out, failed only when Lf has a value.
int LimitedBandsVerdict(const QSpectrum& source, const QSpectrum& k1, double dLb,
                        const ProjectBands& p);
// Sound power per band: resets m_LW, m_Range, m_dRangeA and m_nPosStatus; with S below
// 0.001 m2 leaves m_LW empty, sets m_dLWA to NO_VALUE and returns 2; else runs
// CalcRange, fills m_LW (K1 only while the correction is on) and returns 0.
int SurfaceLW(CCalc& calc);

} // namespace CalcRules
