// The ISO 3744 and ISO 3746 result table over recalculated projects: band values,
// sums, verdicts, warnings, the fourth column by environmental correction and the
// conditions block.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/reports/ResultTabTest.h"
#include "analysis/reports/results/CResultTabGrid_3744.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace result_tab3744_test {

using namespace vt::resulttest;
using vt::surfacetest::Flat;
using vt::surfacetest::FlatASum;
using vt::surfacetest::Reverb;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int REV = CVantoraDoc::LIST_REVERB;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
constexpr int RSS = CVantoraDoc::LIST_RSS;

// Field columns of the band table.
constexpr int cFreq = 2, cLW = 9, cLp = 15, cFourth = 21, cK1 = 27, cK2 = 33, cRemark = 39;
// A verdict is this prefix followed by the failed checks, joined with ", ". The expected texts
// below are built the same way, so the order of the parts matters as much as their wording.
const QString kFailed = QStringLiteral("Failed: ");
const QString kK2Warning = kK2 + QStringLiteral(" too high. Standard is not applicable");
const QString kK1Warning = kK1 + QStringLiteral(" too high. Standard is not applicable");
const QString kPosWarning = QStringLiteral("Additional microphone positions shall be used");

// How the numbers arise: the background lies 8 dB down, so K1 = -10 lg(1 - 10^-0.8) = 0.7. The
// absorption area is 0.16 * 100 / 1.0 = 16 m2, so K2 = 10 lg(1 + 4 * 20 / 16) = 10 lg 6 = 7.8. LW
// is then 70 - 0.7 - 7.8 + 10 lg 20 = 74.5, or 75.2 if K1 is not subtracted. Changing any input of
// the room shifts the literals in the tests below.
class ResultTab3744 : public ResultTabTest {
protected:
    // Ten positions of 70 dB over 62 dB background on a hemisphere of 20 m2 in a room
    // of 100 m3 with T = 1.0 s, bands 20 to 40: K1 0.7, K2 7.8 (too high), LW 74.5 dB
    // (75.2 dB without K1).
    CVantoraDoc& room(int nStandard, bool bBgn)
    {
        // The qualifier is needed, because this two-argument room() hides the inherited one that
        // takes the options struct.
        return MeasuredProjectTest::room({.standard = nStandard, .bgn = bBgn});
    }
};

