// Band texts and exports under both decimal separators.
#include <gtest/gtest.h>

#include "tests/common/TestSupport.h"
#include "tests/platform/meastool/MeastoolTestData.h"

using vt::test::LocaleGuard;

namespace {

using mt::bands;

// One value and precision with the text expected under each separator, so both locales are checked
// against the same rounding.
struct TextCase {
    double value;
    int decimals;
    const char* point;
    const char* comma;
};

class FloatToStringTest : public ::testing::TestWithParam<TextCase> {};

// Each guard sits in a block of its own, so the first is destroyed before the second locale is
// set.
TEST_P(FloatToStringTest, UsesTheUsersSeparatorAndTheRoundingRule)
{
    const TextCase c = GetParam();
    {
        LocaleGuard guard(vt::test::pointLocale());
        EXPECT_EQ(QSpectrum::FloatToString(c.value, c.decimals), c.point) << c.value;
    }
    {
        LocaleGuard guard(vt::test::commaLocale());
        EXPECT_EQ(QSpectrum::FloatToString(c.value, c.decimals), c.comma) << c.value;
    }
}

// A double holds 0.15 and 1.005 slightly below their decimal values, so printf would give 0.1 and
// 1.00 where 0.2 and 1.01 are expected here. The limit -499.5 itself already reads as no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToStringTest,
    ::testing::Values(TextCase{87.40362, 1, "87.4", "87,4"},
                      // the text shows the model's rounding, not printf's
                      TextCase{0.15, 1, "0.2", "0,2"}, TextCase{-0.05, 1, "-0.1", "-0,1"},
                      TextCase{1.005, 2, "1.01", "1,01"},
                      // no negative zero, no group separators
                      TextCase{-0.04, 1, "0.0", "0,0"}, TextCase{1234.5, 1, "1234.5", "1234,5"},
                      TextCase{3.0, 0, "3", "3"}, TextCase{-999.0, 1, "N_A_MT", "N_A_MT"},
                      TextCase{-499.5, 2, "N_A_MT", "N_A_MT"}));

TEST(SpectrumTextTest, BandTexts)
{
    QSpectrum s = bands({{20, 63.26}});
    s.SetAvrCnt(20, 12);
    s.SetSD(20, 0.456);
    {
        LocaleGuard guard(vt::test::commaLocale());
        EXPECT_EQ(s.GetSpecLineStr(20, 1), "63,3");
        EXPECT_EQ(s.GetSDStr(20, 2), "0,46");
        EXPECT_EQ(s.GetAvrCntStr(20), "12");
    }
    {
        LocaleGuard guard(vt::test::pointLocale());
        EXPECT_EQ(s.GetSpecLineStr(20, 2), "63.26");
        EXPECT_EQ(s.GetSDStr(20, 2), "0.46");
    }
    // bands without value, and outside the scale
    for (int band : {21, 44, -1}) {
        // Band 21 lies inside the scale but was never set, while 44 is one past the last
        // 1/3-octave band and -1 is before the first. All three must give the same text rather
        // than fail.
        EXPECT_EQ(s.GetSpecLineStr(band, 1), "N_A_MT") << band;
        EXPECT_EQ(s.GetSDStr(band, 2), "N_A_MT") << band;
        EXPECT_EQ(s.GetAvrCntStr(band), "N_A_MT") << band;
    }
    // a value without deviation
    EXPECT_EQ(bands({{20, 1.0}}).GetSDStr(20, 2), "N_A_MT");
}

TEST(SpectrumTextTest, ExportTextListsTheBandsWithData)
{
    LocaleGuard guard(vt::test::commaLocale());
    QSpectrum s = bands({{15, 71.25}, {30, 80.0}});
    s.SetTitle(QStringLiteral("pos 1"));
    const QString text = s.ExportText(QStringLiteral("Result"), QStringLiteral("\t"));
    EXPECT_TRUE(text.startsWith("Spectrum Result\r\nTitle\tpos 1\r\n")) << text.toStdString();
    // Band 15 is exported by its frequency, 31.5 Hz, which takes the decimal comma just as the
    // value does. The level 71.25 is exactly halfway and goes up to 71,3.
    EXPECT_TRUE(text.contains("\r\n31,5\t71,3\t1\t1\tN_A_MT\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n1000\t80,0\t1\t1\tN_A_MT\r\n")) << text.toStdString();
    // The total pins the number of lines: a row written for an empty band would pass the two
    // searches above but fail here.
    EXPECT_EQ(text.count("\r\n"), 9);
    // The separator given as the last argument wins over the comma locale, which the guard still
    // holds, for both frequency and value.
    const QString file = s.ExportText(QStringLiteral("Result"), QStringLiteral(";"), ".");
    EXPECT_TRUE(file.contains("\r\n31.5;71.3;1;1;N_A_MT\r\n")) << file.toStdString();
}

} // namespace
