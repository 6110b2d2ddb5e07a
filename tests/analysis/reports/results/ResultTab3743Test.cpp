// The ISO 3743-1 and ISO 3747 result tables over recalculated comparison projects.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ResultTabTest.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace result_tab3743_test {

using namespace vt::resulttest;
using vt::doctest::levelSet;
using vt::surfacetest::Flat;

namespace {

// Feeds one small set of measurements through the calculation under standard codes 6 to 9 and
// checks what the result grid makes of it: band table, remarks, room data and uncertainty texts.
// The fixture sets limits, reference levels and measurements first and recalculates last, so a
// test starts from finished results. Tests then change report or calculation fields directly and
// refresh the table to see how it reacts to failed, missing or zero values. Expected texts include
// the grid's font markup.
constexpr int kSource = 7; // measurement modes
constexpr int kRss = 8;
constexpr int kBackground = 5;
constexpr int cFreq = 2, cLW = 9, cLWRss = 15, cLpRss = 21, cLpST = 27, cRemark = 33;

class ResultTab3743 : public ResultTabTest {
protected:
    // Bands 29 to 31; source 80 and 82 dB (average 81.1), reference source 85 and 87 dB
    // (86.1), background 72 dB, calibrated reference source 90 dB. ISO 3743-1:
    // K1 0.6, K1(RSS) 0.2, LW = 90 + 80.5 - 85.9 = 84.6 dB.
    CVantoraDoc& measured(int nStandard, bool bBgn)
    {
        bgnCorrection(bBgn);
        CVantoraDoc& doc = titled(newProject(nStandard));
        // Three bands keep the table short; they appear as 800, 1000 and 1250 Hz, and the row of
        // the sum depends on these limits.
        doc.m_ReportInfo.m_nLowerFreq = 29;
        doc.m_ReportInfo.m_nUpperFreq = 31;
        // The ISO 3747 test relies on this value: it expects an uncertainty of 1.5 dB from it.
        doc.m_ReportInfo.m_dDeltaLf = 10.0;
        // The calibrated levels go straight into the calculation and must be there before Recalc,
        // which derives LW from them.
        doc.m_Calc.m_LWRss = Flat(90.0);
        // The first element spells out std::pair so that the plain braces after it can take its
        // type. Two unequal levels for source and reference source make the averaging visible: 80
        // and 82 dB give 81.1 on an energy basis, not 81.0.
        for (auto [mode, level] : {std::pair{kSource, 80.0}, {kSource, 82.0}, {kRss, 85.0}, {kRss, 87.0},
                                   {kBackground, 72.0}, {kBackground, 72.0}})
            EXPECT_EQ(doc.AddMeasurement(levelSet(mode, level), false), 0);
        doc.Recalc(0);
        return doc;
    }
};

TEST_F(ResultTab3743, ComparisonBandTable)
{
    for (bool bBgn : {true, false}) {
        SCOPED_TRACE(bBgn ? "correction on" : "correction off");
        CVantoraDoc& doc = measured(6, bBgn);
        CResultTabGrid& t = table(openView(doc));
        // Both corrections are present even when they are switched off; the setting decides only
        // whether the levels below include them.
        ASSERT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(30), 0.6);
        ASSERT_DOUBLE_EQ(doc.m_Calc.m_K1Rss.GetSpecLine(30), 0.2);
        for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
            vt::test::LocaleGuard guard(locale);
            // The table is refreshed under each locale, so no text from the previous pass can
            // satisfy the checks.
            refresh(doc);
            const QChar sep = locale.decimalPoint().at(0);
            // Expected numbers are written with a point and turned into the locale's form, so 84.6
            // becomes 84,6 in the second pass.
            auto dec = [sep](const char* s) { return QString::fromLatin1(s).replace(QChar('.'), sep); };
            EXPECT_EQ(Shown(t, cLWRss, kHeadingRow), "L<:F,Arial,12,400><:S,-1>W(RSS)");
            EXPECT_EQ(Shown(t, cLpRss, kHeadingRow), "L<:F,Arial,12,400><:S,-1>p(RSS)");
            EXPECT_EQ(Shown(t, cLpST, kHeadingRow), "L<:F,Arial,12,400><:S,-1>p(ST)");
            EXPECT_EQ(Shown(t, cFreq, BandRow(29, 29)), "800");
            EXPECT_EQ(Shown(t, cFreq, BandRow(30, 29)), "1000");
            EXPECT_EQ(Shown(t, cFreq, BandRow(31, 29)), "1250");
            for (int b = 29; b <= 31; ++b) {
                const long row = BandRow(b, 29);
                // The string is made under the same locale guard as the table, so it carries the
                // same separator and needs no conversion.
                EXPECT_EQ(Shown(t, cLW, row), doc.m_Calc.m_LW.GetSpecLineStr(b, 1)) << "band " << b;
                EXPECT_EQ(Shown(t, cLWRss, row), dec("90.0")) << "band " << b;
                EXPECT_EQ(Shown(t, cLpRss, row), dec(bBgn ? "85.9" : "86.1")) << "band " << b;
                EXPECT_EQ(Shown(t, cLpST, row), dec(bBgn ? "80.5" : "81.1")) << "band " << b;
            }
            // The loop above would accept any LW that table and calculation agree on; this literal
            // pins the value itself.
            if (bBgn) {
                EXPECT_EQ(Shown(t, cLW, BandRow(30, 29)), dec("84.6"));
            }
            const long rs = SumRow(29, 31);
            // The literal row catches a shift of the layout that the helper would simply follow.
            // For three bands the sum stands in row 14, and the two rows after it have no label.
            ASSERT_EQ(rs, 14);
            EXPECT_EQ(Shown(t, cFreq, rs), "Sum A");
            for (int col : {cLWRss, cLpRss, cLpST, cRemark})
                EXPECT_EQ(Shown(t, col, rs), QString()) << "column " << col;
            EXPECT_EQ(Shown(t, cFreq, rs + 1), QString());
            EXPECT_EQ(Shown(t, cFreq, rs + 2), QString());
            for (long row : {5L, 6L, 7L})
                EXPECT_EQ(Shown(t, 27, row), QString()) << "no warning lines";
        }
    }
}

