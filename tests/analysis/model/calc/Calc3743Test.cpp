// ISO 3743-1, both editions: K1 from the averages (code 6) or per measurement pair
// (code 7), and the sound power by comparison with the reference sound source.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/model/VantoraDocFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc3743_test {

using namespace vt::doctest;

namespace {

constexpr int kCurrent = 6; // ISO 3743-1
constexpr int k1994 = 7;    // ISO 3743-1:1994
constexpr int kSource = 7;  // measurement modes
constexpr int kRss = 8;
constexpr int kBackground = 5;

class Calc3743Test : public DocTest {
protected:
    // A project over 800 Hz to 1.25 kHz with a calibrated reference source of 90 dB.
    CVantoraDoc& project(int nStandard, bool bBgnCorrection = true)
    {
        m_app.m_settings.m_bBgnCorrection = bBgnCorrection;
        CVantoraDoc& doc = newProject(nStandard);
        doc.m_ReportInfo.m_nLowerFreq = 29;
        doc.m_ReportInfo.m_nUpperFreq = 31;
        doc.m_Calc.m_LWRss = QSpectrum(QSpectrum::TYPE_LEVEL, 0);
        for (int b = 13; b <= 43; ++b)
            doc.m_Calc.m_LWRss.InsertSpecLine(b, 90.0, 1, 1);
        return doc;
    }
    static void add(CVantoraDoc& doc, int nMode, double dLevel, const QMap<int, double>& bands = {})
    {
        ASSERT_EQ(doc.AddMeasurement(levelSet(nMode, dLevel, bands, doc.GetFilter()), false), 0);
    }
    // Source 80 and 82 dB, reference source 85 and 87 dB, background 72 and 72 dB.
    CVantoraDoc& measured(int nStandard, bool bBgnCorrection = true)
    {
        CVantoraDoc& doc = project(nStandard, bBgnCorrection);
        add(doc, kSource, 80.0);
        add(doc, kSource, 82.0);
        add(doc, kRss, 85.0);
        add(doc, kRss, 87.0);
        add(doc, kBackground, 72.0);
        add(doc, kBackground, 72.0);
        return doc;
    }
    // A-weighted total over bands 29 to 31 of the same level in each (-0.8, 0, +0.6 dB).
    static double totalA(double dLW)
    {
        double e = 0.0;
        for (double a : {-0.8, 0.0, 0.6})
            e += std::pow(10.0, (dLW + a) / 10.0);
        return 10.0 * std::log10(e);
    }
    static void expectBands(const QSpectrum& s, double dValue, const char* what)
    {
        for (int b = 29; b <= 31; ++b)
            EXPECT_DOUBLE_EQ(s.GetSpecLine(b), dValue) << what << ", band " << b;
        EXPECT_FALSE(s.HasValue(28)) << what;
        EXPECT_FALSE(s.HasValue(32)) << what;
    }
    static void expectNoVerdicts(const CCalc& c)
    {
        EXPECT_EQ(c.m_nPosStatus, 0);
        EXPECT_EQ(c.m_nK1Status, 0);
        EXPECT_EQ(c.m_nK2Status, 0);
        EXPECT_EQ(c.m_nDIStatus, 0);
    }
};

// Hand calculation, per band: "Average" of the source 81.1 dB, of the reference source
// 86.1 dB, of the background 72.0 dB.
// Code 6: K1 = -10 lg(1 - 10^(-0.91)) = 0.57 -> 0.6, K1r (dL 14.1) = 0.17 -> 0.2,
// LW = 90 + (81.1 - 0.6) - (86.1 - 0.2) = 84.6 dB.
TEST_F(Calc3743Test, CurrentEditionEndToEnd)
{
    CVantoraDoc& doc = measured(kCurrent);
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    const CCalc& c = doc.m_Calc;

    expectBands(c.m_K1, 0.6, "K1");
    expectBands(c.m_K1Rss, 0.2, "K1 of the reference source");
    EXPECT_EQ(c.m_K1.GetMeasStatus(30), 16);
    EXPECT_EQ(c.m_K1Rss.GetMeasStatus(30), 16);
    EXPECT_TRUE(c.m_aK1.isEmpty());
    EXPECT_TRUE(c.m_aK1Rss.isEmpty());

    expectBands(c.m_LW, 90.0 + (81.1 - 0.6) - (86.1 - 0.2), "LW");
    EXPECT_DOUBLE_EQ(c.m_dLWA, 89.3); // 89.34 to 0.1 dB
    EXPECT_NEAR(totalA(84.6), 89.34, 0.005);
    EXPECT_TRUE(c.m_Range.IsEmpty());
    expectNoVerdicts(c);
}

// Code 7, per pair: source 80 over 72 (K1 0.7) and 82 over 72 (0.5): corrected mean of
// 79.3 and 81.5 dB is 80.5 dB, K1 = 81.1 - 80.5 = 0.6. Reference source 85 over 72
// (0.2) and 87 over 72 (0.1): mean of 84.8 and 86.9 dB is 86.0 dB, K1r = 0.1.
// LW = LW,RSS + L'p,ST - L'p,RSS = 90 + 80.5 - 86.0 = 84.5 dB; total 89.24 -> 89.0 dB.
TEST_F(Calc3743Test, Edition1994EndToEnd)
{
    CVantoraDoc& doc = measured(k1994);
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    const CCalc& c = doc.m_Calc;

    ASSERT_EQ(c.m_aK1.size(), 2);
    ASSERT_EQ(c.m_aK1Rss.size(), 2);
    expectBands(c.m_aK1[0], 0.7, "K1 of pair 1");
    expectBands(c.m_aK1[1], 0.5, "K1 of pair 2");
    expectBands(c.m_aK1Rss[0], 0.2, "K1r of pair 1");
    expectBands(c.m_aK1Rss[1], 0.1, "K1r of pair 2");
    expectBands(c.m_K1, 0.6, "K1");
    expectBands(c.m_K1Rss, 0.1, "K1 of the reference source");
    EXPECT_EQ(c.m_K1.GetMeasStatus(30), 16);

    expectBands(c.m_LW, 90.0 + 80.5 - 86.0, "LW");
    EXPECT_NEAR(totalA(84.5), 89.24, 0.005);
    EXPECT_DOUBLE_EQ(c.m_dLWA, 89.0); // to 0.5 dB
    EXPECT_TRUE(c.m_Range.IsEmpty());
    expectNoVerdicts(c);
}

TEST_F(Calc3743Test, NoVerdictOrArrayOfAnEarlierRunSurvives)
{
    CVantoraDoc& doc = measured(k1994);
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    ASSERT_EQ(doc.m_Calc.m_aK1.size(), 2);

    // Results an earlier ISO 3744/3745 run would have left.
    auto stale = [](CCalc& c) {
        c.m_nPosStatus = c.m_nK1Status = c.m_nK2Status = c.m_nDIStatus = 2;
        c.m_aDI = {QSpectrum()};
        c.m_aDIA = {1.5};
        c.m_aQ = {QSpectrum()};
        c.m_dRangeA = 3.2;
    };
    auto expectClean = [](const CCalc& c, bool bPairs) {
        expectNoVerdicts(c);
        EXPECT_EQ(c.m_aK1.isEmpty(), !bPairs);
        EXPECT_EQ(c.m_aK1Rss.isEmpty(), !bPairs);
        EXPECT_TRUE(c.m_aDI.isEmpty());
        EXPECT_TRUE(c.m_aDIA.isEmpty());
        EXPECT_TRUE(c.m_aQ.isEmpty());
        EXPECT_EQ(c.m_dRangeA, NO_VALUE);
    };

    // The project changes to the current edition: the pairs' arrays go.
    stale(doc.m_Calc);
    doc.m_ReportInfo.m_nStandard = StandardCode::FromStored(kCurrent);
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    expectClean(doc.m_Calc, false);

    // The steps themselves start clean, run one by one as well.
    for (int nStandard : {kCurrent, k1994}) {
        SCOPED_TRACE(nStandard);
        doc.m_ReportInfo.m_nStandard = StandardCode::FromStored(nStandard);
        stale(doc.m_Calc);
        doc.m_Calc.m_aK1 = doc.m_Calc.m_aK1Rss = {QSpectrum(), QSpectrum(), QSpectrum()};
        CCalc& c = doc.m_Calc;
        if (nStandard == kCurrent) {
            c.CalcK1_3743_1();
            c.CalcK1Rss_3743_1();
        } else {
            c.CalcK1_3743_1_1994();
            c.CalcK1Rss_3743_1_1994();
        }
        c.CalcLW_3743_1();
        expectClean(c, nStandard == k1994);
        EXPECT_EQ(c.m_aK1.size(), nStandard == k1994 ? 2 : 0);
    }
}

TEST_F(Calc3743Test, K1FromTheAveragesAtItsBounds)
{
    CVantoraDoc& doc = project(kCurrent);
    doc.m_ReportInfo.m_nLowerFreq = 25;
    doc.m_ReportInfo.m_nUpperFreq = 30;
    add(doc, kSource, 90.0);
    add(doc, kRss, 90.0);
    // dL 6.0, 5.9, 15.0, 15.1, 20, no background (the "Average" keeps 0.1 dB).
    add(doc, kBackground, 70.0, {{25, 84.0}, {26, 84.1}, {27, 75.0}, {28, 74.9}, {30, NO_VALUE}});
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);

