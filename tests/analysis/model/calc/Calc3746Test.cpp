// ISO 3746: K1 per band and of the A-weighted levels, K2, sound power from the
// A-weighted levels and the microphone positions.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/model/SurfaceCalcFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc3746_test {

using namespace vt::surfacetest;

namespace {

// Drives the ISO 3746 steps in a document's m_Calc with flat spectra whose results can be worked
// out by hand. Some tests place a head spectrum with setHead and call the K1, K2 and sound power
// steps one after the other; others add single measurements and let Recalc do the averaging and
// the steps. The power step reads the K1 and K2 results left in m_Calc, so those steps run before
// it. Project codes 2 and 3 are the two editions, which differ in the rounding of the total and in
// the positions required. A level of -999.0 means no value.
constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;

class Calc3746 : public SurfaceCalcTest {};

TEST_F(Calc3746, K1BandsAtTheBoundsOfTheStandard)
{
    // Single bands are overridden so that one pass covers each branch: over the 60 dB source, a
    // background of 57.1 gives dL 2.9 and 49.9 gives 10.1.
    CVantoraDoc& doc = project(3);
    setHead(doc, SRC, Flat(60.0, 13, 43, {{25, -999.0}}));
    setHead(doc, BGN, Flat(40.0, 13, 43, {{20, 57.0}, {21, 57.1}, {22, 50.0}, {23, 49.9},
                                          {24, -999.0}}));
    ASSERT_EQ(doc.m_Calc.CalcK1_3746(), 0);

    struct { int band; double k1; BYTE status; } const expected[] = {
        {20, 3.0, 16},   // dL 3.0: computed
        {21, 3.0, 2},    // dL 2.9: at the limit
        {22, 0.5, 16},   // dL 10.0
        {23, 0.0, 0},    // dL 10.1: no correction
        {24, -999.0, 0}, // no background value
        {25, -999.0, 0}, // no source value
    };
    // Value and status are compared together because 3.0 dB occurs both as a computed K1 (3.02
    // rounded, status 16) and as the limit (status 2).
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(e.band), e.k1) << "band " << e.band;
        EXPECT_EQ(doc.m_Calc.m_K1.GetMeasStatus(e.band), e.status) << "band " << e.band;
    }
    // Both spectra hold a level in band 19, so its absence here comes from the band range, which
    // starts at 20, and not from missing input.
    EXPECT_FALSE(doc.m_Calc.m_K1.HasValue(19));
}

TEST_F(Calc3746, K1OfTheAWeightedLevels)
{
    struct Case {
        QSpectrum bgn; // under a flat source of 70 dB
        double k1A;
        int status;
    };
    const Case cases[] = {
        {Flat(67.1), 3.0, 2},     // dLA 2.9
        {Flat(67.0), 3.0, 16},    // dLA 3.0: 3.02
        {Flat(64.0), 1.3, 16},    // dLA 6.0
        {Flat(60.0), 0.5, 16},    // dLA 10.0
        {Flat(59.9), 0.0, 0},     // dLA 10.1
        {QSpectrum(), -999.0, 0}, // no background
    };
    // Flat spectra receive the same A-weighted sum on top of their level, so dLA equals the plain
    // level difference: 70 - 67.1 = 2.9.
    for (const Case& c : cases) {
        CVantoraDoc& doc = project(2);
        // No case expects 1, so a status of 0 has to be written by the step and cannot be a
        // leftover.
        doc.m_Calc.m_nK1Status = 1;
        setHead(doc, SRC, Flat(70.0));
        setHead(doc, BGN, c.bgn);
        doc.m_Calc.CalcK1_3746();
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK1A, c.k1A) << "background " << c.bgn.GetSpecLine(30);
        EXPECT_EQ(doc.m_Calc.m_nK1Status, c.status) << "background " << c.bgn.GetSpecLine(30);
    }
}