// Runs four passes: background correction on and off, each with a point and a comma as decimal
// separator. The project is flat over the bands, so one expected value per column serves all 21
// band rows.
TEST_F(ResultTab3744, BandTableOfARecalculatedRoomProject)
{
    for (bool bBgn : {true, false}) {
        CVantoraDoc& doc = room(1, bBgn);
        CResultTabGrid& t = table(openView(doc));
        const double lw = bBgn ? 74.5 : 75.2;
        // Pins the calculated level before any cell is read, so that a wrong calculation stops the
        // test here and is not mistaken for a fault of the table.
        ASSERT_DOUBLE_EQ(doc.m_Calc.m_LW.GetSpecLine(30), lw);
        // The A sum of LW is shown in whole decibels, rounded half up, unlike the band values with
        // their one decimal. The same text is expected in the sum row and in the result line.
        const QString sLWA = QString::number(std::floor(FlatASum(lw, 20, 40) + 0.5));
        for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
            vt::test::LocaleGuard guard(locale);
            refresh(doc); // texts take the separator when they are written, numbers when shown
            const QChar sep = locale.decimalPoint().at(0);
            // Expected numbers are written with a point and converted to the separator of the
            // current pass: "74.5" becomes "74,5" under the comma locale.
            auto dec = [sep](const char* s) { return QString::fromLatin1(s).replace(QChar('.'), sep); };
            SCOPED_TRACE(testing::Message() << "correction " << bBgn << ", separator " << sep.toLatin1());

            const QString headings[] = {QStringLiteral("Frequency"), QStringLiteral("<:F,Arial,13,500>L<:S,-1>W"),
                                        QStringLiteral("L<:F,Arial,12,400><:S,-1>p"), QStringLiteral("T"),
                                        QStringLiteral("K<:F,Arial,12,400><:S,-1>1"),
                                        QStringLiteral("K<:F,Arial,12,400><:S,-1>2")};
            const QString units[] = {"[Hz]", "[dB]", "[dB]", "[s]", "[dB]", "[dB]"};
            const int cols[] = {cFreq, cLW, cLp, cFourth, cK1, cK2};
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(Shown(t, cols[i], kHeadingRow), headings[i]) << "column " << cols[i];
                EXPECT_EQ(Shown(t, cols[i], kUnitRow), units[i]) << "column " << cols[i];
            }
            // A heading with a subscript must be flagged as markup, or its font codes would appear
            // as plain text. The plain "T" carries no codes and must not be flagged.
            EXPECT_TRUE(IsMarkup(t, cLW, kHeadingRow));
            EXPECT_FALSE(IsMarkup(t, cFourth, kHeadingRow));

            // Band numbers are ten times the decimal logarithm of the midband frequency: 20 gives
            // 100 Hz, 30 gives 1000 Hz and 40 gives 10000 Hz. The second argument of BandRow is
            // the first band of the table, here 20.
            EXPECT_EQ(Shown(t, cFreq, BandRow(20, 20)), "100");
            EXPECT_EQ(Shown(t, cFreq, BandRow(30, 20)), "1000");
            EXPECT_EQ(Shown(t, cFreq, BandRow(40, 20)), "10000");
            for (int b = 20; b <= 40; ++b) {
                const long row = BandRow(b, 20);
                EXPECT_EQ(Shown(t, cLW, row), dec(bBgn ? "74.5" : "75.2")) << "band " << b;
                // Lp is the corrected surface level without the area term: 70 - 0.7 - 7.8 = 61.5,
                // and 62.2 while the background correction is off.
                EXPECT_EQ(Shown(t, cLp, row), dec(bBgn ? "61.5" : "62.2")) << "band " << b;
                EXPECT_EQ(Shown(t, cFourth, row), dec("1.00")) << "band " << b;
                // With the correction off the K1 cell is empty rather than "0.0", so a reader can
                // tell a correction that was not applied from one that came out as zero.
                EXPECT_EQ(Shown(t, cK1, row), bBgn ? dec("0.7") : QString()) << "band " << b;
                EXPECT_EQ(Shown(t, cK2, row), dec("7.8")) << "band " << b;
                EXPECT_EQ(Shown(t, cRemark, row), QString()) << "band " << b;
            }

            const long rs = SumRow(20, 40);
            // Stops here if the row is wrong, since the footnote is looked up relative to it in
            // the checks that follow.
            ASSERT_EQ(rs, 32);
            EXPECT_EQ(Shown(t, cFreq, rs), "Sum A");
            EXPECT_EQ(Shown(t, cLW, rs), sLWA);
            EXPECT_EQ(Shown(t, cLp, rs), QString()) << "ISO 3744 shows no Lp sum";
            // The reverberation time in the sum row carries a footnote mark, and the row below
            // repeats the mark with the explanation that the 1 kHz band was used.
            EXPECT_EQ(Shown(t, cFourth, rs), CResultTabGrid::kFootnote1 + QStringLiteral("  ") + dec("1.00"));
            EXPECT_EQ(Shown(t, cK1, rs), QString());
            EXPECT_EQ(Shown(t, cK2, rs), dec("7.8"));
            // K2 = 7.8 is the one check this room fails, so the verdict names nothing else, with
            // or without the background correction.
            EXPECT_EQ(Shown(t, cRemark, rs), kFailed + kK2 + QStringLiteral(" too high"));
            EXPECT_EQ(Shown(t, cFreq, rs + 1),
                      CResultTabGrid::kFootnote1
                          + "The reverberation time measured in the frequency band with a midband frequency of 1 kHz "
                            "is used");
            EXPECT_EQ(Shown(t, cFreq, rs + 2), QString());

            EXPECT_EQ(ResultText(t, 2, 6), ResultLine(sLWA));
            EXPECT_EQ(Shown(t, 27, 6), kK2Warning);
            EXPECT_EQ(Shown(t, 27, 5), QString());
            EXPECT_EQ(Shown(t, 27, 7), QString());
        }
    }
}

