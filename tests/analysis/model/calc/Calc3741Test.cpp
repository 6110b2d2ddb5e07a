// ISO 3741: sound power in a reverberation test room by the direct method (room volume,
// surface and reverberation times, climate corrections) and by comparison with a
// reference sound source.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/model/SurfaceCalcFixture.h"
#include "analysis/model/calc/ClimateCorrections.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc3741_test {

using namespace vt::surfacetest;

namespace {

// Checks the sound power results that the ISO 3741 calculation leaves in doc.m_Calc. The climate
// functions are tested alone against tabulated values; the other tests take a valid project from
// room(), change what they are about, and load flat spectra into its lists. Some go the whole way
// through add and Recalc, others place the list heads with setHead and call CalcLW_3741 directly,
// so they must also plant what that step reads from m_Calc, such as m_LWRss. Expected band values
// come from directLW rounded by round1, or from numbers worked out in the comments.
constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int RSS = CVantoraDoc::LIST_RSS;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
// Raw codes, converted by EnvCorrMethod::FromStored in room(). The same field that picks the K2
// method for ISO 3744 picks the method here.
constexpr int kDirect = 1;     // m_nEnvCorrType
constexpr int kComparison = 0;

// Rounds to 0.1 with halves going up. The offset is slightly above 0.5 so that a half stored a
// hair too low still rounds up: 0.25 gives floor(3.00001) / 10 = 0.3. A plain value is unaffected:
// 84.937 gives floor(849.87) / 10 = 84.9.
double round1(double x) { return std::floor(x * 10.0 + 0.50001) / 10.0; }

// Nominal 1/3-octave centre frequency of band b, 1 Hz at band 0.
double nominal13(int b)
{
    // Ten bands make a decade, so the remainder picks the mantissa and the integer quotient the
    // power of ten. Band 25 is 3.15 x 10^2 = 315 Hz, band 30 is 1 x 10^3 = 1 kHz. The band must
    // not be negative, or the index would fall before the table.
    static const double mantissa[] = {1, 1.25, 1.6, 2, 2.5, 3.15, 4, 5, 6.3, 8};
    return mantissa[b % 10] * std::pow(10.0, b / 10);
}

// The direct method of ISO 3741, worked out by hand: LW = Lp + 10 lg A + 4.34 A/S
// + 10 lg(1 + S c/(8 V f)) + C1 + C2 - 6, A = 55.26/c x V/T (about 0.16 V/T).
double directLW(double lp, double f, double V, double S, double T, double theta, double p)
{
    // The offset is 273 here but 273.15 in c1 and c2. At 20 degrees this gives 343.20 m/s, the
    // figure the climate test pins to 0.01; 273.15 would give 343.29.
    const double c = 20.05 * std::sqrt(273.0 + theta);
    const double A = 55.26 / c * V / T;
    const double c1 = -10.0 * std::log10(p / 101.325) + 5.0 * std::log10((theta + 273.15) / 314.0);
    const double c2 = -10.0 * std::log10(p / 101.325) + 15.0 * std::log10((theta + 273.15) / 296.0);
    // For 80 dB at 1 kHz in the room of room() with T = 2 s: A = 16.10 m2, so 80 + 12.07 + 0.29 +
    // 0.22 - 0.21 - 6 = 86.37, which rounds to 86.4.
    return lp + 10.0 * std::log10(A) + 4.34 * A / S + 10.0 * std::log10(1.0 + S * c / (8.0 * V * f))
        + c1 + c2 - 6.0;
}

class Calc3741 : public SurfaceCalcTest {
protected:
    // Room of 200 m3 with 240 m2, 20 degrees C, 101.325 kPa, bands 20..40.
    CVantoraDoc& room(int nMethod, int nFilter = 0)
    {
        CVantoraDoc& doc = project(4, nFilter);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nEnvCorrType = EnvCorrMethod::FromStored(nMethod);
        ri.m_dVolume = 200.0;
        ri.m_dRoomArea = 240.0;
        // The measurement surface has no value on purpose: the tests expect this standard to
        // calculate from the room area alone.
        ri.m_dAreaS = -999.0;
        ri.m_dTemperature = 20.0;
        ri.m_dBaroPressure = 101.325;
        return doc;
    }
};

TEST(Climate3741, CorrectionsAndSpeedOfSound)
{
    struct Case {
        double theta, p, c1, c2, c;
    };
    // The second and third rows each change one quantity against the first, so a wrong temperature
    // or pressure term shows up separately. The last row is the lowest temperature that
    // CalcLW_3741 accepts.
    const Case cases[] = {
        {20.0, 101.325, -0.1492, -0.0630, 343.20},
        {23.0, 101.325, -0.1271, 0.0033, 344.95}, // C2 near 0 at 296 K
        {20.0, 96.0, 0.0853, 0.1714, 343.20},      // -10 lg(96/101.325) = +0.2345
        {-5.0, 101.325, -0.3428, -0.6437, 328.23},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.theta << " C, " << k.p << " kPa");
        EXPECT_NEAR(ClimateCorrections::C1Iso3741(k.theta, k.p), k.c1, 0.0001);
        EXPECT_NEAR(ClimateCorrections::C2Iso3741(k.theta, k.p), k.c2, 0.0001);
        EXPECT_NEAR(ClimateCorrections::SpeedOfSoundIso3741(k.theta), k.c, 0.01);
    }
}

