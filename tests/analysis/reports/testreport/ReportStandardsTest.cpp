// Every per-standard test report over a project measured and recalculated in the test:
// the band levels with the display rounding and the user's decimal separator, the mark
// of a band whose K1 reached its limit, and the result line from the same calculation.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/model/resulttexts/CResultText.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report_standards_test {

using namespace vt::reporttest;
using vt::surfacetest::Flat;
using vt::surfacetest::Reverb;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int RSS = CVantoraDoc::LIST_RSS;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;

class ReportStandards : public ReportTest {
protected:
    // A measured project of the standard, bands 20 to 40; band 25 of the source is
    // 0.37 dB louder, so that its level does not end in .0.
    CVantoraDoc& measured(int nStandard)
    {
        CVantoraDoc& doc = titled(project(nStandard));
        bgnCorrection(true);
        CReportInfo& ri = doc.m_ReportInfo;
        const QSpectrum source = Flat(80.0, 13, 43, {{25, 80.37}});
        switch (nStandard) {
        case 5: // anechoic sphere of 10 m2
            ri.m_dAreaS = 10.0;
            ri.m_dTemperature = 23.0;
            ri.m_dBaroPressure = 101.325;
            ri.m_nShape = SurfaceShape::Sphere;
            for (int i = 0; i < 2; ++i) {
                add(doc, SRC, source);
                add(doc, BGN, Flat(50.0));
            }
            break;
        case 0:
        case 1:
        case 2:
        case 3: // hemisphere of 20 m2 in a room of 100 m3 with T = 1.0 s
            ri.m_nShape = SurfaceShape::Hemisphere1;
            ri.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
            for (int i = 0; i < 10; ++i) {
                add(doc, SRC, source);
                add(doc, BGN, Flat(62.0));
            }
            add(doc, REV, Reverb(1.0));
            break;
        default: // comparison with the reference sound source of 90 dB
            ri.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
            ri.m_dVolume = 200.0;
            ri.m_dRoomArea = 240.0;
            ri.m_dTemperature = 20.0;
            ri.m_dBaroPressure = 101.325;
            ri.m_dDeltaLf = 10.0;
            doc.m_Calc.m_LWRss = Flat(90.0);
            add(doc, SRC, source);
            add(doc, RSS, Flat(82.0));
            add(doc, BGN, Flat(68.0));
            break;
        }
        doc.Recalc(0);
        return doc;
    }
};

TEST_F(ReportStandards, BandTableAndResultOfARecalculatedProject)
{
    for (int nStandard : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = measured(nStandard);
        const CCalc& c = doc.m_Calc;
        ASSERT_TRUE(HasValue(c.m_dLWA)) << "the project calculates";
        ASSERT_TRUE(c.m_LW.HasValue(25));
        CReportGrid& g = open(doc);
        for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
            vt::test::LocaleGuard guard(locale);
            g.Refresh();
            for (int b = 20; b <= 40; ++b) {
                const QString shown = Shown(g, 9, 22 + (b - 20));
                EXPECT_EQ(shown, QSpectrum::FloatToString(c.m_LW.GetSpecLine(b), 1)) << "band " << b;
                EXPECT_TRUE(shown.contains(locale.decimalPoint())) << "band " << b;
            }
            // Exact rating is off: whole decibels, but 0.1 dB for ISO 3747:2010.
            EXPECT_EQ(ResultText(g, 25, 54), ResultLine(CResultText::LevelA(c.m_dLWA, nStandard == 9)));
        }
        m_app.m_settings.m_bExactRating = true;
        g.Refresh();
        EXPECT_EQ(ResultText(g, 25, 54), ResultLine(CResultText::LevelA(c.m_dLWA, nStandard != 8)));
        m_app.m_settings.m_bExactRating = false;

        // A band whose K1 reached its limit is marked and explained.
        doc.m_Calc.m_K1.SetMeasStatus(30, CCalc::STATUS_FAILED);
        g.Refresh();
        EXPECT_EQ(Shown(g, 14, 32), "1<:S,1>");
        EXPECT_EQ(Shown(g, 2, 44), kFootnote1);

        g.parentWidget()->show();
        g.viewport()->grab().toImage().save(
            QDir(vt::test::artifactDir()).filePath(QStringLiteral("test-report-%1.png").arg(nStandard)));
    }
}

} // namespace

namespace {

TEST_F(ReportStandards, RoomReportsMarkTheK1OfSourceOrReferenceSourceAlone)
{
    // ISO 3741, ISO 3743-1 and ISO 3747: mark 1 on every band with a level text whose K1
    // or K1 of the reference sound source reached its limit, also without an A-weighted
    // total; no mark 2.
    for (int nStandard : {4, 6, 8}) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = measured(nStandard);
        CReportGrid& g = open(doc);
        CCalc& c = doc.m_Calc;
        c.m_dLWA = -999.0;
        c.m_K1.SetMeasStatus(25, CCalc::STATUS_FAILED);
        c.m_K1Rss.SetMeasStatus(30, CCalc::STATUS_FAILED);
        c.m_K1.SetMeasStatus(33, CCalc::STATUS_FAILED);
        c.m_LW.InsertData(33, -999.0); // no level text
        c.m_LW.SetMeasStatus(27, CCalc::STATUS_FAILED);
        g.Refresh();
        for (int b = 20; b <= 40; ++b)
            EXPECT_EQ(Shown(g, 14, 22 + (b - 20)), b == 25 || b == 30 ? "1<:S,1>" : "") << "band " << b;
        EXPECT_EQ(Shown(g, 2, 44), kFootnote1);
        EXPECT_EQ(Shown(g, 2, 45), QString());

        bgnCorrection(false);
        g.Refresh();
        EXPECT_EQ(Shown(g, 14, 22 + 5), QString());
        EXPECT_EQ(Shown(g, 2, 44), QString());
    }
}

} // namespace

}  // namespace report_standards_test
