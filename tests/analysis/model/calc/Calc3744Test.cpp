// ISO 3744: K1, K2, directivity, sound power and microphone positions.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/model/SurfaceCalcFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc3744_test {

using namespace vt::surfacetest;

namespace {

// Checks each step of the ISO 3744 calculation, then the steps together. A test builds a project
// for an edition, code 0 for 1994 or 1 for 2010, loads flat spectra and compares bands, single
// values and verdicts in doc.m_Calc. Single steps run on heads placed by setHead or formed by
// Average; they share m_Calc, so order counts: CalcK2_3744 has to precede CalcLW_3744, and
// CalcK1_3744 has to precede a corrected CalcDI_3744. Tests through Recalc cover that sequence and
// the clearing of old results. In the verdicts 2 means a failed criterion and 0 a pass or nothing
// to judge, but K1 of code 1 reports a pass as 1.
constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int RSS = CVantoraDoc::LIST_RSS;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;

class Calc3744 : public SurfaceCalcTest {};

// --- K1 ---

TEST_F(Calc3744, K1BandsAtTheBoundsOfTheStandard)
{
    CVantoraDoc& doc = project(1);
    setHead(doc, SRC, Flat(70.0, 13, 43, {{25, -999.0}}));
    // The background levels place the differences just on and just beyond the two bounds, 6 and 15
    // dB, with the source at 70 dB.
    setHead(doc, BGN, Flat(50.0, 13, 43, {{20, 64.0}, {21, 64.01}, {22, 55.0}, {23, 54.9},
                                          {24, -999.0}}));
    ASSERT_EQ(doc.m_Calc.CalcK1_3744(), 0);

    // The values alone cannot tell bands 20 and 21 apart, since both round to 1.3; only the status
    // separates computed (16) from at the limit (2). Band 23 shows a real cut-off: the formula at
    // 15.1 dB would still give 0.14, rounded to 0.1, but no correction is expected.
    struct { int band; double k1; BYTE status; } const expected[] = {
        {20, 1.3, 16}, // dL 6.0: computed, not the limit
        {21, 1.3, 2},  // dL 5.99: at the limit
        {22, 0.1, 16}, // dL 15.0
        {23, 0.0, 0},  // dL 15.1: no correction
        {24, -999.0, 0}, // no background value
        {25, -999.0, 0}, // no source value
        {30, 0.0, 0},  // dL 20
    };
    const QSpectrum& k1 = doc.m_Calc.m_K1;
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(k1.GetSpecLine(e.band), e.k1) << "band " << e.band;
        EXPECT_EQ(k1.GetMeasStatus(e.band), e.status) << "band " << e.band;
    }
    EXPECT_FALSE(k1.HasValue(19));
    EXPECT_FALSE(k1.HasValue(41));
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK1A, -999.0);
}

struct K1VerdictCase {
    const char* name;
    int code;
    QSpectrum src;
    QSpectrum bgn;
    int status;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of a dump of the object's bytes.
void PrintTo(const K1VerdictCase& c, std::ostream* os) { *os << c.name; }

class K1Verdict3744 : public SurfaceCalcTest, public ::testing::WithParamInterface<K1VerdictCase> {};

TEST_P(K1Verdict3744, ByEdition)
{
    const K1VerdictCase& c = GetParam();
    CVantoraDoc& doc = project(c.code);
    // 16 is none of the expected verdicts, so every case proves that the step writes the status
    // itself, even when it has nothing to compare.
    doc.m_Calc.m_nK1Status = 16; // a verdict of an earlier run
    setHead(doc, SRC, c.src);
    setHead(doc, BGN, c.bgn);
    doc.m_Calc.CalcK1_3744();
    EXPECT_EQ(doc.m_Calc.m_nK1Status, c.status);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK1A, -999.0);
}