TEST_F(Calc3741, DirectMethodMatchesTheHandCalculationInEveryBand)
{
    CVantoraDoc& doc = room(kDirect);
    add(doc, SRC, Flat(80.0));
    add(doc, REV, Reverb(2.0));
    doc.Recalc(0);

    // The energy is summed from the band levels already rounded to 0.1 dB, because the reported
    // total is expected to be formed from the rounded bands and then rounded once more.
    double energy = 0.0;
    for (int b = 20; b <= 40; ++b) {
        const double expected = round1(directLW(80.0, nominal13(b), 200.0, 240.0, 2.0, 20.0, 101.325));
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(b), expected) << "band " << b;
        energy += std::pow(10.0, (expected + BandTable::AWeight(b, 0)) / 10.0);
    }
    // Pinned: 100 Hz, 1 kHz, 10 kHz (the term 10 lg(1 + S c/(8 V f)) falls with f).
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(20), 88.0);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), 86.4);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(40), 86.2);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, round1(10.0 * std::log10(energy)));
    // Bands 19 and 41 are the direct neighbours of the project's range 20..40, so an off-by-one at
    // either end is caught.
    EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(19));
    EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(41));
    EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(30), 0);
}

TEST_F(Calc3741, DirectMethodOneBandExamples)
{
    struct Case {
        int filter, band;
        double roomArea, lw;
    };
    // The octave case at 31.5 Hz also fixes which frequency enters the formula. The nominal 31.5
    // Hz gives 90.354, hence 90.4, while the exact 31.62 Hz would give 90.344, hence 90.3.
    const Case cases[] = {
        {0, 30, 210.0, 86.4}, // A = 16.10 m2, c = 343.2 m/s
        {1, 10, 240.0, 86.4}, // octave band 10: 1 kHz
        {1, 5, 240.0, 90.4},  // octave band 5: 31.5 Hz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " band " << c.band);
        CVantoraDoc& doc = room(kDirect, c.filter);
        doc.m_ReportInfo.m_dRoomArea = c.roomArea;
        // The spectra carry the same band scale as the project, since band 10 is 1 kHz only on the
        // octave scale and 10 Hz on the third-octave one.
        setHead(doc, SRC, Flat(80.0, 0, 43, {}, c.filter));
        setHead(doc, REV, Reverb(2.0, 0, 43, {}, c.filter));
        ASSERT_EQ(doc.m_Calc.CalcLW_3741(), 0);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(c.band), c.lw);
    }
}

TEST_F(Calc3741, ReverberationTimeOfZeroOrLessGivesNoValueInThatBand)
{
    CVantoraDoc& doc = room(kDirect);
    setHead(doc, SRC, Flat(80.0, 13, 43, {{26, -999.0}}));
    // T is a divisor in A, so zero and negative times must count as missing. The tiny positive
    // time in band 24 is still usable: A becomes about 32200 m2 and the level about 700 dB, absurd
    // but finite.
    setHead(doc, REV, Reverb(2.0, 13, 43, {{21, 0.0}, {22, -0.5}, {23, -999.0}, {24, 0.001}}));
    ASSERT_EQ(doc.m_Calc.CalcLW_3741(), 0);

    for (int b : {21, 22, 23, 26})
        EXPECT_EQ(doc.m_Calc.m_LW.GetSpecLine(b), NO_VALUE) << "band " << b;
    EXPECT_TRUE(std::isfinite(doc.m_Calc.m_LW.GetSpecLine(24)));
    // The total is the sum of the bands that kept a value, and finite.
    QSpectrum kept = doc.m_Calc.m_LW;
    // Taking band 24 out of a copy gives the total of the other bands. The real total must exceed
    // it, which shows that the extreme band was counted and not dropped.
    kept.InsertData(24, NO_VALUE);
    // The arguments are the first band and the number of bands: 21 bands from 20 reach up to 40.
    const double dWithout24 = kept.GetASum(20, 21);
    EXPECT_TRUE(std::isfinite(doc.m_Calc.m_dLWA));
    EXPECT_GT(doc.m_Calc.m_dLWA, dWithout24);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, round1(doc.m_Calc.m_LW.GetASum(20, 21)));
}