TEST_F(ResultTab3743, FailuresOnlyWithTheCorrection)
{
    CVantoraDoc& doc = measured(7, true);
    CResultTabGrid& t = table(openView(doc));
    CCalc& c = doc.m_Calc;
    // Band 29 fails one correction, band 30 both, and band 31 stays untouched to show that a
    // remark belongs to its own band.
    c.m_K1.SetMeasStatus(29, CCalc::STATUS_FAILED);
    c.m_K1.SetMeasStatus(30, CCalc::STATUS_FAILED);
    c.m_K1Rss.SetMeasStatus(30, CCalc::STATUS_FAILED);
    refresh(doc);
    EXPECT_EQ(Shown(t, cRemark, BandRow(29, 29)), "Failed: " + kK1);
    EXPECT_EQ(Shown(t, cRemark, BandRow(30, 29)), "Failed: " + kK1 + ", " + kK1Rss);
    EXPECT_EQ(Shown(t, cRemark, BandRow(31, 29)), QString());
    // The failed statuses stay in the calculation; switching the correction off is enough to
    // remove the remarks.
    bgnCorrection(false);
    refresh(doc);
    for (int b = 29; b <= 31; ++b)
        EXPECT_EQ(Shown(t, cRemark, BandRow(b, 29)), QString()) << "band " << b;
}