// For code 1 a band less than 6 dB above the background is left out and the change of L(A)
// decides. In the weak case that is 100 Hz, which A-weighting makes negligible, so the verdict is
// 1. In the strong case it is the 90 dB band at 1 kHz over 86 dB; without it L(A) falls by far
// more than 0.5 dB, so the verdict is 2.
INSTANTIATE_TEST_SUITE_P(Cases, K1Verdict3744, ::testing::Values(
    // ISO 3744:1994: the A-weighted levels at least 6 dB apart.
    K1VerdictCase{"c0_apart_5_5", 0, Flat(70.0), Flat(64.5), 2},
    K1VerdictCase{"c0_apart_6_0", 0, Flat(70.0), Flat(64.0), 0},
    K1VerdictCase{"c0_no_background", 0, Flat(70.0), QSpectrum(), 0},
    // ISO 3744:2010: the bands at the limit change L(A) by less than 0.5 dB.
    K1VerdictCase{"c1_no_band_at_limit", 1, Flat(70.0), Flat(60.0), 1},
    K1VerdictCase{"c1_weak_band_at_limit", 1, Flat(70.0), Flat(50.0, 13, 43, {{20, 66.0}}), 1},
    K1VerdictCase{"c1_strong_band_at_limit", 1, Flat(60.0, 13, 43, {{30, 90.0}}),
                  Flat(40.0, 13, 43, {{30, 86.0}}), 2},
    K1VerdictCase{"c1_every_band_at_limit", 1, Flat(70.0), Flat(68.0), 2},
    // No background level: nothing compared, no verdict.
    K1VerdictCase{"c1_no_background", 1, Flat(70.0), QSpectrum(), 0},
    K1VerdictCase{"c1_background_outside_range", 1, Flat(70.0), Flat(60.0, 41, 43), 0},
    K1VerdictCase{"c1_neither", 1, QSpectrum(), QSpectrum(), 0},
    // A background but no source level: no band at its limit, and L(A) did not vanish
    // by leaving bands out.
    K1VerdictCase{"c1_no_source", 1, QSpectrum(), Flat(60.0), 1},
    K1VerdictCase{"c1_source_outside_range", 1, Flat(70.0, 41, 43), Flat(60.0), 1}));

TEST_F(Calc3744, K1PerPairSkipsExcludedSourcesAndAddsTheirCorrection)
{
    CVantoraDoc& doc = project(1);
    add(doc, SRC, Flat(70.0), false, "P1", Flat(1.0, 30, 30));
    add(doc, SRC, Flat(72.0), true, "P2");
    add(doc, SRC, Flat(74.0), false, "P3");
    // Three backgrounds of different level show which one each source is paired with.
    for (double b : {62.0, 63.0, 64.0})
        add(doc, BGN, Flat(b));

    ASSERT_EQ(doc.m_Calc.CalcK1Meas_3744(), 0);
    const QList<QSpectrum>& k1 = doc.m_Calc.m_aK1;
    // The result has one entry per included source, so its index is not the position in the list:
    // entry 1 belongs to P3.
    ASSERT_EQ(k1.size(), 2);
    EXPECT_DOUBLE_EQ(k1[0].GetSpecLine(20), 0.7); // 70 over 62
    EXPECT_EQ(k1[0].GetMeasStatus(20), 16);
    // The measurement's own correction of 1 dB at 1 kHz is added before the comparison, so the
    // difference there is 9 dB instead of 8.
    EXPECT_DOUBLE_EQ(k1[0].GetSpecLine(30), 0.6); // 70 + 1 over 62
    // Skipping P2 must also skip its background. 74 over 64 is 10 dB and gives 0.5; if the pairs
    // had shifted, 74 over 63 would give 0.4.
    EXPECT_DOUBLE_EQ(k1[1].GetSpecLine(20), 0.5); // third pair: 74 over 64
    EXPECT_FALSE(k1[0].HasValue(19));
    EXPECT_FALSE(k1[1].HasValue(41));
}

TEST_F(Calc3744, K1PerPairNeedsListsOfTheSameLength)
{
    CVantoraDoc& doc = project(1);
    add(doc, SRC, Flat(70.0));
    add(doc, SRC, Flat(70.0));
    add(doc, BGN, Flat(60.0));
    // An old entry is planted because the array must be emptied on failure too, or the caller
    // would see K1 values that belong to other pairs.
    doc.m_Calc.m_aK1 = {Flat(1.0)};
    EXPECT_EQ(doc.m_Calc.CalcK1Meas_3744(), -1);
    EXPECT_TRUE(doc.m_Calc.m_aK1.isEmpty());
}

// --- K2 ---

struct K2Case {
    const char* name;
    int code;
    double v;
    double s;
    double t;
    double k2;
    // Only code 0 marks single bands, with a limit of 2.0 dB. The verdict below applies that same
    // limit for code 0 and 4.0 dB for code 1.
    BYTE bandStatus;
    int status;
};

void PrintTo(const K2Case& c, std::ostream* os) { *os << c.name; }

class K2Room3744 : public SurfaceCalcTest, public ::testing::WithParamInterface<K2Case> {};

TEST_P(K2Room3744, RoomAbsorptionByEdition)
{
    const K2Case& c = GetParam();
    CVantoraDoc& doc = project(c.code);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    ri.m_dVolume = c.v;
    ri.m_dAreaS = c.s;
    // The time is the same in each band, so one expected K2 serves for all the bands and for the
    // single value.
    setHead(doc, REV, Reverb(c.t));
    ASSERT_EQ(doc.m_Calc.CalcK2_3744(), 0);
    for (int b = 20; b <= 40; ++b) {
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b), c.k2) << "band " << b;
        EXPECT_EQ(doc.m_Calc.m_K2.GetMeasStatus(b), c.bandStatus) << "band " << b;
    }
    EXPECT_FALSE(doc.m_Calc.m_K2.HasValue(19));
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, c.k2);
    EXPECT_EQ(doc.m_Calc.m_nK2Status, c.status);
}