    struct Band {
        int b;
        double k1;
        BYTE status;
    };
    for (const QSpectrum* k1 : {&doc.m_Calc.m_K1, &doc.m_Calc.m_K1Rss}) {
        for (const Band& e : {Band{25, 1.3, 16}, Band{26, 1.3, 2}, Band{27, 0.1, 16},
                              Band{28, 0.0, 0}, Band{29, 0.0, 0}, Band{30, NO_VALUE, 0}}) {
            EXPECT_DOUBLE_EQ(k1->GetSpecLine(e.b), e.k1) << "band " << e.b;
            EXPECT_EQ(k1->GetMeasStatus(e.b), e.status) << "band " << e.b;
        }
        EXPECT_FALSE(k1->HasValue(24));
    }
}

TEST_F(Calc3743Test, CorrectionSwitchedOffSubtractsNoK1)
{
    for (int nStandard : {kCurrent, k1994}) {
        SCOPED_TRACE(nStandard);
        CVantoraDoc& doc = measured(nStandard, false);
        ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
        expectBands(doc.m_Calc.m_LW, 90.0 + 81.1 - 86.1, "LW");
        expectBands(doc.m_Calc.m_K1, 0.6, "K1"); // still computed and shown
    }
}

TEST_F(Calc3743Test, MissingReferenceSourceLevels)
{
    CVantoraDoc& doc = project(kCurrent, false);
    add(doc, kSource, 80.0);
    add(doc, kRss, 85.0, {{30, NO_VALUE}});
    add(doc, kBackground, 50.0);
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    EXPECT_EQ(doc.m_Calc.m_LW.GetSpecLine(30), NO_VALUE);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(29), 85.0);
    EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(31), 85.0);

    // A reference source without any level leaves no band and no total.
    doc.m_lstRss.RemoveAt(doc.m_lstRss.GetTailPosition());
    add(doc, kRss, 85.0, {{29, NO_VALUE}, {30, NO_VALUE}, {31, NO_VALUE}});
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    for (int b = 29; b <= 31; ++b)
        EXPECT_EQ(doc.m_Calc.m_LW.GetSpecLine(b), NO_VALUE) << b;
    EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);

    // So does a calibration on the other band scale.
    doc.m_lstRss.RemoveAt(doc.m_lstRss.GetTailPosition());
    add(doc, kRss, 85.0);
    doc.m_Calc.m_LWRss = QSpectrum(QSpectrum::TYPE_LEVEL, 1);
    for (int b = 5; b <= 14; ++b)
        doc.m_Calc.m_LWRss.InsertData(b, 90.0);
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    EXPECT_EQ(doc.m_Calc.m_dLWA, NO_VALUE);
}