TEST_F(ResultTab3743, TestRoomAndReferenceBox)
{
    CVantoraDoc& doc = measured(6, false);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_dTestRoom_Length = 5.0;
    ri.m_dTestRoom_Width = 4.04;
    ri.m_dTestRoom_Height = 0.0;
    ri.m_dVolume = 60.0;
    ri.m_dRefBox_l1 = 0.5;
    // Both forms of a missing dimension are covered, 0 here and -999 in the next line; either
    // leaves its cell blank.
    ri.m_dRefBox_l2 = 0.0;
    ri.m_dRefBox_l3 = -999.0;
    // For this standard the field appears as the volume of the reference box: 0.125 shows as 0.1
    // m³. It is not worked out from the sides, since L2 is 0. Under ISO 3747 the same cell is
    // labelled as the distance dm, so a change to this field affects both tables.
    ri.m_dRefBox_d0 = 0.125;
    ri.m_dTemperature = 22.0;
    ri.m_dHumidity = 51.0;
    ri.m_dBaroPressure = 99.6;
    CResultTabGrid& t = table(openView(doc));
    const struct {
        int col;
        long row;
        QString text;
    } cells[] = {
        {0, 46, "Barometric Pressure: "}, {13, 46, "99.6"},  {17, 46, "kPa"},
        {0, 47, "Temperature: "},         {13, 47, "22.0"},  {17, 47, "°C"},
        {0, 48, "Relative humidity: "},   {13, 48, "51.0"},  {17, 48, "%"},
        {25, 45, "Dimensions of the test room: "},
        {25, 46, "Length: "}, {36, 46, "5.0"}, {25, 47, "Width: "}, {36, 47, "4.0"},
        {25, 48, "Height: "}, {36, 48, ""},    {25, 49, "Volume: "}, {36, 49, "60.0"}, {40, 49, "m³"},
        {48, 45, "Reference Box: "},
        {48, 46, "L1 (Length): "}, {61, 46, "0.5"}, {48, 47, "L2 (Width): "}, {61, 47, ""},
        {48, 48, "L3 (Height): "}, {61, 48, ""},    {48, 49, "Volume: "},     {61, 49, "0.1"}, {65, 49, "m³"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Shown(t, c.col, c.row), c.text) << "cell " << c.col << ", " << c.row;
}

// ISO 3747: the band table of ISO 3743-1; the result line in the format of the edition;
// for the 2010 edition the expanded uncertainty and its explanation.
TEST_F(ResultTab3743, Iso3747ResultLineAndUncertainty)
{
    // The two codes stand for the two editions; 9 is the 2010 one, with the expanded uncertainty.
    for (int nCode : {8, 9}) {
        SCOPED_TRACE(testing::Message() << "code " << nCode);
        CVantoraDoc& doc = measured(nCode, false);
        CResultTabGrid& t = table(openView(doc));
        const CReportInfo& ri = doc.m_ReportInfo;
        ASSERT_DOUBLE_EQ(ri.m_dUncertainty, 1.5) << "grade 2 at a delta Lf of 10 dB";
        EXPECT_EQ(Shown(t, cLWRss, kHeadingRow), "L<:F,Arial,12,400><:S,-1>W(RSS)");
        EXPECT_EQ(Shown(t, cLpST, BandRow(30, 29)), "81.1");

        for (bool bExact : {true, false}) {
            m_app.m_settings.m_bExactRating = bExact;
            // With 87.9 the two formats can be told apart, as rounding to whole decibels gives 88.
            // The value is set after Recalc and needs only a refresh.
            doc.m_Calc.m_dLWA = 87.9;
            refresh(doc);
            // The edition decides the result line; the Sum A row follows the setting.
            EXPECT_EQ(ResultText(t, 2, 6), ResultLine(nCode == 9 ? "87.9" : "88")) << "exact " << bExact;
            EXPECT_EQ(Shown(t, cLW, SumRow(29, 31)), bExact ? "87.9" : "88") << "exact " << bExact;
        }
        // U is twice the uncertainty asserted above, 2 · 1.5 = 3.0 dB. Code 8 leaves this cell and
        // the explanation below the result empty.
        EXPECT_EQ(Shown(t, 27, 6),
                  nCode == 9 ? QStringLiteral("<:F,Arial,13,500>U = k · u = 2 · 1.5 dB = 3.0 dB") : QString());
        EXPECT_EQ(Shown(t, 2, 7),
                  nCode == 9 ? QStringLiteral("<:F,Arial,12,500>U = the expanded uncertainty, using a coverage "
                                              "factor of 2 which gives a level of confidence of approximately 95 %.")
                             : QString());
        // The cell keeps its markup type for both codes, even where its text is empty.
        EXPECT_TRUE(IsMarkup(t, 2, 7));

        // The label in row 47 changes with the edition while its value stays 1.5. The unit cell
        // beside the grade holds a single blank, not an empty text.
        const struct {
            int col;
            long row;
            QString text;
        } cells[] = {
            {25, 45, "Measurement uncertainty:"},
            {25, 46, "<:F,Symbol,12,300>D<:F,Arial,13,500>L<:S,-1>f"}, {36, 46, "10.0"}, {40, 46, "dB"},
            {25, 47, nCode == 9 ? "<:F,Symbol,14,500>s<:F,Arial,11,400><:S,-1>TO,Typ" : "<:F,Arial,13,500>S<:S,-1>R"},
            {36, 47, "1.5"}, {40, 47, "dB"},
            {25, 48, "Grade of accuracy:"}, {36, 48, "2"}, {40, 48, " "},
            {48, 49, "dm (Distance) "}, {65, 49, "m"},
        };
        for (const auto& c : cells)
            EXPECT_EQ(Shown(t, c.col, c.row), c.text) << "cell " << c.col << ", " << c.row;
    }
}

TEST_F(ResultTab3743, Iso3747UncertaintyValues)
{
    CVantoraDoc& doc = measured(9, false);
    CResultTabGrid& t = table(openView(doc));
    CReportInfo& ri = doc.m_ReportInfo;
    // Zero is a real level difference but a missing distance, so the two fields need different
    // rules for blanking.
    ri.m_dDeltaLf = 0.0;
    ri.m_dRefBox_d0 = 0.0;
    // 1.25 lies exactly between two steps and must round up to 1.3.
    ri.m_dRefBox_l1 = 1.25;
    refresh(doc);
    EXPECT_EQ(Shown(t, 36, 46), "0.0") << "a level difference of 0 is shown";
    EXPECT_EQ(Shown(t, 61, 49), QString()) << "a distance of 0 is not";
    EXPECT_EQ(Shown(t, 61, 46), "1.3");

    // A deviation without value gives no uncertainty formula.
    ri.m_dUncertainty = -999.0;
    // Only the formula depends on the value; the explanation in row 7 stays, so it must not be
    // taken as a sign that an uncertainty exists.
    refresh(doc);
    EXPECT_EQ(Shown(t, 36, 47), QString());
    EXPECT_EQ(Shown(t, 27, 6), QString());
    EXPECT_FALSE(Shown(t, 2, 7).isEmpty());
}

} // namespace

}  // namespace result_tab3743_test