// The limit cases show that K2 is rounded before it is compared. S = 6.048 gives 10 lg(2.512) =
// 4.0002, which passes as 4.0, and S = 2.34 gives 10 lg(1.585) = 2.0003, which passes as 2.0.
INSTANTIATE_TEST_SUITE_P(Cases, K2Room3744, ::testing::Values(
    // V 100, S 20, T 1.0: A = 16 m2, K2 = 10 lg(1 + 80/16) = 7.8
    K2Case{"c0_V100_S20_T1", 0, 100.0, 20.0, 1.0, 7.8, 2, 2},
    K2Case{"c1_V100_S20_T1", 1, 100.0, 20.0, 1.0, 7.8, 0, 2},
    // V 200, S 10, T 0.5: A = 64 m2, K2 = 2.1
    K2Case{"c0_V200_S10_T0_5", 0, 200.0, 10.0, 0.5, 2.1, 2, 2},
    K2Case{"c1_V200_S10_T0_5", 1, 200.0, 10.0, 0.5, 2.1, 0, 0},
    // V 100, T 1.0: S 2.34 gives 2.0, S 6.048 gives 4.0, S 6.5 gives 4.2
    K2Case{"c0_at_limit_2_0", 0, 100.0, 2.34, 1.0, 2.0, 0, 0},
    K2Case{"c1_at_limit_4_0", 1, 100.0, 6.048, 1.0, 4.0, 0, 0},
    K2Case{"c1_above_limit_4_2", 1, 100.0, 6.5, 1.0, 4.2, 0, 2},
    // Volume or area below 0.1: no value, no verdict
    K2Case{"c0_no_volume", 0, 0.09, 20.0, 1.0, -999.0, 0, 0},
    K2Case{"c1_no_area", 1, 100.0, 0.09, 1.0, -999.0, 0, 0}));

TEST_F(Calc3744, K2TreatsAZeroOrNegativeReverberationTimeAsMissing)
{
    CVantoraDoc& doc = project(0);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    // The unusable times sit in separate bands, and band 30 is among them because the single K2
    // depends on it.
    setHead(doc, REV, Reverb(1.0, 13, 43, {{22, 0.0}, {23, -0.3}, {24, -999.0}, {30, 0.0}}));
    doc.m_Calc.CalcK2_3744();
    for (int b : {22, 23, 24}) {
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b), -999.0) << "band " << b;
        EXPECT_EQ(doc.m_Calc.m_K2.GetMeasStatus(b), 0) << "band " << b;
    }
    // A neighbouring band keeps its normal value: with the project's volume of 100 m3 and surface
    // of 20 m2, T = 1.0 s gives A = 16 m2 and 7.8 dB.
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(21), 7.8);
    // The single K2 is taken at 1 kHz, which has no usable time: no value, no verdict.
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, -999.0);
    EXPECT_EQ(doc.m_Calc.m_nK2Status, 0);
}

TEST_F(Calc3744, K2SingleValueIsTakenAt1kHzOnBothScales)
{
    for (int filter : {0, 1}) {
        CVantoraDoc& doc = project(1, filter);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        const int b1k = filter == 0 ? 30 : 10;
        const int first = filter == 0 ? 13 : 5;
        const int last = filter == 0 ? 43 : 14;
        // Only the 1 kHz band gets a different time. A single K2 read from another band, or from a
        // third-octave index in an octave project, would not be 5.4.
        setHead(doc, REV, Reverb(1.0, first, last, {{b1k, 0.5}}, filter));
        doc.m_Calc.CalcK2_3744();
        // A = 0.16 * 100 / 0.5 = 32 m2: 10 lg(1 + 80/32) = 5.44
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, 5.4) << "filter " << filter;
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b1k), 5.4) << "filter " << filter;
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b1k - 1), 7.8) << "filter " << filter;
    }
}

TEST_F(Calc3744, K2FromTheReferenceSource)
{
    for (int code : {0, 1}) {
        CVantoraDoc& doc = project(code);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
        doc.m_Calc.m_LWRss = Flat(85.0, 13, 43, {{25, -999.0}});
        setHead(doc, RSS, Flat(75.0, 13, 43, {{25, -999.0}}));
        doc.m_Calc.CalcK2_3744();
        // Lr + 10 lg S - LWr = 75 + 13.01 - 85 = 3.0
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(30), 3.0) << "code " << code;
        // The same 3.0 dB lies above the limit of code 0 and below that of code 1, so one input
        // covers both outcomes.
        EXPECT_EQ(doc.m_Calc.m_K2.GetMeasStatus(30), code == 0 ? 2 : 0) << "code " << code;
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(25), -999.0) << "code " << code;
        EXPECT_EQ(doc.m_Calc.m_K2.GetMeasStatus(25), 0) << "code " << code;
        // The single K2 from the A-weighted levels.
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, 3.0) << "code " << code;
        // Source level and calibration are flat and lack the same band, so the A-weighted sums
        // differ by just as much as the bands do, and the single K2 is also 3.0.
        EXPECT_EQ(doc.m_Calc.m_nK2Status, code == 0 ? 2 : 0) << "code " << code;
    }
}