// The warning lines fill from row 6: K2, then the positions, then K1 in the first free
// row; the verdict of the sums lists the same failures.
TEST_F(ResultTab3744, WarningLinesAndVerdictOfTheSums)
{
    // The five flags are turned into calculation settings; row5 to row7 are the expected warning
    // cells of column 27 and verdict is the remark of the sum row. An empty {} stands for a blank
    // cell, as Qt treats null and empty strings as equal.
    struct Case {
        const char* name;
        bool k2, positions, di, k1, bgn;
        QString row5, row6, row7, verdict;
    };
    const QString sK2 = kK2 + QStringLiteral(" too high");
    const QString sPos = QStringLiteral("Microphone positions");
    const QString sK1 = kK1 + QStringLiteral(" too high");
    // Warnings and verdict use different orders. Warnings take row 6, then row 7, and row 5 only
    // when both are taken, which happens in "everything". The verdict lists K1, K2, positions. So
    // "K1 and positions" puts the positions first in the warnings but second in the verdict.
    const Case cases[] = {
        {"nothing failed", false, false, false, false, true, {}, {}, {}, {}},
        {"K2", true, false, false, false, true, {}, kK2Warning, {}, kFailed + sK2},
        {"positions", false, true, false, false, true, {}, kPosWarning, {}, kFailed + sPos},
        {"A-weighted positions test", false, false, true, false, true, {}, kPosWarning, {}, kFailed + sPos},
        {"K2 and positions", true, false, true, false, true, {}, kK2Warning, kPosWarning,
         kFailed + sK2 + ", " + sPos},
        {"K1", false, false, false, true, true, {}, kK1Warning, {}, kFailed + sK1},
        {"K1 and positions", false, true, false, true, true, {}, kPosWarning, kK1Warning, kFailed + sK1 + ", " + sPos},
        {"everything", true, true, false, true, true, kK1Warning, kK2Warning, kPosWarning,
         kFailed + sK1 + ", " + sK2 + ", " + sPos},
        {"K1 without background correction", false, false, false, true, false, {}, {}, {}, {}},
    };
    CVantoraDoc& doc = room(1, true);
    CResultTabGrid& t = table(openView(doc));
    const long rs = SumRow(20, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bgnCorrection(c.bgn);
        CCalc& calc = doc.m_Calc;
        // The document is shared by all cases, so every status is written each time; otherwise a
        // failure would leak into the next case. This also replaces the K2 failure the room itself
        // produces, without which "nothing failed" could not hold.
        calc.m_nK2Status = c.k2 ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        calc.m_nPosStatus = c.positions ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        // This status leads to the same text as the position status, so a failure of either one is
        // reported as missing microphone positions.
        calc.m_nDIStatus = c.di ? CCalc::STATUS_FAILED : CCalc::STATUS_NONE;
        // A passed check is STATUS_MET here, not STATUS_NONE, which covers that a check carried
        // out and met leaves no warning either.
        calc.m_nK1Status = c.k1 ? CCalc::STATUS_FAILED : CCalc::STATUS_MET;
        refresh(doc);
        EXPECT_EQ(Shown(t, 27, 5), c.row5);
        EXPECT_EQ(Shown(t, 27, 6), c.row6);
        EXPECT_EQ(Shown(t, 27, 7), c.row7);
        EXPECT_EQ(Shown(t, cRemark, rs), c.verdict);
        EXPECT_EQ(Shown(t, cK1, rs), c.k1 && c.bgn ? QStringLiteral("*") : QString()) << "ISO 3744 marks K1 with *";
    }
}

