// ISO 3745: K1 from the pairs of source and background measurement, its verdict,
// directivity index and factor per position, sound power with the meteorological
// corrections C1 and C2, and the microphone-positions check.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/model/SurfaceCalcFixture.h"
#include "analysis/model/calc/ClimateCorrections.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc3745_test {

using namespace vt::surfacetest;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;

double round1(double x) { return std::floor(x * 10.0 + 0.50001) / 10.0; }

class Calc3745 : public SurfaceCalcTest {
protected:
    // Anechoic room: S = 10 m2, 23 degrees C, 101.325 kPa, bands 20..40.
    CVantoraDoc& anechoic()
    {
        CVantoraDoc& doc = project(5);
        doc.m_ReportInfo.m_dAreaS = 10.0;
        doc.m_ReportInfo.m_dTemperature = 23.0;
        doc.m_ReportInfo.m_dBaroPressure = 101.325;
        return doc;
    }
};

TEST(Climate3745, C1AndC2)
{
    struct Case {
        double theta, p, c1, c2;
    };
    const Case cases[] = {
        {23.0, 101.325, -0.1212, 0.0},  // reference conditions of C2
        {20.0, 101.3, -0.1422, -0.0653},
        // Away from 101.325 kPa C2 has -10 lg(p/p0), as C1 has: +0.2345 dB at 96 kPa.
        {23.0, 96.0, 0.1133, 0.2345},
        {15.0, 101.325, -0.1807, -0.1784},
        {30.0, 101.325, -0.0705, 0.1522},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.theta << " C, " << k.p << " kPa");
        EXPECT_NEAR(ClimateCorrections::C1Iso3745(k.theta, k.p), k.c1, 0.0001);
        EXPECT_NEAR(ClimateCorrections::C2Iso3745(k.theta, k.p), k.c2, 0.0001);
    }
    // ps = 101.3 kPa and 20 degrees C: C1 + C2 = -0.21 dB.
    EXPECT_NEAR(ClimateCorrections::C1Iso3745(20.0, 101.3) + ClimateCorrections::C2Iso3745(20.0, 101.3),
                -0.21, 0.005);
}

TEST_F(Calc3745, SoundPowerWithTheClimateCorrections)
{
    struct Case {
        double theta, p, lw;
    };
    // Lp 80 dB, 10 lg S = 10 dB.
    const Case cases[] = {
        {23.0, 101.325, 89.9}, // C1 -0.12, C2 0
        {23.0, 96.0, 90.3},    // C1 +0.11, C2 +0.23
        {20.0, 101.3, 89.8},   // C1 + C2 = -0.21
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.theta << " C, " << c.p << " kPa");
        CVantoraDoc& doc = anechoic();
        doc.m_ReportInfo.m_dTemperature = c.theta;
        doc.m_ReportInfo.m_dBaroPressure = c.p;
        add(doc, SRC, Flat(80.0));
        add(doc, SRC, Flat(80.0));
        doc.Recalc(0);
        for (int b = 20; b <= 40; ++b)
            ASSERT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(b), c.lw) << "band " << b;
        EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(19));
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, round1(FlatASum(c.lw, 20, 40)));
    }
}

TEST_F(Calc3745, AreaPressureAndTemperatureWindow)
{
    struct Case {
        double S, p, theta;
        int result;
    };
    const Case cases[] = {
        {10.0, 101.325, 15.0, 0}, {10.0, 101.325, 30.0, 0},  {10.0, 101.325, 14.9, 2},
        {10.0, 101.325, 30.1, 2}, {10.0, 101.325, -999.0, 2}, {0.0, 101.325, 23.0, 2},
        {10.0, 0.0, 23.0, 2},     {10.0, -999.0, 23.0, 2},   {NAN, 101.325, 23.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.S << ", " << c.p << " kPa, " << c.theta << " C");
        CVantoraDoc& doc = anechoic();
        doc.m_ReportInfo.m_dAreaS = c.S;
        doc.m_ReportInfo.m_dBaroPressure = c.p;
        doc.m_ReportInfo.m_dTemperature = c.theta;
        add(doc, SRC, Flat(80.0));
        doc.Average(doc.GetList(SRC));
        doc.m_Calc.m_LW = Flat(99.0); // of an earlier run
        doc.m_Calc.m_dLWA = 99.0;
        doc.m_Calc.m_nPosStatus = 2;
        doc.m_Calc.m_Range = Flat(1.0);

        EXPECT_EQ(doc.m_Calc.CalcLW_3745(), c.result);
        if (c.result == 2) {
            EXPECT_TRUE(doc.m_Calc.m_LW.IsEmpty());
            EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);
            EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0);
            EXPECT_TRUE(doc.m_Calc.m_Range.IsEmpty());
        } else {
            EXPECT_TRUE(HasValue(doc.m_Calc.m_dLWA));
        }
    }
}