TEST_F(Calc3744, K2FreeFieldIsZeroAndAnUnsetMethodHasNoValue)
{
    // The environment method is left as project() sets it. The reverberation times and reference
    // data loaded below would give 7.8 and 23.0 dB by the other methods, so a K2 of 0 shows that
    // they are ignored.
    CVantoraDoc& doc = project(0);
    setHead(doc, REV, Reverb(1.0));
    setHead(doc, RSS, Flat(90.0));
    doc.m_Calc.m_LWRss = Flat(80.0);
    doc.m_Calc.CalcK2_3744();
    for (int b = 20; b <= 40; ++b)
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b), 0.0) << "band " << b;
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, 0.0);
    EXPECT_EQ(doc.m_Calc.m_nK2Status, 0);

    // Without a method K2 is unknown, which is not the same as 0: the bands get no value, and the
    // old verdict planted below must go.
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::None;
    doc.m_Calc.m_nK2Status = 2;
    doc.m_Calc.CalcK2_3744();
    for (int b = 20; b <= 40; ++b)
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b), -999.0) << "band " << b;
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, -999.0);
    EXPECT_EQ(doc.m_Calc.m_nK2Status, 0);
}

// --- Directivity ---

TEST_F(Calc3744, DirectivityLeavesOutAnExcludedMeasurement)
{
    CVantoraDoc& doc = project(1);
    add(doc, SRC, Flat(70.0), false, "A");
    add(doc, SRC, Flat(76.0), true, "B");
    add(doc, SRC, Flat(64.0), false, "C");
    // Average has to run before CalcDI_3744, which takes each position relative to the list head.
    // The excluded 76 dB must stay out of it; with B the mean would be 72.4 instead of 68.0.
    doc.Average(doc.GetList(SRC)); // energetic mean of 70 and 64: 68.0
    ASSERT_DOUBLE_EQ(doc.GetList(SRC)->GetHead().m_Spectrum.GetSpecLine(30), 68.0);

    ASSERT_EQ(doc.m_Calc.CalcDI_3744(), 0);
    const CCalc& c = doc.m_Calc;
    ASSERT_EQ(c.m_aDI.size(), 2);
    EXPECT_EQ(c.m_aDI[0].GetTitle(), "A");
    EXPECT_EQ(c.m_aDI[1].GetTitle(), "C");
    EXPECT_NEAR(c.m_aDI[0].GetSpecLine(30), 2.0, 1e-9);
    EXPECT_NEAR(c.m_aDI[1].GetSpecLine(30), -4.0, 1e-9);
    EXPECT_FALSE(c.m_aDI[0].HasValue(19));
    ASSERT_EQ(c.m_aDIA.size(), 2);
    EXPECT_NEAR(c.m_aDIA[0], 2.0, 1e-9);
    EXPECT_NEAR(c.m_aDIA[1], -4.0, 1e-9);
    // The maximum is chosen by magnitude but keeps its sign, so -4 wins over +2.
    EXPECT_NEAR(c.m_DIMax.GetSpecLine(30), -4.0, 1e-9);
    EXPECT_NEAR(c.m_dDIMaxA, -4.0, 1e-9);
    EXPECT_EQ(c.m_nDIStatus, 0);
    // Position mean 67.0; deviations +3 and -3: sqrt(18 / 1).
    EXPECT_NEAR(c.m_VI.GetSpecLine(30), std::sqrt(18.0), 1e-9);
    EXPECT_FALSE(c.m_VI.HasValue(19));
    EXPECT_NEAR(c.m_dVIA, std::sqrt(18.0), 1e-9);
}

TEST_F(Calc3744, NonUniformityNeedsTwoPositions)
{
    CVantoraDoc& doc = project(1);
    add(doc, SRC, Flat(70.0));
    // With the second position excluded n - 1 is zero, so no deviation can be formed. The
    // directivity needs only one position and is still reported, as 0 against its own average.
    add(doc, SRC, Flat(80.0), true);
    doc.Average(doc.GetList(SRC));
    doc.m_Calc.m_dVIA = 1.0;
    doc.m_Calc.CalcDI_3744();
    for (int b = 20; b <= 40; ++b)
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_VI.GetSpecLine(b), -999.0) << "band " << b;
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dVIA, -999.0);
    ASSERT_EQ(doc.m_Calc.m_aDIA.size(), 1);
    EXPECT_NEAR(doc.m_Calc.m_aDIA[0], 0.0, 1e-9);
}