TEST_F(Calc3743Test, Edition1994WithoutPairsSubtractsNoSourceK1)
{
    CVantoraDoc& doc = measured(k1994);
    add(doc, kSource, 82.0); // three source measurements, two backgrounds
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    EXPECT_TRUE(doc.m_Calc.m_K1.IsEmpty());
    EXPECT_TRUE(doc.m_Calc.m_aK1.isEmpty());
    // Source "Average" of 80, 82, 82 dB: 81.4 dB; the reference source still pairs.
    expectBands(doc.m_Calc.m_K1Rss, 0.1, "K1r");
    expectBands(doc.m_Calc.m_LW, 90.0 + 81.4 - (86.1 - 0.1), "LW");
}

// One band at 1 kHz: the total is the band's level, rounded as the edition reports it.
TEST_F(Calc3743Test, TotalRoundedAsTheEditionReportsIt)
{
    struct Case {
        double dLW;
        double dCurrent;
        double d1994;
    };
    for (const Case& c : {Case{87.2, 87.2, 87.0}, Case{87.3, 87.3, 87.5}, Case{87.7, 87.7, 87.5},
                          Case{87.8, 87.8, 88.0}, Case{0.0, NO_VALUE, NO_VALUE}}) {
        for (int nStandard : {kCurrent, k1994}) {
            CVantoraDoc& doc = project(nStandard, false);
            doc.m_ReportInfo.m_nLowerFreq = doc.m_ReportInfo.m_nUpperFreq = 30;
            add(doc, kSource, 80.0);
            add(doc, kRss, 90.0 - (c.dLW - 80.0));
            add(doc, kBackground, 40.0);
            ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
            EXPECT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), c.dLW);
            EXPECT_DOUBLE_EQ(doc.m_Calc.m_dLWA, nStandard == kCurrent ? c.dCurrent : c.d1994)
                << "code " << nStandard << ", LW " << c.dLW;
        }
    }
}