TEST_F(Calc3745, K1OfThePairsAndOfTheProject)
{
    CVantoraDoc& doc = anechoic();
    add(doc, SRC, Flat(80.0, 13, 43, {{27, -999.0}}));
    add(doc, BGN, Flat(50.0, 13, 43, {{21, 70.1}, {22, 70.0}, {23, 60.0}, {24, 59.9},
                                      {25, 68.2}, {26, -999.0}}));
    doc.Recalc(0);

    struct { int band; double k; BYTE pairStatus; BYTE finalStatus; } const expected[] = {
        {21, 0.5, 2, 2},        // dL 9.9: at the limit
        {22, 0.5, 16, 2},       // dL 10.0: 0.46 from the formula; 0.5 is the limit
        {23, 0.0, 16, 1},       // dL 20.0: 0.04 from the formula
        {24, 0.0, 0, 1},        // dL 20.1: no correction
        {25, 0.3, 16, 16},      // dL 11.8
        {30, 0.0, 0, 1},        // dL 30
    };
    ASSERT_EQ(doc.m_Calc.m_aK1.size(), 1);
    const QSpectrum& pair = doc.m_Calc.m_aK1[0];
    for (const auto& e : expected) {
        SCOPED_TRACE(e.band);
        EXPECT_DOUBLE_EQ(pair.GetSpecLine(e.band), e.k);
        EXPECT_EQ(pair.GetMeasStatus(e.band), e.pairStatus);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(e.band), e.k);
        EXPECT_EQ(doc.m_Calc.m_K1.GetMeasStatus(e.band), e.finalStatus);
    }
    // No background value: no K1 of the pair, and none needed in the project.
    EXPECT_EQ(pair.GetSpecLine(26), NO_VALUE);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(26), 0.0);
    EXPECT_EQ(doc.m_Calc.m_K1.GetSpecLine(27), NO_VALUE); // no source value
    EXPECT_FALSE(doc.m_Calc.m_K1.HasValue(19));
    EXPECT_EQ(doc.m_Calc.m_dK1A, NO_VALUE);
}

TEST_F(Calc3745, ExcludedSourceTakesNoPairAndUnpairedListsLeaveK1Empty)
{
    CVantoraDoc& doc = anechoic();
    add(doc, SRC, Flat(80.0), true);
    add(doc, SRC, Flat(80.0));
    add(doc, BGN, Flat(75.0));
    add(doc, BGN, Flat(65.0));
    doc.Recalc(0);
    ASSERT_EQ(doc.m_Calc.m_aK1.size(), 1);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_aK1[0].GetSpecLine(30), 0.1); // with the second background

    add(doc, SRC, Flat(80.0));
    doc.m_Calc.m_dK1A = 1.0;
    EXPECT_EQ(doc.m_Calc.CalcK1_3745(), -1);
    EXPECT_TRUE(doc.m_Calc.m_K1.IsEmpty());
    EXPECT_TRUE(doc.m_Calc.m_aK1.isEmpty());
    EXPECT_EQ(doc.m_Calc.m_dK1A, NO_VALUE);
    EXPECT_EQ(doc.m_Calc.m_nK1Status, 0);
}

TEST_F(Calc3745, BackgroundVerdict)
{
    struct Case {
        const char* what;
        QSpectrum bgn;
        int status;
        QSpectrum src = Flat(80.0); // the source, 80 dB in every band unless given
    };
    const Case cases[] = {
        {"far below", Flat(50.0), 1},
        {"one limited band, L(A) -0.4 dB", Flat(50.0, 13, 43, {{34, 75.0}}), 1},
        {"two limited bands, L(A) -0.8 dB", Flat(50.0, 13, 43, {{33, 75.0}, {34, 75.0}}), 2},
        {"every band limited", Flat(75.0), 2},
        {"no background in the band range", Flat(50.0, 13, 19), 0},
        // Without a source L(A) nothing can fail: the criterion counts as met.
        {"no source level in the band range", Flat(50.0), 1, Flat(80.0, 13, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVantoraDoc& doc = anechoic();
        add(doc, SRC, c.src);
        add(doc, BGN, c.bgn);
        doc.Recalc(0);
        EXPECT_EQ(doc.m_Calc.m_nK1Status, c.status);
        // The step forms its verdict afresh.
        doc.m_Calc.m_nK1Status = c.status == 2 ? 1 : 2;
        doc.m_Calc.CalcK1_3745();
        EXPECT_EQ(doc.m_Calc.m_nK1Status, c.status);
    }
}

TEST_F(Calc3745, SoundPowerSubtractsK1OnlyWhileTheCorrectionIsOn)
{
    for (bool bOn : {false, true}) {
        CVantoraDoc& doc = anechoic();
        bgnCorrection(bOn);
        add(doc, SRC, Flat(80.0));
        add(doc, BGN, Flat(50.0, 13, 43, {{21, 70.1}}));
        doc.Recalc(0);
        ASSERT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(21), 0.5);
        // 80 - K1 - 0.12 + 10.
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(21), bOn ? 89.4 : 89.9) << bOn;
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(22), 89.9) << bOn;
    }
}

