// ISO 3747, editions 2000 (code 8) and 2010 (code 9): sound power from the pairs of
// source and reference-source measurement, the rounding of each edition, and the grade
// of accuracy with its uncertainty that the calculation writes into the report.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/model/SurfaceCalcFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc3747_test {

using namespace vt::surfacetest;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int RSS = CVantoraDoc::LIST_RSS;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
constexpr int k2000 = 8;
constexpr int k2010 = 9;

using Step = int (CCalc::*)();
Step lwStep(int nCode) { return nCode == k2000 ? &CCalc::CalcLW_3747_2000 : &CCalc::CalcLW_3747_2010; }

class Calc3747 : public SurfaceCalcTest {
protected:
    // Bands 20..40, delta Lf 10 dB, calibrated reference source 90 dB.
    CVantoraDoc& insitu(int nCode)
    {
        CVantoraDoc& doc = project(nCode);
        doc.m_ReportInfo.m_dDeltaLf = 10.0;
        doc.m_Calc.m_LWRss = Flat(90.0);
        return doc;
    }
    static int run(CVantoraDoc& doc) { return (doc.m_Calc.*lwStep(StoredOf(doc.m_ReportInfo.m_nStandard)))(); }
    // One pair per (source, reference source) level, with the heads averaged.
    void pairs(CVantoraDoc& doc, const QList<QPair<QSpectrum, QSpectrum>>& p)
    {
        for (const auto& [s, r] : p) {
            add(doc, SRC, s);
            add(doc, RSS, r);
        }
        doc.Average(doc.GetList(SRC));
        doc.Average(doc.GetList(RSS));
    }
};

TEST_F(Calc3747, GradeAndUncertaintyFromDeltaLf)
{
    struct Case {
        double deltaLf;
        int grade;
        double uncertainty;
    };
    const Case cases[] = {{7.0, 2, 1.5}, {10.0, 2, 1.5}, {6.99, 3, 4.0}, {-999.0, 3, 4.0}, {NAN, 3, 4.0}};
    for (int nCode : {k2000, k2010}) {
        for (const Case& c : cases) {
            for (bool bPaired : {true, false}) {
                SCOPED_TRACE(testing::Message() << "code " << nCode << ", delta Lf " << c.deltaLf
                                                << (bPaired ? "" : ", lists not paired"));
                CVantoraDoc& doc = insitu(nCode);
                doc.m_ReportInfo.m_dDeltaLf = c.deltaLf;
                doc.m_ReportInfo.m_nGrade = c.grade == 2 ? 3 : 2; // of an earlier run
                doc.m_ReportInfo.m_dUncertainty = c.grade == 2 ? 4.0 : 1.5;
                pairs(doc, {{Flat(80.0), Flat(85.0)}});
                if (!bPaired)
                    add(doc, SRC, Flat(80.0));
                EXPECT_EQ(run(doc), bPaired ? 0 : -1);
                EXPECT_EQ(doc.m_ReportInfo.m_nGrade, c.grade);
                EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dUncertainty, c.uncertainty);
            }
        }
    }
}

TEST_F(Calc3747, EditionsAverageInTheirOwnOrder)
{
    // Differences -10 and +10 dB: the 2000 edition averages the differences,
    // 10 lg((10^-1 + 10^1)/2) = 7.0 dB; the 2010 edition subtracts the equal means.
    struct Case {
        int code;
        double lw;
        double lwa;
    };
    const Case cases[] = {{k2000, 97.0, std::round(FlatASum(97.0, 20, 40))},
                          {k2010, 90.0, std::floor(FlatASum(90.0, 20, 40) * 10.0 + 0.50001) / 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CVantoraDoc& doc = insitu(c.code);
        pairs(doc, {{Flat(80.0), Flat(90.0)}, {Flat(90.0), Flat(80.0)}});
        ASSERT_EQ(run(doc), 0);
        for (int b = 20; b <= 40; ++b)
            ASSERT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(b), c.lw) << "band " << b;
        // Measured bands outside the band range stay without value.
        EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(13));
        EXPECT_FALSE(doc.m_Calc.m_LW.HasValue(43));
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, c.lwa);
    }
}

TEST_F(Calc3747, RoundingOfEachEdition)
{
    struct Case {
        int code;
        QSpectrum lwRss;   // bands 29 and 30; the source equals the reference source
        double lwa;
        double lw29, lw30;
    };
    QSpectrum a = Flat(82.3, 29, 30, {{30, 81.4}}); // A-weighted 84.46 dB
    QSpectrum b = Flat(84.5, 30, 30);               // A-weighted 84.5 dB (band 30 only)
    const Case cases[] = {
        {k2000, a, 84.0, 82.0, 81.0},
        {k2010, a, 84.5, 82.3, 81.4},
        {k2000, b, 85.0, NO_VALUE, 85.0},
        {k2010, b, 84.5, NO_VALUE, 84.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", LWr(30) " << c.lwRss.GetSpecLine(30));
        CVantoraDoc& doc = insitu(c.code);
        bands(doc, 29, 30);
        doc.m_Calc.m_LWRss = c.lwRss;
        pairs(doc, {{Flat(80.0), Flat(80.0)}});
        ASSERT_EQ(run(doc), 0);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, c.lwa);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(29), c.lw29);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), c.lw30);
    }
}

