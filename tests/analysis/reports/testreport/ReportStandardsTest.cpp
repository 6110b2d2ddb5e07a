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
    // 0.37 dB louder, so that its level does not end in .0. The source has no level in
    // the band nNoSource.
    CVantoraDoc& measured(int nStandard, int nNoSource = -1)
    {
        QMap<int, double> over{{25, 80.37}};
        if (nNoSource >= 0)
            over.insert(nNoSource, -999.0);
        switch (nStandard) {
        case 5: // anechoic sphere of 10 m2
            return anechoic({.bgn = true, .over = over});
        case 0:
        case 1:
        case 2:
        case 3: // hemisphere of 20 m2 in a room of 100 m3 with T = 1.0 s
            return room({.standard = nStandard, .bgn = true, .source = 80.0, .over = over});
        default: // comparison with the reference sound source of 90 dB
            return comparison({.standard = nStandard, .bgn = true, .over = over, .deltaLf = 10.0});
        }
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
        // The band without a level carries the mark of what it lacks instead.
        for (int b = 20; b <= 40; ++b)
            EXPECT_EQ(Shown(g, 14, 22 + (b - 20)).toStdString(),
                      b == 25 || b == 30 ? "1<:S,1>" : b == 33 ? "2<:S,1>" : "")
                << "band " << b;
        EXPECT_EQ(Shown(g, 2, 44), kFootnote1);
        EXPECT_TRUE(Shown(g, 2, 45).startsWith(GapNote(2))) << Shown(g, 2, 45).toStdString();
        EXPECT_EQ(Shown(g, 2, 46), QString());

        // Alone, the band's footnote is the first.
        bgnCorrection(false);
        g.Refresh();
        EXPECT_EQ(Shown(g, 14, 22 + 5), QString());
        EXPECT_EQ(Shown(g, 14, 22 + 13), "1<:S,1>");
        EXPECT_TRUE(Shown(g, 2, 44).startsWith(GapNote(1))) << Shown(g, 2, 44).toStdString();
        EXPECT_EQ(Shown(g, 2, 45), QString());
    }
}

} // namespace

namespace {

using vt::gridtest::Plain;

// A band of the range without a level carries a mark numbered after those of the
// footnotes above it (1 when alone), whose footnote names what the band lacks in the
// first footnote line the other marks leave; the line
// under the result line says what LW(A) sums or lacks (above it in ISO 3747, whose
// explanation of U stands under it).
TEST_F(ReportStandards, ABandWithoutLevelIsMarkedWithWhatItLacks)
{
    for (int nStandard : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "standard " << nStandard);
        CVantoraDoc& doc = measured(nStandard, 30);
        ASSERT_FALSE(doc.m_Calc.m_LW.HasValue(30));
        CReportGrid& g = open(doc);
        for (int b = 20; b <= 40; ++b)
            EXPECT_EQ(Shown(g, 14, 22 + (b - 20)).toStdString(), b == 30 ? "1<:S,1>" : "") << "band " << b;
        EXPECT_EQ(Plain(g, 2, 44), "1: Missing: sound pressure level");
        EXPECT_EQ(Plain(g, 2, 45), "");
        const long remarkRow = nStandard == 8 || nStandard == 9 ? 53 : 55;
        EXPECT_EQ(Plain(g, 25, remarkRow), "Sum of 20 of the 21 bands");
        EXPECT_TRUE(IsMarkup(g, 25, remarkRow));

        doc.m_Calc.m_K1.SetMeasStatus(25, CCalc::STATUS_FAILED);
        g.Refresh();
        EXPECT_EQ(Shown(g, 2, 44).toStdString(), kFootnote1.toStdString());
        EXPECT_EQ(Shown(g, 14, 22 + 10).toStdString(), "2<:S,1>");
        EXPECT_EQ(Plain(g, 2, 45), "2: Missing: sound pressure level");
    }
}

TEST_F(ReportStandards, EachLackedValueHasItsMarkAndTheLastLineTakesThoseWithoutRoom)
{
    // ISO 3744 in a room: a band without the source's level, one without a reverberation
    // time, and the marks 1 and 2 on two other bands.
    CVantoraDoc& doc = measured(1, 21);
    CPowerDataList& reverb = *doc.GetList(REV);
    reverb.GetAt(reverb.FindIndex(1)).m_Spectrum.InsertData(35, -999.0);
    doc.Recalc(0);
    ASSERT_FALSE(doc.m_Calc.m_LW.HasValue(35));
    CReportGrid& g = open(doc);
    const struct {
        int nLower, nUpper;
        long nFirstNote; // the row of the first footnote line
    } ranges[] = {{20, 40, 44}, {13, 43, 54}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << "bands " << r.nLower << " to " << r.nUpper);
        doc.m_ReportInfo.m_nLowerFreq = r.nLower;
        doc.m_ReportInfo.m_nUpperFreq = r.nUpper;
        doc.Recalc(0);
        doc.m_Calc.m_K1.SetMeasStatus(25, CCalc::STATUS_FAILED);
        doc.m_Calc.m_LW.SetMeasStatus(27, CCalc::STATUS_FAILED);
        g.Refresh();
        EXPECT_EQ(Shown(g, 14, 22 + 21 - r.nLower), "3<:S,1>");
        EXPECT_EQ(Shown(g, 14, 22 + 35 - r.nLower), "4<:S,1>");
        EXPECT_EQ(Shown(g, 2, r.nFirstNote), kFootnote1);
        EXPECT_EQ(Shown(g, 2, r.nFirstNote + 1), kFootnote2);
        const std::string s3 = "3: Missing: sound pressure level", s4 = "4: Missing: reverberation time";
        if (r.nFirstNote + 3 <= CReportGrid::kLastTableRow) {
            EXPECT_EQ(Plain(g, 2, r.nFirstNote + 2), s3);
            EXPECT_EQ(Plain(g, 2, r.nFirstNote + 3), s4);
            // Under the three lines the table's rows hold, a line of its own.
            EXPECT_EQ(JoinOf(g, 2, r.nFirstNote + 3), QStringLiteral("2,%1-24,%1").arg(r.nFirstNote + 3));
        } else {
            EXPECT_EQ(Plain(g, 2, CReportGrid::kLastTableRow), s3 + " " + s4);
        }
        const int nBands = r.nUpper - r.nLower + 1;
        EXPECT_EQ(Plain(g, 25, 55),
                  "Sum of " + std::to_string(nBands - 2) + " of the " + std::to_string(nBands) + " bands");
    }
}

} // namespace

}  // namespace report_standards_test