struct DIMaxCase {
    const char* name;
    double head;          // surface average
    QList<double> levels; // flat position levels
    double diMax;         // DI*max of every band
    double diMaxA;
    int status;
};

void PrintTo(const DIMaxCase& c, std::ostream* os) { *os << c.name; }

class DIMax3744 : public SurfaceCalcTest, public ::testing::WithParamInterface<DIMaxCase> {};

TEST_P(DIMax3744, LargestMagnitudeEarliestOnATie)
{
    const DIMaxCase& c = GetParam();
    CVantoraDoc& doc = project(1);
    for (double l : c.levels)
        add(doc, SRC, Flat(l));
    // The head is set by hand, so it need not be the true average of the positions. That lets each
    // case choose its directivity values freely.
    setHead(doc, SRC, Flat(c.head));
    doc.m_Calc.CalcDI_3744();
    for (int b = 20; b <= 40; ++b)
        EXPECT_NEAR(doc.m_Calc.m_DIMax.GetSpecLine(b), c.diMax, 1e-9) << "band " << b;
    EXPECT_NEAR(doc.m_Calc.m_dDIMaxA, c.diMaxA, 1e-9);
    EXPECT_EQ(doc.m_Calc.m_nDIStatus, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, DIMax3744, ::testing::Values(
    DIMaxCase{"minus6_plus5_5", 70.0, {64.0, 75.5}, -6.0, -6.0, 2},
    DIMaxCase{"plus3_minus3", 70.0, {73.0, 67.0}, 3.0, 3.0, 0},
    DIMaxCase{"minus3_plus3", 70.0, {67.0, 73.0}, -3.0, -3.0, 0},
    DIMaxCase{"plus5_0_passes", 70.0, {75.0, 70.0}, 5.0, 5.0, 0},
    DIMaxCase{"plus5_1_fails", 70.0, {70.0, 75.1}, 5.1, 5.1, 2},
    // 70.3 - 67.2 and 64.1 - 67.2 differ in magnitude only by rounding noise: a tie.
    DIMaxCase{"tie_within_rounding_noise", 67.2, {70.3, 64.1}, 3.1, 3.1, 0}));

TEST_F(Calc3744, DirectivityWithBackgroundCorrectionUsesThePairsK1)
{
    CVantoraDoc& doc = project(1);
    bgnCorrection(true);
    add(doc, SRC, Flat(70.0));
    add(doc, SRC, Flat(64.0));
    add(doc, BGN, Flat(60.0));
    add(doc, BGN, Flat(60.0));
    doc.Average(doc.GetList(SRC)); // 68.0
    doc.Average(doc.GetList(BGN)); // 60.0
    // This K1 of the averages is the term subtracted from the head. The K1 of each pair is not
    // prepared here, because CalcDI_3744 fills m_aK1 itself.
    doc.m_Calc.CalcK1_3744();      // 68 over 60: 0.7
    ASSERT_EQ(doc.m_Calc.CalcDI_3744(), 0);

    const CCalc& c = doc.m_Calc;
    ASSERT_EQ(c.m_aK1.size(), 2);
    // (70 - 0.5) - (68 - 0.7) and (64 - 1.3) - (68 - 0.7)
    EXPECT_NEAR(c.m_aDI[0].GetSpecLine(30), 2.2, 1e-9);
    // The second position is only 4 dB above its background, so its K1 is held at 1.3: 62.7 - 67.3
    // = -4.6.
    EXPECT_NEAR(c.m_aDI[1].GetSpecLine(30), -4.6, 1e-9);
    // The A-weighted DI* stays on the uncorrected levels.
    EXPECT_NEAR(c.m_aDIA[0], 2.0, 1e-9);
    EXPECT_NEAR(c.m_aDIA[1], -4.0, 1e-9);
    // Corrected levels 69.5 and 62.7 about their mean 66.1.
    EXPECT_NEAR(c.m_VI.GetSpecLine(30), std::sqrt(2 * 3.4 * 3.4), 1e-9);
    // Unlike the A-weighted directivity above, this single value does follow the corrected levels.
    EXPECT_NEAR(c.m_dVIA, std::sqrt(2 * 3.4 * 3.4), 1e-9);
}

TEST_F(Calc3744, DirectivityStopsWhenThePairsDoNotMatch)
{
    CVantoraDoc& doc = project(1);
    bgnCorrection(true);
    add(doc, SRC, Flat(70.0));
    add(doc, SRC, Flat(64.0));
    // One background for two sources cannot be paired. The directivity then ends without results,
    // while the sound power goes on because it needs only K1 of the averages.
    add(doc, BGN, Flat(60.0));
    doc.Recalc(0);
    const CCalc& c = doc.m_Calc;
    EXPECT_TRUE(c.m_aDI.isEmpty());
    EXPECT_TRUE(c.m_aDIA.isEmpty());
    EXPECT_TRUE(c.m_aK1.isEmpty());
    EXPECT_FALSE(c.m_DIMax.HasValue(30));
    EXPECT_DOUBLE_EQ(c.m_dDIMaxA, -999.0);
    EXPECT_DOUBLE_EQ(c.m_dVIA, -999.0);
    // The sound power is still computed.
    EXPECT_TRUE(c.m_LW.HasValue(30));
    EXPECT_GT(c.m_dLWA, 0.0);
}

// --- Sound power ---

struct RoundCase {
    int code;
    double lp;
    double lwa;
};

TEST_F(Calc3744, TotalIsRoundedByEdition)
{
    // One band at 1 kHz (A-weighting 0), S = 1 m2, free field: L(WA) = Lp to 0.1 dB.
    const RoundCase cases[] = {
        {0, 87.26, 87.5}, {0, 87.24, 87.0}, {0, 87.75, 88.0}, {0, 87.74, 87.5},
        {1, 87.26, 87.3}, {1, 87.24, 87.2},
        {1, 0.02, -999.0}, {1, 0.1, 0.1}, // a total of 0.01 dB or less counts as none
    };
    for (const RoundCase& rc : cases) {
        CVantoraDoc& doc = project(rc.code);
        bands(doc, 30, 30);
        doc.m_ReportInfo.m_dAreaS = 1.0;
        setHead(doc, SRC, Flat(rc.lp));
        // K2 has to be computed first even in the free field, since a band without a K2 value gets
        // no sound power.
        doc.m_Calc.CalcK2_3744();
        ASSERT_EQ(doc.m_Calc.CalcLW_3744(), 0);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, rc.lwa) << "code " << rc.code << ", Lp " << rc.lp;
    }
}