TEST_F(Calc3746, K2HasNoBandMarksAndALimitOf7dB)
{
    struct Case {
        int code;
        double s;
        double k2;
        int status;
    };
    // V 100, T 1.0: S 20 gives 7.8, S 16.05 gives 7.0, S 17 gives 7.2, S 10 gives 5.4.
    const Case cases[] = {{2, 20.0, 7.8, 2}, {3, 20.0, 7.8, 2}, {2, 16.05, 7.0, 0},
                          {3, 17.0, 7.2, 2}, {3, 10.0, 5.4, 0}};
    // With A = 0.16 * 100 / 1.0 = 16 m2, S 16.05 gives 10 lg(1 + 64.2/16) = 7.0005 dB. Its status
    // stays 0, so the 7 dB limit applies to the rounded K2.
    for (const Case& c : cases) {
        CVantoraDoc& doc = project(c.code);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        doc.m_ReportInfo.m_dAreaS = c.s;
        // One reverberation time for every band makes K2 the same in each band and in the
        // A-weighted value.
        setHead(doc, REV, Reverb(1.0));
        ASSERT_EQ(doc.m_Calc.CalcK2_3746(), 0);
        for (int b = 20; b <= 40; ++b) {
            ASSERT_DOUBLE_EQ(doc.m_Calc.m_K2.GetSpecLine(b), c.k2) << "S " << c.s;
            // Even a K2 of 7.8 leaves the bands unmarked; the excess shows only in m_nK2Status.
            ASSERT_EQ(doc.m_Calc.m_K2.GetMeasStatus(b), 0) << "S " << c.s;
        }
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dK2, c.k2) << "S " << c.s;
        EXPECT_EQ(doc.m_Calc.m_nK2Status, c.status) << "code " << c.code << ", S " << c.s;
    }
}

TEST_F(Calc3746, TotalFromTheAWeightedLevelsMatchesTheStandardsFormula)
{
    // Flat 70 dB over 64 dB background, S = 20 m2, V = 100 m3, T = 1.0 s:
    //   K1A = -10 lg(1 - 10^(-0.6)) = 1.26 -> 1.3,  K2 = 10 lg(1 + 80/16) = 7.8,
    //   LWA = LpA - K1A - K2 + 10 lg S.
    const double lpA = std::floor(FlatASum(70.0, 20, 40) * 10.0 + 0.5) / 10.0;
    for (bool bOn : {true, false}) {
        CVantoraDoc& doc = project(3);
        bgnCorrection(bOn);
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        // Four equal positions average to the level of one, so the 70 and 64 dB of the formula
        // hold after the averaging.
        for (int i = 0; i < 4; ++i) {
            add(doc, SRC, Flat(70.0));
            add(doc, BGN, Flat(64.0));
        }
        add(doc, REV, Reverb(1.0));
        doc.Recalc(0);

        const CCalc& c = doc.m_Calc;
        const double k1A = bOn ? 1.3 : 0.0;
        const double expected = lpA - k1A - 7.8 + 10.0 * std::log10(20.0);
        // K1A is computed and marked in both passes. Switching the correction off only keeps it
        // out of the sound power.
        EXPECT_DOUBLE_EQ(c.m_dK1A, 1.3);
        EXPECT_EQ(c.m_nK1Status, 16);
        EXPECT_NEAR(c.m_dLWA, std::floor(expected * 10.0 + 0.5) / 10.0, 1e-9) << "on " << bOn;
        // Per band: 70 - 1.3 - 7.8 + 13.0, or without K1 70 - 7.8 + 13.0.
        EXPECT_DOUBLE_EQ(c.m_LW.GetSpecLine(30), bOn ? 73.9 : 75.2);
        EXPECT_FALSE(c.m_LW.HasValue(19));
        // No directivity under ISO 3746.
        EXPECT_TRUE(c.m_aDI.isEmpty());
    }
}

TEST_F(Calc3746, TotalIsRoundedByEdition)
{
    // One band at 1 kHz, free field, Lp = 87.0; 10 lg S adds 0.5 or 0.49 dB.
    struct Case {
        int code;
        // The exponent of the area, so that 10 lg S is ten times this number: 0.049 gives 0.49 dB.
        double lgS;
        double lwa;
    };
    // Code 2 rounds to whole decibels, so 87.5 becomes 88 and 87.49 becomes 87. Code 3 rounds to
    // 0.1 dB, so 87.49 becomes 87.5 and 87.43 becomes 87.4.
    const Case cases[] = {{2, 0.05, 88.0}, {2, 0.049, 87.0}, {3, 0.05, 87.5}, {3, 0.049, 87.5},
                          {3, 0.043, 87.4}};
    for (const Case& c : cases) {
        CVantoraDoc& doc = project(c.code);
        // A-weighting is 0 dB at 1 kHz, so with this band alone the total equals the band level
        // before rounding.
        bands(doc, 30, 30);
        doc.m_ReportInfo.m_dAreaS = std::pow(10.0, c.lgS);
        setHead(doc, SRC, Flat(87.0));
        doc.m_Calc.CalcK1_3746();
        doc.m_Calc.CalcK2_3746();
        ASSERT_EQ(doc.m_Calc.CalcLW_3746(), 0);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, c.lwa) << "code " << c.code << ", lg S " << c.lgS;
    }
}

