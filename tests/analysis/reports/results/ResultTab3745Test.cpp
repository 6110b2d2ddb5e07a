// The ISO 3745 result table over a recalculated anechoic project.
#include <gtest/gtest.h>

#include "tests/analysis/reports/ResultTabTest.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace result_tab3745_test {

using namespace vt::resulttest;
using vt::surfacetest::Flat;

namespace {

constexpr int SRC = CVantoraDoc::LIST_SURFACE;
constexpr int BGN = CVantoraDoc::LIST_BACKGROUND;
constexpr int cFreq = 2, cLW = 9, cLpf = 15, cK1 = 21, cRemark = 27;

// Band 21 has its background 9.9 dB below the level, so K1 = -10 lg(1 - 10^-0.99) = 0.5. Elsewhere
// the distance is 30 dB and K1 rounds to 0.0. The correction therefore shows in a single band, and
// the others prove that a zero K1 changes nothing.
class ResultTab3745 : public ResultTabTest {
protected:
    // S = 10 m2, 23 degrees C, 101.325 kPa, bands 20..40; two positions of 80 dB, each over
    // 50 dB of background, 70.1 dB in band 21: K1 0.5 there, LW 89.9 dB (89.4 dB in band 21
    // with the correction).
    CVantoraDoc& anechoic(bool bBgn)
    {
        // The override replaces the background in band 21 alone. The qualifier reaches the
        // inherited function, which this one hides.
        return MeasuredProjectTest::anechoic({.bgn = bBgn, .bgnOver = {{21, 70.1}}});
    }
};

TEST_F(ResultTab3745, BandTableOfARecalculatedProject)
{
    for (bool bBgn : {true, false}) {
        SCOPED_TRACE(bBgn ? "correction on" : "correction off");
        CVantoraDoc& doc = anechoic(bBgn);
        CResultTabGrid& t = table(openView(doc));
        // Holds in both passes: K1 is calculated even while the correction is off. The blank K1
        // cells and the uncorrected levels below thus come from the switch, not from a missing K1.
        ASSERT_DOUBLE_EQ(doc.m_Calc.m_K1.GetSpecLine(21), 0.5);
        for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
            // No refresh follows the change of locale, so the numbers must take the separator at
            // the moment they are shown.
            vt::test::LocaleGuard guard(locale);
            const QChar sep = locale.decimalPoint().at(0);
            auto dec = [sep](const char* s) { return QString::fromLatin1(s).replace(QChar('.'), sep); };

            EXPECT_EQ(Shown(t, cLpf, kHeadingRow), "L<:F,Arial,12,400><:S,-1>pf");
            EXPECT_EQ(Shown(t, cK1, kHeadingRow), "K<:F,Arial,12,400><:S,-1>1 (Tot)");
            EXPECT_EQ(Shown(t, cRemark, kHeadingRow), QString());
            EXPECT_EQ(Shown(t, cFreq, BandRow(21, 20)), "125");
            EXPECT_EQ(Shown(t, cLW, BandRow(21, 20)), dec(bBgn ? "89.4" : "89.9"));
            // Level and LW drop by the same K1: 80.0 - 0.5 = 79.5 here and 89.9 - 0.5 = 89.4 in
            // the LW column.
            EXPECT_EQ(Shown(t, cLpf, BandRow(21, 20)), dec(bBgn ? "79.5" : "80.0"));
            EXPECT_EQ(Shown(t, cK1, BandRow(21, 20)), bBgn ? dec("0.5") : QString());
            EXPECT_EQ(Shown(t, cLW, BandRow(30, 20)), dec("89.9"));
            EXPECT_EQ(Shown(t, cLpf, BandRow(30, 20)), dec("80.0"));
            // A calculated zero is printed as "0.0"; an empty cell is kept for the correction
            // being off.
            EXPECT_EQ(Shown(t, cK1, BandRow(30, 20)), bBgn ? dec("0.0") : QString());

            const long rs = SumRow(20, 40);
            EXPECT_EQ(Shown(t, cFreq, rs), "Sum A");
            EXPECT_EQ(Shown(t, cLpf, rs), QString()) << "no sum of Lpf";
            EXPECT_EQ(Shown(t, cK1, rs), QString());
            EXPECT_EQ(Shown(t, cRemark, rs), QString());
            // No reverberation time is used in this table, so no footnote follows the sum.
            EXPECT_EQ(Shown(t, cFreq, rs + 1), QString());
        }
    }
}