// Four neighbouring bands cover the combinations: 24 has no mark, 25 only K1, 26 both, 27 only the
// level mark that appears as "Points". The marks are set by hand after the recalculation and reach
// the cells through refresh().
TEST_F(ResultTab3744, VerdictsOfTheBands)
{
    CVantoraDoc& doc = room(1, true);
    CResultTabGrid& t = table(openView(doc));
    CCalc& calc = doc.m_Calc;
    calc.m_K1.SetMeasStatus(25, CCalc::STATUS_FAILED);
    calc.m_K1.SetMeasStatus(26, CCalc::STATUS_FAILED);
    calc.m_LW.SetMeasStatus(26, CCalc::STATUS_FAILED);
    calc.m_LW.SetMeasStatus(27, CCalc::STATUS_FAILED);
    refresh(doc);
    EXPECT_EQ(Shown(t, cRemark, BandRow(24, 20)), QString());
    EXPECT_EQ(Shown(t, cRemark, BandRow(25, 20)), kFailed + kK1);
    EXPECT_EQ(Shown(t, cRemark, BandRow(26, 20)), kFailed + kK1 + ", Points");
    EXPECT_EQ(Shown(t, cRemark, BandRow(27, 20)), kFailed + "Points");
    EXPECT_TRUE(IsMarkup(t, cRemark, BandRow(25, 20)));

    // Without the background correction neither K1 values nor K1 marks.
    bgnCorrection(false);
    refresh(doc);
    // The K1 mark of band 25 is still set in the calculation; switching the correction off merely
    // keeps it out of the remark. Band 26 therefore loses its K1 part but keeps "Points".
    EXPECT_EQ(Shown(t, cRemark, BandRow(25, 20)), QString());
    EXPECT_EQ(Shown(t, cRemark, BandRow(26, 20)), kFailed + "Points");
    EXPECT_EQ(Shown(t, cK1, BandRow(25, 20)), QString());

    // A calculation without total shows no LW band and no band verdict at all.
    bgnCorrection(true);
    // Only the total is removed. The band levels and the marks of bands 25 to 27 remain in the
    // calculation, so the blank cells below show that the table depends on the total.
    calc.m_dLWA = NO_VALUE;
    refresh(doc);
    for (int b = 20; b <= 40; ++b) {
        EXPECT_EQ(Shown(t, cLW, BandRow(b, 20)), QString()) << "band " << b;
        EXPECT_EQ(Shown(t, cRemark, BandRow(b, 20)), QString()) << "band " << b;
    }
    // Without a total the sum cell and the result line hold a single space, not an empty string.
    EXPECT_EQ(Shown(t, cLW, SumRow(20, 40)), " ");
    EXPECT_EQ(ResultText(t, 2, 6), ResultLine(" "));
}

// Two different gaps are made with -999, the mark for a missing value: band 25 has no measured
// level, band 26 no reverberation time. The first blanks LW and Lp, the second T, K2 and the LW
// that needs K2.
TEST_F(ResultTab3744, BandsWithoutValuesStayEmpty)
{
    CVantoraDoc& doc = titled(project(1));
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    add(doc, SRC, Flat(70.0, 13, 43, {{25, -999.0}}));
    add(doc, REV, Reverb(1.0, 13, 43, {{26, -999.0}}));
    doc.Recalc(0);
    CResultTabGrid& t = table(openView(doc));
    // A total has to exist, because without one every LW cell is blank and the checks for empty
    // cells would pass for the wrong reason.
    ASSERT_TRUE(HasValue(doc.m_Calc.m_dLWA));
    for (int col : {cLW, cLp})
        EXPECT_EQ(Shown(t, col, BandRow(25, 20)), QString()) << "column " << col;
    for (int col : {cLW, cFourth, cK2})
        EXPECT_EQ(Shown(t, col, BandRow(26, 20)), QString()) << "column " << col;
    EXPECT_NE(Shown(t, cLW, BandRow(24, 20)), QString());
    // Neither the number that marks a gap nor the placeholder text may reach the page.
    for (const QString& s : {Shown(t, cLW, BandRow(25, 20)), Shown(t, cK2, BandRow(26, 20))})
        EXPECT_FALSE(s.contains("999") || s.contains("N_A_MT"));
}