TEST_F(Calc3744, SoundPowerNeedsASurfaceArea)
{
    CVantoraDoc& doc = project(1);
    doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
    add(doc, SRC, Flat(70.0));
    doc.Recalc(0);
    // The run before must leave a failed verdict, otherwise the reset to 0 at the end would prove
    // nothing.
    ASSERT_EQ(doc.m_Calc.m_nPosStatus, 2); // one position on a hemisphere

    // An area this small counts as missing, as 10 lg S would have no sensible value. The step then
    // returns 2 and has to clear each result, including the position verdict.
    doc.m_ReportInfo.m_dAreaS = 0.0009;
    EXPECT_EQ(doc.m_Calc.CalcLW_3744(), 2);
    EXPECT_TRUE(doc.m_Calc.m_LW.IsEmpty());
    EXPECT_TRUE(doc.m_Calc.m_Range.IsEmpty());
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, -999.0);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dRangeA, -999.0);
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0);
}

TEST_F(Calc3744, MissingK2BandLeavesThatBandWithoutSoundPower)
{
    CVantoraDoc& doc = project(1);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    setHead(doc, REV, Reverb(1.0, 13, 43, {{25, -999.0}}));
    setHead(doc, SRC, Flat(70.0));
    doc.m_Calc.CalcK2_3744();
    doc.m_Calc.CalcLW_3744();
    // A missing K2 must not be taken as 0, which would overstate this band as 83.0 dB.
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(25), -999.0);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(26), 75.2); // 70 - 7.8 + 13.0
}

// --- Microphone positions ---

struct PosCase {
    const char* name;
    int code;
    int shape;
    int n;        // included positions
    double range; // A-weighted range (one position raised by it)
    int status;
};

void PrintTo(const PosCase& c, std::ostream* os) { *os << c.name; }

class Positions3744 : public SurfaceCalcTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(Positions3744, ByShape)
{
    const PosCase& c = GetParam();
    CVantoraDoc& doc = project(c.code);
    doc.m_ReportInfo.m_nShape = SurfaceShape::FromStored(c.shape);
    // Only the first position is raised, so the range between the loudest and the quietest
    // position is exactly c.range.
    for (int i = 0; i < c.n; ++i)
        add(doc, SRC, Flat(i == 0 ? 70.0 + c.range : 70.0));
    // At 20 dB this position would stretch the range to 50 dB or more and raise the count by one,
    // so a failure to exclude it shows up in both criteria.
    add(doc, SRC, Flat(20.0), true); // excluded: neither counted nor in the range
    doc.m_Calc.m_nPosStatus = 2;
    doc.Recalc(0);
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, c.status);
    // A range needs at least two included positions, so it is not checked for fewer.
    if (c.n > 1) {
        EXPECT_NEAR(doc.m_Calc.m_dRangeA, c.range, 1e-9);
    }
}