TEST_F(Calc3747, PerPairK1IsSubtractedOnlyWhileTheCorrectionIsOn)
{
    for (int nCode : {k2000, k2010}) {
        for (bool bOn : {false, true}) {
            SCOPED_TRACE(testing::Message() << "code " << nCode << (bOn ? ", on" : ", off"));
            CVantoraDoc& doc = insitu(nCode);
            bgnCorrection(bOn);
            pairs(doc, {{Flat(80.0), Flat(85.0)}});
            add(doc, BGN, Flat(40.0));
            doc.m_Calc.m_aK1 = {Flat(1.0, 30, 30)};
            doc.m_Calc.m_aK1Rss = {Flat(2.0, 31, 31)};
            ASSERT_EQ(run(doc), 0);
            // LWr + (Lp - K1) - (Lr - K1r).
            EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), bOn ? 84.0 : 85.0);
            EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(31), bOn ? 87.0 : 85.0);
            EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(29), 85.0);
        }
    }
}

TEST_F(Calc3747, ListsThatDoNotPair)
{
    struct Case {
        int src, rss, bgn;
        bool bBgn;
        int result;
    };
    const Case cases[] = {
        {3, 2, 3, false, -1}, {3, 2, 3, true, -1}, {2, 2, 1, true, -1},
        {2, 2, 1, false, 0},  {2, 2, 2, true, 0},  {0, 0, 0, false, 0},
    };
    for (int nCode : {k2000, k2010}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << nCode << ": " << c.src << " source, " << c.rss
                                            << " reference, " << c.bgn << " background, correction "
                                            << c.bBgn);
            CVantoraDoc& doc = insitu(nCode);
            bgnCorrection(c.bBgn);
            for (int i = 0; i < c.src; ++i)
                add(doc, SRC, Flat(80.0));
            for (int i = 0; i < c.rss; ++i)
                add(doc, RSS, Flat(85.0));
            for (int i = 0; i < c.bgn; ++i)
                add(doc, BGN, Flat(40.0));
            doc.Recalc(0);
            doc.m_Calc.m_LW = Flat(99.0); // of an earlier run
            doc.m_Calc.m_dLWA = 99.0;
            EXPECT_EQ(run(doc), c.result);
            if (c.result == -1 || c.src == 0) {
                EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);
                EXPECT_TRUE(doc.m_Calc.m_LW.IsEmpty());
            } else {
                EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), 85.0);
            }
        }
    }
}

TEST_F(Calc3747, LimitedK1LowersThe2000GradeToSurvey)
{
    struct Case {
        int code;
        bool bBgn;
        bool bSourceLimited; // else the reference source
        bool bLimited;
        int grade;
    };
    const Case cases[] = {
        {k2000, true, true, true, 3},   {k2000, true, false, true, 3},
        {k2000, false, true, true, 2},  {k2000, true, true, false, 2},
        {k2010, true, true, true, 2},   {k2010, true, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", correction " << c.bBgn << ", "
                                        << (c.bSourceLimited ? "source" : "reference") << " limited "
                                        << c.bLimited);
        CVantoraDoc& doc = insitu(c.code);
        bgnCorrection(c.bBgn);
        pairs(doc, {{Flat(80.0), Flat(85.0)}});
        add(doc, BGN, Flat(40.0));
        doc.m_Calc.m_K1 = Flat(0.0);
        doc.m_Calc.m_K1Rss = Flat(0.0);
        if (c.bLimited)
            (c.bSourceLimited ? doc.m_Calc.m_K1 : doc.m_Calc.m_K1Rss).SetMeasStatus(25, 2);
        ASSERT_EQ(run(doc), 0);
        EXPECT_EQ(doc.m_ReportInfo.m_nGrade, c.grade);
        // The uncertainty goes with the grade the report prints.
        EXPECT_DOUBLE_EQ(doc.m_ReportInfo.m_dUncertainty, c.grade == 2 ? 1.5 : 4.0);
    }
}

TEST_F(Calc3747, BackgroundCloseInOneBandThroughTheRecalculation)
{
    for (int nCode : {k2000, k2010}) {
        SCOPED_TRACE(nCode);
        CVantoraDoc& doc = insitu(nCode);
        bgnCorrection(true);
        add(doc, SRC, Flat(80.0));
        add(doc, SRC, Flat(80.0));
        add(doc, RSS, Flat(85.0));
        add(doc, RSS, Flat(85.0));
        // Second background 5 dB under the source at 1 kHz: K1 of that pair at its limit.
        add(doc, BGN, Flat(40.0));
        add(doc, BGN, Flat(40.0, 13, 43, {{30, 75.0}}));
        doc.Recalc(0);
        ASSERT_EQ(doc.m_Calc.m_aK1.size(), 2);
        EXPECT_EQ(doc.m_Calc.m_K1.GetMeasStatus(30), 2);
        EXPECT_EQ(doc.m_ReportInfo.m_nGrade, nCode == k2000 ? 3 : 2);
        // Both sources enter less their own K1 (second pair: 1.3 and 0.5 dB at 1 kHz):
        // 90 - 5.4 dB, shown in whole decibels by the 2000 edition; 90 - 5 elsewhere.
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(29), 85.0);
        EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), nCode == k2000 ? 85.0 : 84.6);
    }
}

} // namespace

}  // namespace calc3747_test