TEST_F(Calc3746, TotalNeedsK1AOnlyWhileTheCorrectionIsOn)
{
    for (bool bOn : {true, false}) {
        CVantoraDoc& doc = project(3);
        bgnCorrection(bOn);
        setHead(doc, SRC, Flat(70.0)); // no background at all
        doc.m_Calc.CalcK1_3746();
        doc.m_Calc.CalcK2_3746();
        doc.m_Calc.CalcLW_3746();
        if (bOn) {
            EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, -999.0);
        } else {
            // Band 30 alone contributes 83 dB, so a computed total must lie above 80 while a
            // missing one stays at -999.0.
            EXPECT_GT(doc.m_Calc.m_dLWA, 80.0);
        }
        // The bands take a missing K1 as none.
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), 83.0) << "on " << bOn;
    }
}

TEST_F(Calc3746, TotalNeedsK2)
{
    CVantoraDoc& doc = project(2);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::None;
    setHead(doc, SRC, Flat(70.0));
    doc.m_Calc.CalcK2_3746();
    // A plausible old total, which the power step has to overwrite with the missing value when K2
    // is absent.
    doc.m_Calc.m_dLWA = 80.0;
    doc.m_Calc.CalcLW_3746();
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, -999.0);
    // Unlike a missing K1, which counts as none, a missing K2 also takes the value from the bands.
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), -999.0);
}

TEST_F(Calc3746, SoundPowerNeedsASurfaceArea)
{
    CVantoraDoc& doc = project(3);
    doc.m_ReportInfo.m_dAreaS = 0.0;
    doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
    add(doc, SRC, Flat(70.0));
    doc.Recalc(0);
    // Recalc has already run this step; it is called again for its return code, 2 without an area
    // as against 0 on success.
    EXPECT_EQ(doc.m_Calc.CalcLW_3746(), 2);
    EXPECT_TRUE(doc.m_Calc.m_LW.IsEmpty());
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, -999.0);
    // The position status is 0 as well, so no mark on the microphone positions appears beside the
    // absent result.
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0);
}

struct PosCase {
    const char* name;
    int code;
    int shape;
    int n;
    // Level of the first position above the others in dB, which is also the spread between the
    // highest and lowest included position.
    double range;
    int status;
};

// GoogleTest finds this overload through the namespace of PosCase and prints the case name instead
// of the raw bytes.
void PrintTo(const PosCase& c, std::ostream* os) { *os << c.name; }

// SurfaceCalcTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Positions3746 : public SurfaceCalcTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(Positions3746, ByShape)
{
    const PosCase& c = GetParam();
    CVantoraDoc& doc = project(c.code);
    doc.m_ReportInfo.m_nShape = SurfaceShape::FromStored(c.shape);
    for (int i = 0; i < c.n; ++i)
        add(doc, SRC, Flat(i == 0 ? 70.0 + c.range : 70.0));
    // This excluded measurement would widen the spread to at least 60 dB and raise the count by
    // one if it were included, so each case also checks that it is left out.
    add(doc, SRC, Flat(10.0), true);
    doc.Recalc(0);
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, c.status);
    // ISO 3746 never marks the bands of the sound power.
    for (int b = 20; b <= 40; ++b)
        ASSERT_EQ(doc.m_Calc.m_LW.GetMeasStatus(b), 0) << "band " << b;
}

// The spread may reach twice the number of positions in dB but not exceed it: 4 positions allow
// 8.0 and 9 allow 18.0, while 0.1 dB more gives status 2. The other cases fix the minimum count
// per shape, where three positions on a half hemisphere suffice only in the second edition.
INSTANTIATE_TEST_SUITE_P(Cases, Positions3746, ::testing::Values(
    PosCase{"hemisphere_3", 3, 0, 3, 0.0, 2},
    PosCase{"hemisphere_4_range_8_0", 2, 0, 4, 8.0, 0},
    PosCase{"hemisphere_4_range_8_1", 2, 0, 4, 8.1, 2},
    PosCase{"half_hemisphere_3_first_edition", 2, 1, 3, 0.0, 2},
    PosCase{"half_hemisphere_3_second_edition", 3, 1, 3, 0.0, 0},
    PosCase{"quarter_hemisphere_3_range_6_0", 3, 2, 3, 6.0, 0},
    PosCase{"quarter_hemisphere_3_range_6_1", 3, 2, 3, 6.1, 2},
    PosCase{"box1_9_range_18_0", 2, 3, 9, 18.0, 0},
    PosCase{"box1_9_range_18_1", 2, 3, 9, 18.1, 2},
    PosCase{"box1_4", 3, 3, 4, 0.0, 2},
    PosCase{"box2_3", 2, 4, 3, 0.0, 2},
    PosCase{"box3_3_range_6_0", 2, 5, 3, 6.0, 0},
    PosCase{"cylinder", 3, 6, 1, 0.0, 0},
    PosCase{"no_included_position", 2, 0, 0, 0.0, 0}));

} // namespace

}  // namespace calc3746_test