// ISO 3746: the sum of the corrected level and K1 of the A-weighted levels, which is
// subtracted only while the correction is on, as in the band rows.
TEST_F(ResultTab3744, SumsOfIso3746)
{
    const double dSum = FlatASum(70.0, 20, 40);
    for (bool bBgn : {true, false}) {
        SCOPED_TRACE(bBgn ? "correction on" : "correction off");
        CVantoraDoc& doc = room(3, bBgn);
        CResultTabGrid& t = table(openView(doc));
        // Set by hand to 0.9 so that it differs from the 0.7 of the bands; a sum built with the
        // band K1 would be noticed.
        doc.m_Calc.m_dK1A = 0.9;
        refresh(doc);
        const double k2 = doc.m_Calc.m_dK2;
        ASSERT_DOUBLE_EQ(k2, 7.8);
        const long rs = SumRow(20, 40);
        // With the correction on, the expected sum lies 0.9 + 7.8 = 8.7 dB below the A-weighted
        // sum of the uncorrected 70 dB bands, and 7.8 dB below it with the correction off.
        EXPECT_EQ(Shown(t, cLp, rs), QString::number(RoundValue(dSum - (bBgn ? 0.9 : 0.0) - k2, 1), 'f', 1));
        EXPECT_EQ(Shown(t, cK1, rs), bBgn ? QStringLiteral("0.9") : QString());
        EXPECT_EQ(Shown(t, cLp, kHeadingRow), "L<:F,Arial,12,400><:S,-1>p");
    }
    // The 1995 edition names the level Lpf.
    CVantoraDoc& doc = room(2, true);
    EXPECT_EQ(Shown(table(openView(doc)), cLp, kHeadingRow), "L<:F,Arial,12,400><:S,-1>pf");
}

// The fourth field shows L'p(RSS) with a reference source and T with room absorption;
// a free field hides its columns, and they come back when the project changes.
TEST_F(ResultTab3744, FourthFieldByEnvironmentalCorrection)
{
    // One view stays open while the correction type changes, so each refresh must undo what the
    // previous type left behind, including column widths.
    CVantoraDoc& doc = room(1, false);
    setHead(doc, RSS, Flat(75.0));
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    const long rs = SumRow(20, 40);

    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::FreeField;
    refresh(doc);
    // The field spans six grid columns, 21 to 26, up to where K1 begins; each must have zero width
    // for the field to disappear.
    for (int col = cFourth; col < cFourth + 6; ++col)
        EXPECT_EQ(t.GetColWidth(col), 0) << "column " << col;
    EXPECT_EQ(Shown(t, 2, 45), QString()) << "no room volume in a free field";
    EXPECT_EQ(Shown(t, 15, 45), QString());
    // The footnote explains the reverberation time, so it goes together with it.
    EXPECT_EQ(Shown(t, cFreq, rs + 1), QString());

    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
    refresh(doc);
    for (int col = cFourth; col < cFourth + 6; ++col)
        EXPECT_EQ(t.GetColWidth(col), CResultTabGrid::kColWidth) << "column " << col;
    EXPECT_EQ(Shown(t, cFourth, kHeadingRow), "L'<:F,Arial,12,400><:S,-1>p(RSS)");
    EXPECT_EQ(Shown(t, cFourth, kUnitRow), "[dB]");
    EXPECT_EQ(Shown(t, cFourth, BandRow(30, 20)), "75.0");
    // The reference source level is summed with A-weighting and shown with one decimal, whereas T
    // in this cell is a single band's value.
    EXPECT_EQ(Shown(t, cFourth, rs), QString::number(RoundValue(FlatASum(75.0, 20, 40), 1), 'f', 1));
    EXPECT_EQ(Shown(t, 2, 45), "Room volume:");
    EXPECT_EQ(Shown(t, 15, 45), "100.0");
}