// Goes from two failures to one and then switches the correction off, on the same open view, so
// each refresh must also clear texts that no longer apply.
TEST_F(ResultTab3745, FailuresAndWarnings)
{
    CVantoraDoc& doc = anechoic(true);
    CResultTabGrid& t = table(openView(doc));
    const long rs = SumRow(20, 40);
    const QString sK1Warning = kK1 + " too high. Standard is not applicable";
    const QString sPositions = "Additional microphone positions shall be used";
    CCalc& c = doc.m_Calc;
    c.m_nPosStatus = CCalc::STATUS_FAILED;
    c.m_nK1Status = CCalc::STATUS_FAILED;
    c.m_K1.SetMeasStatus(21, CCalc::STATUS_FAILED);
    refresh(doc);
    // Warnings fill from row 6 with the positions before K1, while the verdict of the sums names
    // K1 first.
    EXPECT_EQ(Shown(t, 27, 6), sPositions);
    EXPECT_EQ(Shown(t, 27, 7), sK1Warning);
    EXPECT_EQ(Shown(t, 27, 5), QString());
    EXPECT_EQ(Shown(t, cK1, rs), "*");
    EXPECT_EQ(Shown(t, cRemark, rs), "Failed: " + kK1 + " too high, Microphone positions");
    EXPECT_EQ(Shown(t, cRemark, BandRow(21, 20)), "Failed: " + kK1);

    // Without the position failure the K1 warning moves up.
    c.m_nPosStatus = CCalc::STATUS_NONE;
    refresh(doc);
    EXPECT_EQ(Shown(t, 27, 6), sK1Warning);
    EXPECT_EQ(Shown(t, 27, 7), QString());

    // The correction off: no K1 anywhere.
    bgnCorrection(false);
    // The K1 failures are still set in the calculation; the switch alone must remove the warning,
    // the star and both verdicts.
    refresh(doc);
    EXPECT_EQ(Shown(t, 27, 6), QString());
    EXPECT_EQ(Shown(t, cK1, rs), QString());
    EXPECT_EQ(Shown(t, cRemark, rs), QString());
    EXPECT_EQ(Shown(t, cRemark, BandRow(21, 20)), QString());
}

TEST_F(ResultTab3745, ConditionsBlock)
{
    CVantoraDoc& doc = anechoic(false);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_dHumidity = -999.0;
    ri.m_dTestRoom_Length = 6.25;
    // Zero counts as not entered for a room dimension, just like -999 in the next line, so width
    // and height both stay blank while the length shows "6.25".
    ri.m_dTestRoom_Width = 0.0;
    ri.m_dTestRoom_Height = -999.0;
    ri.m_dRadius = 0.89;
    CResultTabGrid& t = table(openView(doc));
    // Numbers are rounded for display: the pressure of 101.325 kPa appears as "101.3", while
    // lengths and areas keep two decimals.
    const struct {
        int col;
        long row;
        QString text;
    } cells[] = {
        {0, 46, "Barometric Pressure: "}, {13, 46, "101.3"}, {17, 46, "kPa"},
        {0, 47, "Temperature: "}, {13, 47, "23.0"}, {17, 47, "°C"},
        {0, 48, "Relative humidity: "}, {13, 48, ""}, {17, 48, "%"},
        {25, 45, "Dimensions of the test room: "},
        {25, 46, "Length: "}, {36, 46, "6.25"}, {40, 46, "m"},
        {25, 47, "Width: "}, {36, 47, ""},
        {25, 48, "Height: "}, {36, 48, ""},
        {48, 45, "Surface: "}, {48, 46, "Sphere, Anechoic room"},
        {48, 47, "Surface area:"}, {61, 47, "10.00"}, {65, 47, "m²"},
        {48, 48, "Radius:"}, {61, 48, "0.89"}, {65, 48, "m"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Shown(t, c.col, c.row), c.text) << "cell " << c.col << ", " << c.row;

    // The two surfaces for anechoic rooms have texts that name the room as well: the sphere
    // checked above and this hemisphere.
    ri.m_nShape = SurfaceShape::FreeHemisphere;
    ri.m_dRadius = -999.0;
    refresh(doc);
    EXPECT_EQ(Shown(t, 48, 46), "Hemisphere, Hemi anechoic room");
    EXPECT_EQ(Shown(t, 61, 48), QString()) << "a radius without value stays empty";
    ri.m_nShape = SurfaceShape::Hemisphere1;
    refresh(doc);
    EXPECT_EQ(Shown(t, 48, 46), ", Surface: ");
}

} // namespace

}  // namespace result_tab3745_test