TEST_F(Calc3741, BackgroundCorrectionIsSubtractedOnlyWhileSwitchedOn)
{
    for (bool bOn : {false, true}) {
        SCOPED_TRACE(bOn);
        for (int nMethod : {kDirect, kComparison}) {
            CVantoraDoc& doc = room(nMethod);
            bgnCorrection(bOn);
            setHead(doc, SRC, Flat(80.0));
            setHead(doc, RSS, Flat(85.0));
            setHead(doc, REV, Reverb(2.0));
            doc.m_Calc.m_LWRss = Flat(90.0);
            // The K1 spectra are planted because CalcLW_3741 is called without the steps that
            // compute them. Band 29 has neither K1, band 30 has both and band 31 only that of the
            // reference source.
            doc.m_Calc.m_K1 = Flat(0.5, 30, 30);     // K1 at 1 kHz only
            doc.m_Calc.m_K1Rss = Flat(1.3, 30, 31);
            ASSERT_EQ(doc.m_Calc.CalcLW_3741(), 0);

            const double dK1 = bOn ? 0.5 : 0.0;
            const double dK1r = bOn ? 1.3 : 0.0;
            if (nMethod == kComparison) {
                // (Lp - K1) - (Lr - K1r) + LWr + C2, C2 = -0.063 dB.
                EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), round1(84.937 - dK1 + dK1r));
                // A band without a K1 counts as uncorrected and keeps its level. With the
                // correction on, band 31 gives 84.937 + 1.3 = 86.2, and band 30 gives 84.937 - 0.5
                // + 1.3 = 85.7.
                EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(31), round1(84.937 + dK1r));
                EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(29), 84.9);
            } else {
                const double lw = directLW(80.0 - dK1, 1000.0, 200.0, 240.0, 2.0, 20.0, 101.325);
                EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), round1(lw));
            }
        }
    }
}

TEST_F(Calc3741, ComparisonMethodWithAReferenceSourceThroughTheRecalculation)
{
    CVantoraDoc& doc = room(kComparison);
    // Zero volume and area, and the zero reverberation time below, would each leave the direct
    // method without a result. The test passes only if the comparison method ignores all three.
    doc.m_ReportInfo.m_dVolume = 0.0; // not needed by this method
    doc.m_ReportInfo.m_dRoomArea = 0.0;
    // The missing calibration in band 25 and the missing reference level in band 24 are kept in
    // different bands, so each input is shown to void its own band.
    doc.m_Calc.m_LWRss = Flat(90.0, 13, 43, {{25, -999.0}});
    add(doc, SRC, Flat(79.0));
    add(doc, SRC, Flat(81.0));
    add(doc, RSS, Flat(85.0, 13, 43, {{24, -999.0}}));
    add(doc, REV, Reverb(0.0)); // not read
    doc.Recalc(0);

    // Source "Average" 10 lg((10^7.9 + 10^8.1)/2) = 80.1 dB: 80.1 - 85 + 90 - 0.063.
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), 85.0);
    EXPECT_EQ(doc.m_Calc.m_LW.GetSpecLine(24), NO_VALUE); // no reference-source level
    EXPECT_EQ(doc.m_Calc.m_LW.GetSpecLine(25), NO_VALUE); // no calibrated level
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, round1(doc.m_Calc.m_LW.GetASum(20, 21)));
    EXPECT_GT(doc.m_Calc.m_dLWA, 85.0);
}

