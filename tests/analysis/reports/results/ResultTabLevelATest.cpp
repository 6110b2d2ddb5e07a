// The A-weighted sound power level in the result line and the Sum A row of every
// result table, with exact rating on and off, and the band labels of the band range.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ResultTabTest.h"

using namespace vt::resulttest;

namespace {

class ResultTabLevelA : public ResultTabTest {};

TEST_F(ResultTabLevelA, ExactRatingOnAndOff)
{
    struct Case {
        double lwa;
        const char* exact;
        const char* whole;
    };
    // Off, the level is rounded to the whole decibel, never truncated.
    const Case cases[] = {
        {87.9, "87.9", "88"}, {85.96, "86.0", "86"}, {87.45, "87.5", "87"}, {-0.4, "-0.4", "0"},
        {100.5, "100.5", "101"}, {-999.0, " ", " "}, {-499.5, " ", " "},
    };
    // One standard of each table; ISO 3747:2010 keeps its own rule for the result line.
    for (int nStandard : {1, 3, 4, 5, 6, 7, 8, 20, 13}) {
        CVantoraDoc& doc = titled(project(nStandard));
        CResultTabGrid& t = table(openView(doc));
        const long rs = SumRow(20, 40);
        for (const Case& c : cases) {
            for (bool bExact : {true, false}) {
                SCOPED_TRACE(testing::Message() << "standard " << nStandard << ", LW(A) " << c.lwa << ", exact "
                                                << bExact);
                m_app.m_settings.m_bExactRating = bExact;
                doc.m_Calc.m_dLWA = c.lwa;
                refresh(doc);
                const QString sum = QString::fromLatin1(bExact ? c.exact : c.whole);
                EXPECT_EQ(Shown(t, 9, rs), sum);
                const QString line = nStandard == 8 ? QString::fromLatin1(c.whole) : sum;
                EXPECT_EQ(ResultText(t, 2, 6), ResultLine(line));
            }
        }
    }
}

TEST_F(ResultTabLevelA, DecimalSeparatorOfTheUser)
{
    CVantoraDoc& doc = titled(project(9));
    CResultTabGrid& t = table(openView(doc));
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    m_app.m_settings.m_bExactRating = true;
    doc.m_Calc.m_dLWA = 87.94;
    refresh(doc);
    EXPECT_EQ(ResultText(t, 2, 6), ResultLine("87,9"));
    EXPECT_EQ(Shown(t, 9, SumRow(20, 40)), "87,9");
}

// The frequency column shows the bands of the project's range, from its lower band,
// with 31.5 Hz as the one fractional label.
TEST_F(ResultTabLevelA, BandLabelsOfTheBandRange)
{
    struct Case {
        int filter, lower, upper;
        QStringList labels;
    };
    const Case cases[] = {
        {0, 15, 20, {"31.5", "40", "50", "63", "80", "100"}},
        {0, 38, 43, {"6300", "8000", "10000", "12500", "16000", "20000"}},
        {1, 5, 14, {"31.5", "63", "125", "250", "500", "1000", "2000", "4000", "8000", "16000"}},
    };
    for (int nStandard : {1, 5, 4, 6, 9}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "standard " << nStandard << ", filter " << c.filter << ", bands "
                                            << c.lower << " to " << c.upper);
            CVantoraDoc& doc = titled(project(nStandard, c.filter));
            bands(doc, c.lower, c.upper);
            CResultTabGrid& t = table(openView(doc));
            for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
                vt::test::LocaleGuard guard(locale);
                for (qsizetype i = 0; i < c.labels.size(); ++i) {
                    QString label = c.labels[i];
                    label.replace(QChar('.'), locale.decimalPoint().at(0));
                    EXPECT_EQ(Shown(t, 2, BandRow(c.lower + int(i), c.lower)), label) << "band " << c.lower + i;
                    EXPECT_EQ(Cell(t, 2, BandRow(c.lower + int(i), c.lower)).GetAlignment() & UG_ALIGNRIGHT,
                              UG_ALIGNRIGHT);
                }
            }
            const long rs = SumRow(c.lower, c.upper);
            EXPECT_EQ(Shown(t, 2, rs), "Sum A");
            EXPECT_EQ(Shown(t, 2, rs + 2), QString());
        }
    }
}

// A range wider than the form never reaches the conditions block.
TEST_F(ResultTabLevelA, OversizedBandRangeStaysAboveTheConditions)
{
    CVantoraDoc& doc = titled(project(1));
    bands(doc, 0, 43);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    doc.m_ReportInfo.m_dTemperature = 20.0;
    CResultTabGrid& t = table(openView(doc));
    EXPECT_EQ(Shown(t, 2, 45), "Room volume:");
    EXPECT_EQ(Shown(t, 2, 46), "Temperature: ");
    EXPECT_EQ(Shown(t, 15, 46), "20.0");
    EXPECT_EQ(Shown(t, 2, SumRow(0, CResultTabGrid::kMaxBands - 1)), "Sum A");
    EXPECT_LE(SumRow(0, CResultTabGrid::kMaxBands - 1) + 1, 44);
}

} // namespace