TEST_F(Calc3745, DirectivityIndexAndFactorPerPosition)
{
    CVantoraDoc& doc = anechoic();
    bgnCorrection(true);
    // "Average" 10 lg((10^8.3 + 10^7.8 + 10^7.57)/3) = 80.0 dB; K1 0 everywhere.
    for (double lp : {83.0, 78.0, 75.7}) {
        add(doc, SRC, Flat(lp), false, QStringLiteral("P %1").arg(lp));
        add(doc, BGN, Flat(40.0));
    }
    doc.Recalc(0);
    ASSERT_EQ(doc.m_Calc.m_aDI.size(), 3);
    ASSERT_EQ(doc.m_Calc.m_aQ.size(), 3);

    struct { double di, q; } const expected[] = {{3.0, 2.0}, {-2.0, 0.6}, {-4.3, 0.4}};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(doc.m_Calc.m_aDI[m].GetSpecLine(30), expected[m].di, 1e-9);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_aQ[m].GetSpecLine(30), expected[m].q);
        EXPECT_EQ(doc.m_Calc.m_aDI[m].GetTitle(), doc.m_Calc.m_aQ[m].GetTitle());
        EXPECT_FALSE(doc.m_Calc.m_aDI[m].HasValue(19));
        EXPECT_FALSE(doc.m_Calc.m_aQ[m].HasValue(41));
    }
    EXPECT_EQ(doc.m_Calc.m_aDI[0].GetTitle(), QStringLiteral("P 83"));

    // With the correction off there are no directivity results.
    bgnCorrection(false);
    doc.Recalc(0);
    EXPECT_TRUE(doc.m_Calc.m_aDI.isEmpty());
    EXPECT_TRUE(doc.m_Calc.m_aQ.isEmpty());
    EXPECT_EQ(doc.m_Calc.m_aK1.size(), 3); // K1 is computed whatever the switch says
}

TEST_F(Calc3745, PositionsLimitIsHalfTheNumberOfIncludedPositions)
{
    // Eight included positions (limit 4 dB), one excluded with far higher levels; with
    // and without a background measurement for every position.
    for (bool bPaired : {true, false}) {
        SCOPED_TRACE(bPaired ? "paired" : "no background measurements");
        CVantoraDoc& doc = anechoic();
        for (int m = 0; m < 8; ++m) {
            QMap<int, double> over;
            if (m == 0)
                over = {{30, 84.0}, {31, 84.1}};
            else
                over = {{25, -999.0}};
            add(doc, SRC, Flat(80.0, 13, 43, over));
            if (bPaired)
                add(doc, BGN, Flat(40.0));
        }
        add(doc, SRC, Flat(99.0), true);
        if (bPaired)
            add(doc, BGN, Flat(40.0));
        doc.Recalc(0);
        ASSERT_EQ(doc.m_Calc.m_aK1.size(), bPaired ? 8 : 0);

        const QSpectrum& lw = doc.m_Calc.m_LW;
        EXPECT_EQ(lw.GetMeasStatus(30), 0);  // range 4.0 dB
        EXPECT_EQ(lw.GetMeasStatus(31), 2);  // range 4.1 dB
        EXPECT_EQ(lw.GetMeasStatus(25), 2);  // one position only (average count 1)
        EXPECT_EQ(lw.GetMeasStatus(29), 0);  // range 0 dB
        EXPECT_EQ(doc.m_Calc.m_nPosStatus, 2);
        EXPECT_DOUBLE_EQ(lw.GetSpecLine(29), 89.9);
    }
}

TEST_F(Calc3745, PositionsCheckPasses)
{
    CVantoraDoc& doc = anechoic();
    add(doc, SRC, Flat(80.0));
    add(doc, SRC, Flat(81.0));
    doc.m_Calc.m_nPosStatus = 2;
    doc.Recalc(0);
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0); // two positions: limit 1 dB, range 1.0 dB
    for (int b = 20; b <= 40; ++b)
        EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(b), 0) << b;

    add(doc, SRC, Flat(80.0), true);
    ASSERT_EQ(doc.m_Calc.CheckPositions_3745(), 0);
    EXPECT_EQ(doc.m_Calc.m_nPosStatus, 0); // the excluded one does not count
}

TEST_F(Calc3745, NoIncludedPositionMarksEveryBand)
{
    // No included position is the extreme case of too few positions: every band of the
    // range is marked, whether the list is empty or holds only excluded measurements.
    for (int nExcluded : {0, 2}) {
        SCOPED_TRACE(testing::Message() << nExcluded << " excluded measurements");
        CVantoraDoc& doc = anechoic();
        for (int m = 0; m < nExcluded; ++m) {
            add(doc, SRC, Flat(80.0 + m), true);
            add(doc, BGN, Flat(40.0));
        }
        doc.Recalc(0);
        EXPECT_EQ(doc.m_Calc.m_nPosStatus, 2);
        for (int b = 20; b <= 40; ++b)
            EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(b), 2) << b;
        EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(19), 0); // outside the band range
        EXPECT_EQ(doc.m_Calc.m_LW.GetMeasStatus(41), 0);
    }
}

} // namespace

}  // namespace calc3745_test