TEST_F(ResultTab3744, ConditionsBlock)
{
    CVantoraDoc& doc = room(1, false);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_dTemperature = 21.35;
    // A missing value empties just the number; label and unit stay, as the table of cells below
    // expects for the humidity and the area.
    ri.m_dHumidity = -999.0;
    ri.m_bDirectInput = false;
    ri.m_nShape = SurfaceShape::Cylinder2;
    ri.m_dRefBox_l1 = 1.2;
    ri.m_dRefBox_l2 = 0.8;
    ri.m_dRefBox_l3 = 1.5;
    ri.m_dRefBox_d0 = 1.0;
    ri.m_dRadius = 2.5;
    ri.m_dHeight = 3.0;
    ri.m_dAreaS = -999.0;
    CResultTabGrid& t = table(openView(doc));
    const struct {
        int col;
        long row;
        QString text;
    } cells[] = {
        {2, 46, "Temperature: "}, {15, 46, "21.4"}, {19, 46, "°C"},
        {2, 47, "Relative humidity: "}, {15, 47, ""}, {19, 47, "%"},
        {27, 45, "Reference Box: "},
        {27, 46, "d0: "}, {37, 46, "1.00"}, {41, 46, "m"},
        {27, 47, "L1 (Length): "}, {37, 47, "1.20"},
        {27, 48, "L2 (Width): "}, {37, 48, "0.80"},
        {27, 49, "L3 (Height): "}, {37, 49, "1.50"},
        {48, 45, "Surface: "}, {48, 46, "Cylinder 1/2, 2 reflecting planes"},
        {48, 47, "Surface area:"}, {61, 47, ""}, {65, 47, "m²"},
        {48, 48, "Radius:"}, {61, 48, "2.50"},
        {48, 49, "Height: "}, {61, 49, "3.00"},
        {0, 0, "Sound power levels according to ISO"},
        {0, 2, "Method line"}, {0, 51, "Remarks:"}, {0, 60, "No. of test report:"}, {17, 60, "R-17"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Shown(t, c.col, c.row), c.text) << "cell " << c.col << ", " << c.row;
    // The alignment value may combine several flags, so the right-align bit is masked out before
    // comparing.
    EXPECT_EQ(Cell(t, 37, 47).GetAlignment() & UG_ALIGNRIGHT, UG_ALIGNRIGHT);

    // Typed-in d0 and area: the box sides, radius and height go.
    ri.m_bDirectInput = true;
    ri.m_dAreaS = 45.2;
    refresh(doc);
    // The surface column is checked one row lower, in rows 48 to 50, because the surface area
    // keeps its place in row 47.
    for (long row : {47L, 48L, 49L}) {
        EXPECT_EQ(Shown(t, 27, row), QString()) << "row " << row;
        EXPECT_EQ(Shown(t, 37, row), QString()) << "row " << row;
        EXPECT_EQ(Shown(t, 48, row + 1), QString()) << "row " << row + 1;
    }
    EXPECT_EQ(Shown(t, 37, 46), "1.00");
    EXPECT_EQ(Shown(t, 61, 47), "45.20");

    // A box over reflecting planes shows its distance in place of a radius.
    ri.m_bDirectInput = false;
    ri.m_nShape = SurfaceShape::Box2;
    // Differs from the radius of 2.5 and the height of 3.0 still stored, so a "1.00" in the cell
    // can come only from the distance.
    ri.m_dDistance = 1.0;
    refresh(doc);
    EXPECT_EQ(Shown(t, 48, 48), "Distance: ");
    EXPECT_EQ(Shown(t, 61, 48), "1.00");
    EXPECT_EQ(Shown(t, 48, 49), QString()) << "a height only for a cylinder";
}

// Stored shape numbers pass through FromStored first. Values such as -1 and 11 end up with the
// text of shape 3, the box on one reflecting plane, so a project with an unknown number still gets
// a description.
TEST_F(ResultTab3744, ShapeTexts)
{
    const struct {
        int shape;
        const char* text;
    } cases[] = {
        {0, "Hemisphere, 1 reflecting plane"},     {1, "Hemisphere 1/2, 2 reflecting planes"},
        {2, "Hemisphere 1/4, 3 reflecting planes"}, {3, "Parallelpiped, 1 reflecting plane"},
        {5, "Parallelpiped, 3 reflecting planes"}, {8, "Cylinder 1/4, 3 reflecting planes"},
        {-1, "Parallelpiped, 1 reflecting plane"}, {11, "Parallelpiped, 1 reflecting plane"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CResultTabGrid_3744::ShapeText(SurfaceShape::FromStored(c.shape)), c.text) << "shape " << c.shape;
}

} // namespace

}  // namespace result_tab3744_test
