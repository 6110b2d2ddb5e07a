// The ISO 3741 result table over recalculated projects of both methods.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ResultTabTest.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace result_tab3741_test {

using namespace vt::resulttest;
using vt::surfacetest::Flat;
using vt::surfacetest::Reverb;

namespace {

// Drives the result grid for standard code 4 and compares its cells, as raw markup text, with
// literals or with the strings of the calculation behind it. A test builds a project, opens the
// view and reads cells by column and row. Several tests then overwrite fields of the finished
// calculation and call refresh without a further Recalc, so those forced values are what the grid
// has to show.
constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int RSS = CVantoraDoc::LIST_RSS;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
// The fourth column changes its content with the method: Lp(RSS) in dB for the comparison, the
// reverberation time in seconds for the direct method.
constexpr int cFreq = 2, cLW = 9, cLWRss = 15, cFourth = 21, cLpST = 27, cRemark = 33;

class ResultTab3741 : public ResultTabTest {
protected:
    // A room of 200 m3 with 240 m2 at 20 degrees C and 101.325 kPa, bands 20..40.
    CVantoraDoc& room(int nMethod, bool bBgn)
    {
        CVantoraDoc& doc = titled(project(4));
        bgnCorrection(bBgn);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nEnvCorrType = EnvCorrMethod::FromStored(nMethod);
        ri.m_dVolume = 200.0;
        ri.m_dRoomArea = 240.0;
        ri.m_dTemperature = 20.0;
        ri.m_dBaroPressure = 101.325;
        return doc;
    }
    // Comparison in that room: source 80 dB and reference source 82 dB, each paired with
    // a background of 68 dB; calibrated reference source 90 dB.
    CVantoraDoc& comparison(bool bBgn) { return MeasuredProjectTest::comparison({.standard = 4, .bgn = bBgn}); }
};

TEST_F(ResultTab3741, ComparisonMethod)
{
    // The K1 values are asserted for both settings: with the correction off they still exist, but
    // the table shows the levels without them, 80.0 instead of 80.0 - 0.3 = 79.7 and 82.0 instead
    // of 82.0 - 0.2 = 81.8.
    for (bool bBgn : {true, false}) {
        SCOPED_TRACE(bBgn ? "correction on" : "correction off");
        CVantoraDoc& doc = comparison(bBgn);
        CResultTabGrid& t = table(openView(doc));
        const CCalc& c = doc.m_Calc;
        // K1 = -10 lg(1 - 10^-1.2) = 0.28 -> 0.3 and K1(RSS) = -10 lg(1 - 10^-1.4) = 0.18 -> 0.2.
        ASSERT_DOUBLE_EQ(c.m_K1.GetSpecLine(30), 0.3);
        ASSERT_DOUBLE_EQ(c.m_K1Rss.GetSpecLine(30), 0.2);
        const struct {
            int col;
            const char* heading;
            const char* unit;
        } headings[] = {
            {cFreq, "Frequency", "[Hz]"},
            {cLW, "<:F,Arial,13,500>L<:S,-1>W", "[dB]"},
            {cLWRss, "L<:F,Arial,12,400><:S,-1>W(RSS)", "[dB]"},
            {cFourth, "L<:F,Arial,12,400><:S,-1>p(RSS)", "[dB]"},
            {cLpST, "L<:F,Arial,12,400><:S,-1>p(ST)", "[dB]"},
        };
        for (const auto& h : headings) {
            EXPECT_EQ(Shown(t, h.col, kHeadingRow), h.heading);
            EXPECT_EQ(Shown(t, h.col, kUnitRow), h.unit);
        }
        for (int b : {20, 30, 40}) {
            const long row = BandRow(b, 20);
            // LW is compared with the calculation's own string, so this line checks the transfer
            // into the table and not the arithmetic.
            EXPECT_EQ(Shown(t, cLW, row), c.m_LW.GetSpecLineStr(b, 1)) << "band " << b;
            EXPECT_EQ(Shown(t, cLWRss, row), "90.0") << "band " << b;
            EXPECT_EQ(Shown(t, cFourth, row), bBgn ? "81.8" : "82.0") << "band " << b;
            EXPECT_EQ(Shown(t, cLpST, row), bBgn ? "79.7" : "80.0") << "band " << b;
            EXPECT_EQ(Shown(t, cRemark, row), QString()) << "band " << b;
        }
        const long rs = SumRow(20, 40);
        EXPECT_EQ(Shown(t, cFreq, rs), "Sum A");
        for (int col : {cLWRss, cFourth, cLpST, cRemark})
            EXPECT_EQ(Shown(t, col, rs), QString()) << "column " << col;
        // No warning lines, whatever the status words say.
        doc.m_Calc.m_nK1Status = doc.m_Calc.m_nPosStatus = doc.m_Calc.m_nK2Status = CCalc::STATUS_FAILED;
        // Only the table is refreshed; the failed statuses were written after the calculation had
        // finished.
        refresh(doc);
        for (long row : {5L, 6L, 7L})
            EXPECT_EQ(Shown(t, 27, row), QString()) << "row " << row;
    }
}

TEST_F(ResultTab3741, DirectMethodShowsTheReverberationTime)
{
    CVantoraDoc& doc = room(1, false);
    add(doc, SRC, Flat(80.0));
    // Band 30 alone departs from the 2.0 s of its neighbours. Its 1.875 shows as 1,88, which
    // proves two decimals for times, while levels keep one.
    add(doc, REV, Reverb(2.0, 13, 43, {{30, 1.875}}));
    doc.Recalc(0);
    CResultTabGrid& t = table(openView(doc));
    // The checks below are meant for a table with a valid total, so a missing one ends the test
    // here.
    ASSERT_TRUE(HasValue(doc.m_Calc.m_dLWA));
    // The direct method uses no reference source, so this column loses its heading and unit as
    // well as its values.
    EXPECT_EQ(Shown(t, cLWRss, kHeadingRow), QString());
    EXPECT_EQ(Shown(t, cLWRss, kUnitRow), QString());
    EXPECT_EQ(Shown(t, cFourth, kHeadingRow), "T<:F,Arial,12,400><:S,-1>rev");
    EXPECT_EQ(Shown(t, cFourth, kUnitRow), "[s]");
    // The guard comes after the table is opened and no refresh follows, so the comma has to appear
    // when the cell text is read.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    EXPECT_EQ(Shown(t, cFourth, BandRow(29, 20)), "2,00");
    EXPECT_EQ(Shown(t, cFourth, BandRow(30, 20)), "1,88");
    EXPECT_EQ(Shown(t, cLWRss, BandRow(30, 20)), QString());
    EXPECT_EQ(Shown(t, cLpST, BandRow(30, 20)), "80,0");
}

TEST_F(ResultTab3741, VerdictsOfK1AndOfTheReferenceSource)
{
    CVantoraDoc& doc = comparison(true);
    CResultTabGrid& t = table(openView(doc));
    CCalc& c = doc.m_Calc;
    // Three bands cover the combinations: 21 fails K1 only, 22 fails both and 23 fails K1(RSS)
    // only. Band 22 also fixes the order and the comma between the names.
    c.m_K1.SetMeasStatus(21, CCalc::STATUS_FAILED);
    c.m_K1.SetMeasStatus(22, CCalc::STATUS_FAILED);
    c.m_K1Rss.SetMeasStatus(22, CCalc::STATUS_FAILED);
    c.m_K1Rss.SetMeasStatus(23, CCalc::STATUS_FAILED);
    refresh(doc);
    EXPECT_EQ(Shown(t, cRemark, BandRow(21, 20)), "Failed: " + kK1);
    EXPECT_EQ(Shown(t, cRemark, BandRow(22, 20)), "Failed: " + kK1 + ", " + kK1Rss);
    EXPECT_EQ(Shown(t, cRemark, BandRow(23, 20)), "Failed: " + kK1Rss);

    // Without LW shown only the reference source's failure remains.
    c.m_dLWA = NO_VALUE;
    refresh(doc);
    EXPECT_EQ(Shown(t, cRemark, BandRow(21, 20)), QString());
    EXPECT_EQ(Shown(t, cRemark, BandRow(22, 20)), "Failed: " + kK1Rss);

    // LW(A) is still without value here. That alone leaves a failed K1(RSS) visible, as band 22
    // has just shown, so the empty remark of band 23 comes from the correction being off.
    bgnCorrection(false);
    refresh(doc);
    EXPECT_EQ(Shown(t, cRemark, BandRow(23, 20)), QString());
}

TEST_F(ResultTab3741, TestRoomBlock)
{
    CVantoraDoc& doc = room(1, false);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_dTestRoom_Length = 7.04;
    ri.m_dTestRoom_Width = 5.5;
    // A height of 0 counts as not entered and leaves its cell blank. Volume and surface area still
    // show 200.0 and 240.0, so they come from their own fields and not from the three dimensions.
    ri.m_dTestRoom_Height = 0.0;
    ri.m_dHumidity = 45.0;
    CResultTabGrid& t = table(openView(doc));
    // Texts must match exactly, including the blank that ends most labels; "Surface area:" has
    // none.
    const struct {
        int col;
        long row;
        QString text;
    } cells[] = {
        {0, 46, "Barometric Pressure: "}, {13, 46, "101.3"}, {13, 47, "20.0"}, {13, 48, "45.0"},
        {25, 45, "Dimensions of the test room: "},
        {25, 46, "Length: "}, {36, 46, "7.0"}, {40, 46, "m"},
        {25, 47, "Width: "}, {36, 47, "5.5"},
        {25, 48, "Height: "}, {36, 48, ""},
        {25, 49, "Volume: "}, {36, 49, "200.0"}, {40, 49, "m³"},
        {25, 50, "Surface area:"}, {36, 50, "240.0"}, {40, 50, "m²"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Shown(t, c.col, c.row), c.text) << "cell " << c.col << ", " << c.row;
}

} // namespace

}  // namespace result_tab3741_test