TEST_F(Calc3743Test, OctaveProject)
{
    m_app.m_settings.m_bBgnCorrection = true;
    CVantoraDoc& doc = newProject(kCurrent, 1);
    doc.m_Calc.m_LWRss = QSpectrum(QSpectrum::TYPE_LEVEL, 1);
    for (int b = 5; b <= 14; ++b)
        doc.m_Calc.m_LWRss.InsertData(b, 90.0);
    add(doc, kSource, 80.0);
    add(doc, kRss, 85.0);
    add(doc, kBackground, 74.0); // dL 6: K1 1.3; reference source dL 11: 0.4
    ASSERT_EQ(doc.Recalc(CVantoraDoc::HINT_ALL), 0);
    const CCalc& c = doc.m_Calc;
    EXPECT_EQ(c.m_LW.GetFilter(), 1);
    EXPECT_EQ(c.m_K1.GetFilter(), 1);
    EXPECT_DOUBLE_EQ(c.m_K1.GetSpecLine(10), 1.3);
    EXPECT_DOUBLE_EQ(c.m_K1Rss.GetSpecLine(10), 0.4);
    EXPECT_DOUBLE_EQ(c.m_LW.GetSpecLine(10), 90.0 + (80.0 - 1.3) - (85.0 - 0.4));
    EXPECT_DOUBLE_EQ(c.m_LW.GetSpecLine(5), 84.1);
}

} // namespace

}  // namespace calc3743_test