// Where both criteria apply, the allowed range in dB equals the required number of positions, such
// as 10 for the hemisphere or 5 for its half. The quarter hemisphere needs three positions but has
// no range limit, and the cylinder shapes are not judged. Without an included position there is no
// verdict at all.
INSTANTIATE_TEST_SUITE_P(Cases, Positions3744, ::testing::Values(
    PosCase{"hemisphere_9", 1, 0, 9, 0.0, 2},
    PosCase{"hemisphere_10_range_10_0", 1, 0, 10, 10.0, 0},
    PosCase{"hemisphere_10_range_10_1", 1, 0, 10, 10.1, 2},
    PosCase{"half_hemisphere_4", 1, 1, 4, 0.0, 2},
    PosCase{"half_hemisphere_5_range_5_0", 1, 1, 5, 5.0, 0},
    PosCase{"half_hemisphere_5_range_5_1", 0, 1, 5, 5.1, 2},
    PosCase{"quarter_hemisphere_2", 1, 2, 2, 0.0, 2},
    PosCase{"quarter_hemisphere_no_range_limit", 1, 2, 3, 40.0, 0},
    PosCase{"box1_9_range_9_0", 1, 3, 9, 9.0, 0},
    PosCase{"box1_9_range_9_1", 1, 3, 9, 9.1, 2},
    PosCase{"box1_8", 1, 3, 8, 0.0, 2},
    PosCase{"box2_6_range_6_1", 1, 4, 6, 6.1, 2},
    PosCase{"box3_4_range_4_0", 0, 5, 4, 4.0, 0},
    PosCase{"box3_3", 1, 5, 3, 0.0, 2},
    PosCase{"cylinder_any_range", 1, 6, 2, 40.0, 0},
    PosCase{"half_cylinder", 1, 7, 1, 0.0, 0},
    PosCase{"quarter_cylinder", 0, 8, 1, 0.0, 0},
    PosCase{"no_included_position", 1, 0, 0, 0.0, 0}));

TEST_F(Calc3744, FirstEditionMarksTheBandsThatFailAPositionsCriterion)
{
    for (int code : {0, 1}) {
        // One position is 10.5 dB higher in band 25 only. That breaks the 10 dB limit in the band
        // but hardly moves the A-weighted range, so the overall verdict stays 0 and the band mark
        // of code 0 is the only sign.
        CVantoraDoc& doc = project(code);
        doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
        for (int i = 0; i < 10; ++i)
            add(doc, SRC, Flat(70.0, 13, 43, {{25, i == 0 ? 80.5 : 70.0}}));
        doc.Recalc(0);
        EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0) << "code " << code;
        EXPECT_NEAR(doc.m_Calc.m_Range.GetSpecLine(25), 10.5, 1e-9);
        EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(25), code == 0 ? 2 : 0) << "code " << code;
        EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(26), 0) << "code " << code;

        // Nine positions: every band has too few.
        doc.GetList(SRC)->RemoveAt(doc.GetList(SRC)->GetTailPosition());
        doc.Recalc(SRC);
        EXPECT_EQ(doc.m_Calc.m_nPosStatus, 2) << "code " << code;
        for (int b = 20; b <= 40; ++b)
            EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(b), code == 0 ? 2 : 0) << "band " << b;
    }
}

// --- The whole calculation ---

TEST_F(Calc3744, RecalcMatchesTheStandardsFormulas)
{
    // Ten positions of 70 dB over 62 dB background on a hemisphere of 20 m2 in a room of
    // 100 m3 with T = 1.0 s:
    //   K1 = -10 lg(1 - 10^(-0.8)) = 0.75 -> 0.7,  A = 0.16 V / T = 16 m2,
    //   K2 = 10 lg(1 + 4 S / A) = 7.78 -> 7.8,    10 lg S = 13.01,
    //   LW = Lp - K1 - K2 + 10 lg S = 74.5 (75.2 without K1).
    for (bool bOn : {true, false}) {
        CVantoraDoc& doc = project(1);
        bgnCorrection(bOn);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nShape = SurfaceShape::Hemisphere1;
        ri.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        for (int i = 0; i < 10; ++i) {
            add(doc, SRC, Flat(70.0));
            add(doc, BGN, Flat(62.0));
        }
        add(doc, REV, Reverb(1.0));
        doc.Recalc(0);

        const CCalc& c = doc.m_Calc;
        const double lw = bOn ? 74.5 : 75.2;
        for (int b = 20; b <= 40; ++b) {
            EXPECT_DOUBLE_EQ(c.m_K1.GetSpecLine(b), 0.7) << "band " << b;
            EXPECT_DOUBLE_EQ(c.m_K2.GetSpecLine(b), 7.8) << "band " << b;
            EXPECT_DOUBLE_EQ(c.m_LW.GetSpecLine(b), lw) << "band " << b;
        }
        for (const QSpectrum* s : {&c.m_LW, &c.m_K1, &c.m_K2, &c.m_Range, &c.m_VI})
            EXPECT_FALSE(s->HasValue(19) || s->HasValue(41));
        // The total is formed from the rounded band level lw and then rounded to 0.1 dB, not from
        // the unrounded 74.51.
        EXPECT_DOUBLE_EQ(c.m_dLWA, std::floor(FlatASum(lw, 20, 40) * 10.0 + 0.5) / 10.0);
        EXPECT_DOUBLE_EQ(c.m_dK2, 7.8);
        EXPECT_EQ(c.m_nK1Status, 1);
        // The verdicts differ although both corrections are applied: 8 dB over the background
        // leaves no band at its limit, while 7.8 dB for K2 exceeds the 4.0 dB that code 1 allows.
        EXPECT_EQ(c.m_nK2Status, 2);
        EXPECT_EQ(c.m_nPosStatus, 0);
        EXPECT_EQ(c.m_nDIStatus, 0);
        // The K1 of each position exists only while the correction is on; K1 of the averages is
        // expected in both runs.
        EXPECT_EQ(c.m_aK1.size(), bOn ? 10 : 0);
        ASSERT_EQ(c.m_aDI.size(), 10);
        EXPECT_NEAR(c.m_aDI[3].GetSpecLine(30), 0.0, 1e-9);
        EXPECT_NEAR(c.m_dRangeA, 0.0, 1e-9);
    }
}

