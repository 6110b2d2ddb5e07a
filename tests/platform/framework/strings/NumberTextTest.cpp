/*
 * Checks the two ways numbers become text: a storage form that is the same under any locale tried
 * here, and a display form with the user's decimal separator. Storage text is written and parsed
 * back under a point and a comma locale, then the parser is given good and bad input, then the
 * display form is compared for both locales.
 */
#include <gtest/gtest.h>

#include "platform/framework/strings/CNumberText.h"
#include "tests/common/TestSupport.h"

namespace {

TEST(NumberTextTest, StorageUsesPointUnderBothLocales)
{
    const double values[] = {62.7, 1.0 / 3.0, -999.9, 1e-7, 123456789.125, -0.5, 1e300};
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        EXPECT_EQ(CNumberText::ToStorage(62.7), QStringLiteral("62.7"));
        // With a number of decimals the text has exactly that many, and no group separators.
        EXPECT_EQ(CNumberText::ToStorage(1234567.5, 5), QStringLiteral("1234567.50000"));
        for (double v : values) {
            double back = 0.0;
            ASSERT_TRUE(CNumberText::ParseStorage(CNumberText::ToStorage(v), &back)) << v;
            // Exact equality, so 1.0 / 3.0 must be written with enough digits.
            EXPECT_EQ(back, v);
        }
    }
}

TEST(NumberTextTest, ParseStorageAcceptsEitherSeparatorAndNothingElse)
{
    // One separator may be a point or a comma, but both together, as in 1,234.5, are refused,
    // since the comma would then mean grouping. The whole text must be a number, and 1e999 is
    // refused because no double can hold it.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5}, {"1,5", true, 1.5}, {" -2.25 ", true, -2.25}, {"+3", true, 3.0},
        {".5", true, 0.5}, {"5.", true, 5.0}, {"-999.9", true, -999.9}, {"1e-3", true, 0.001},
        {"1,5E2", true, 150.0}, {"12 dB", false, 0}, {"1,234.5", false, 0}, {"", false, 0},
        {".", false, 0}, {"-", false, 0}, {"1e", false, 0}, {"nan", false, 0}, {"inf", false, 0},
        {"1e999", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        // No accepted case has the value -1, so a result that was not written can be told from one
        // that was.
        double v = -1.0;
        EXPECT_EQ(CNumberText::ParseStorage(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -1.0) << c.text; // left alone
        }
    }
    EXPECT_EQ(CNumberText::FromStorage(QStringLiteral("junk"), 4.0), 4.0);
}

TEST(NumberTextTest, DisplayUsesTheUsersSeparator)
{
    const struct {
        QLocale locale;
        QChar separator;
        const char* shown;
        const char* negative;
    } cases[] = {
        {vt::test::pointLocale(), '.', "1234567.89", "-0.50"},
        {vt::test::commaLocale(), ',', "1234567,89", "-0,50"},
    };
    for (const auto& c : cases) {
        vt::test::LocaleGuard guard(c.locale);
        EXPECT_EQ(CNumberText::DecimalSeparator(), c.separator);
        // Rounds to the given decimals: 1234567.891 with 2 becomes 1234567.89.
        EXPECT_EQ(CNumberText::ToDisplay(1234567.891, 2), QString::fromLatin1(c.shown)); // no grouping
        EXPECT_EQ(CNumberText::ToDisplay(-0.5, 2), QString::fromLatin1(c.negative));
        EXPECT_EQ(CNumberText::ToDisplay(85.0, 0), QStringLiteral("85"));
    }
}

} // namespace