TEST_F(Calc3741, RoomAndClimateOutOfRange)
{
    struct Case {
        int method;
        double theta, p, V, S;
        int result;
    };
    // Result 0 is accepted and 2 is rejected. The temperature limits -5 and 50 are themselves
    // allowed, the pressure must be positive for both methods, and volume and room area matter
    // only to the direct one. The NAN row needs care: each comparison with NaN is false, so a
    // check that only looks for values below or above the limits would let it pass.
    const Case cases[] = {
        {kDirect, 50.0, 101.325, 200.0, 240.0, 0},     {kDirect, -5.0, 101.325, 200.0, 240.0, 0},
        {kDirect, 50.1, 101.325, 200.0, 240.0, 2},     {kDirect, -5.1, 101.325, 200.0, 240.0, 2},
        {kDirect, 20.0, 0.0, 200.0, 240.0, 2},         {kDirect, 20.0, -999.0, 200.0, 240.0, 2},
        {kDirect, 20.0, 101.325, 0.0, 240.0, 2},       {kDirect, 20.0, 101.325, 200.0, 0.0, 2},
        {kDirect, 20.0, 101.325, 200.0, -999.0, 2},    {kComparison, 20.0, 101.325, 0.0, 0.0, 0},
        {kComparison, 50.1, 101.325, 200.0, 240.0, 2}, {kComparison, 20.0, 0.0, 200.0, 240.0, 2},
        {kDirect, -999.0, 101.325, 200.0, 240.0, 2},   {kDirect, NAN, 101.325, 200.0, 240.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", " << c.theta << " C, "
                                        << c.p << " kPa, V " << c.V << ", S " << c.S);
        CVantoraDoc& doc = room(c.method);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dTemperature = c.theta;
        ri.m_dBaroPressure = c.p;
        ri.m_dVolume = c.V;
        ri.m_dRoomArea = c.S;
        setHead(doc, SRC, Flat(80.0));
        setHead(doc, RSS, Flat(85.0));
        setHead(doc, REV, Reverb(2.0));
        doc.m_Calc.m_LWRss = Flat(90.0);
        // Old results are planted so that a rejected run has to clear them; returning the error
        // code alone would leave 99 dB on display.
        doc.m_Calc.m_dLWA = 99.0; // of an earlier run
        doc.m_Calc.m_LW = Flat(99.0);

        EXPECT_EQ(doc.m_Calc.CalcLW_3741(), c.result);
        if (c.result == 2) {
            EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);
            EXPECT_TRUE(doc.m_Calc.m_LW.IsEmpty());
        } else {
            EXPECT_TRUE(HasValue(doc.m_Calc.m_dLWA));
            EXPECT_TRUE(doc.m_Calc.m_LW.HasValue(30));
        }
    }
}

TEST_F(Calc3741, TotalOfOneHundredthDecibelOrLessIsNoValue)
{
    struct Case {
        double lp;    // source level in band 30 only (1 kHz, A-weighting 0)
        double total;
    };
    // Comparison: LW = Lp - 85 + 90 - 0.063.
    const Case cases[] = {{-4.9, NO_VALUE}, {-4.8, 0.1}, {10.0, 14.9}};
    for (const Case& c : cases) {
        CVantoraDoc& doc = room(kComparison);
        setHead(doc, SRC, Flat(c.lp, 30, 30));
        setHead(doc, RSS, Flat(85.0));
        doc.m_Calc.m_LWRss = Flat(90.0);
        doc.m_Calc.CalcLW_3741();
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, c.total) << "Lp " << c.lp;
    }
}

TEST_F(Calc3741, NothingOfAnEarlierRunSurvives)
{
    CVantoraDoc& doc = room(kComparison);
    bgnCorrection(true);
    add(doc, SRC, Flat(80.0));
    add(doc, RSS, Flat(85.0));
    add(doc, BGN, Flat(70.0));
    add(doc, REV, Reverb(2.0));
    doc.m_Calc.m_LWRss = Flat(90.0);
    doc.Recalc(0);
    // These two checks make the later ones meaningful: the comparison run must really have filled
    // the arrays that the direct run has to empty.
    ASSERT_FALSE(doc.m_Calc.m_K1Rss.IsEmpty());
    ASSERT_EQ(doc.m_Calc.m_aK1Rss.size(), 1);

    // The direct method takes no reference source: its K1 of the comparison run goes.
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::FromStored(kDirect);
    doc.m_Calc.m_Range = Flat(3.0);
    doc.m_Calc.m_dRangeA = 3.0;
    // Band 43 lies outside the range, so it would survive if the new run only overwrote the bands
    // it computes.
    doc.m_Calc.m_LW.InsertData(43, 99.0);
    doc.Recalc(0);
    EXPECT_TRUE(doc.m_Calc.m_K1Rss.IsEmpty());
    EXPECT_TRUE(doc.m_Calc.m_aK1Rss.isEmpty());
    EXPECT_TRUE(doc.m_Calc.m_Range.IsEmpty());
    EXPECT_EQ(doc.m_Calc.m_dRangeA, NO_VALUE);
    EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(43));
    EXPECT_TRUE(doc.m_Calc.m_LW.HasValue(30));
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0);
    EXPECT_EQ(doc.m_Calc.m_nK1Status, 0);
}

} // namespace

}  // namespace calc3741_test