TEST_F(Calc3744, RecalculationLeavesNothingStale)
{
    CVantoraDoc& doc = project(1);
    bgnCorrection(true);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_nShape = SurfaceShape::Hemisphere1;
    ri.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    // The input makes all four criteria fail at once. The source average of 67.4 lies below the
    // background, T = 2.0 s gives a K2 of 10.4, two positions are too few for a hemisphere, and 60
    // - 67.4 = -7.4 exceeds the directivity limit.
    add(doc, SRC, Flat(70.0));
    add(doc, SRC, Flat(60.0));
    add(doc, BGN, Flat(68.0));
    add(doc, BGN, Flat(68.0));
    add(doc, REV, Reverb(2.0));
    doc.Recalc(0);
    // A reference to the live results, so the checks after the second Recalc read the new state
    // and not a copy.
    const CCalc& c = doc.m_Calc;
    ASSERT_EQ(c.m_nK1Status, 2);
    ASSERT_EQ(c.m_nK2Status, 2);
    ASSERT_EQ(c.m_nPosStatus, 2);
    ASSERT_EQ(c.m_nDIStatus, 2);
    ASSERT_EQ(c.m_aK1.size(), 2);

    // Only the "Average" heads are left.
    for (int id : {SRC, BGN, REV}) {
        CPowerDataList* list = doc.GetList(id);
        // The head entry holds the "Average" and the measurements follow it. Removing from the
        // tail until one entry is left therefore deletes the measurements and keeps a head that
        // must not be used as input any more.
        while (list->GetCount() > 1)
            list->RemoveAt(list->GetTailPosition());
    }
    doc.Recalc(0);
    for (int v : {c.m_nK1Status, c.m_nK2Status, c.m_nPosStatus, c.m_nDIStatus})
        EXPECT_EQ(v, 0);
    for (double v : {c.m_dLWA, c.m_dRangeA, c.m_dK1A, c.m_dK2, c.m_dDIMaxA, c.m_dVIA})
        EXPECT_DOUBLE_EQ(v, -999.0);
    // All 44 band slots are searched, not just 20..40, so leftovers outside the range are found as
    // well.
    for (const QSpectrum* s : {&c.m_LW, &c.m_K1, &c.m_K2, &c.m_Range, &c.m_DIMax, &c.m_VI})
        for (int b = 0; b < 44; ++b)
            EXPECT_FALSE(s->HasValue(b)) << "band " << b;
    EXPECT_TRUE(c.m_aDI.isEmpty());
    EXPECT_TRUE(c.m_aDIA.isEmpty());
    EXPECT_TRUE(c.m_aK1.isEmpty());
}

TEST_F(Calc3744, SwitchingTheCorrectionOffDropsThePerPositionK1)
{
    CVantoraDoc& doc = project(1);
    bgnCorrection(true);
    add(doc, SRC, Flat(70.0));
    add(doc, BGN, Flat(60.0));
    doc.Recalc(0);
    ASSERT_EQ(doc.m_Calc.m_aK1.size(), 1);
    // Kept as a plain number because the next Recalc overwrites the spectrum.
    const double lwOn = doc.m_Calc.m_LW.GetSpecLine(30);

    bgnCorrection(false);
    doc.Recalc(102);
    EXPECT_TRUE(doc.m_Calc.m_aK1.isEmpty());
    // K1 is still computed and shown, but not applied.
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(30), 0.5);
    // 70 over 60 dB gives K1 = 0.46, rounded to 0.5, so the level must rise by exactly that much
    // once K1 is no longer subtracted.
    EXPECT_NEAR(doc.m_Calc.m_LW.GetSpecLine(30) - lwOn, 0.5, 1e-9);
}

} // namespace

}  // namespace calc3744_test
