/*
 * Checks a printf-like formatter that knows the types of its arguments. Each table pairs an
 * expected text with the result of a Format call, and a loop compares them. The first table holds
 * matching conversions, the second arguments that do not match their conversion, and the last test
 * sets Format, which follows the locale, against FormatStorage, which does not.
 */
#include <gtest/gtest.h>

#include "platform/framework/strings/CStringFormat.h"
#include "tests/common/TestSupport.h"

namespace {

// Both texts are ready before the loop starts: the formatter runs while the table is being built,
// not during the comparison.
struct FormatCase {
    QString expected;
    QString actual;
};

TEST(StringFormatTest, ConversionsOfTheStringTable)
{
    // Has to stand before the table, because the calls in it already use the locale for their
    // decimal separator.
    vt::test::LocaleGuard point(vt::test::pointLocale());
    // A star takes its number from the arguments, so "%*d" with 5 and 42 pads to five places. "%u"
    // with -1 shows the 32-bit pattern, 4294967295. "%05.1f" counts the sign in its width of five:
    // -2.5 becomes -02.5. "%I64d" is the Windows spelling for a 64-bit integer.
    const FormatCase cases[] = {
        {"Pump: 5", CStringFormat::Format("%s: %d", QStringLiteral("Pump"), 5)},
        {"Invalid data format.\nError code: 7", CStringFormat::Format("%s\n%s %1d", "Invalid data format.", "Error code:", 7)},
        {"error-code -2147467259, IID {x}", CStringFormat::Format("error-code %ld, IID %s", -2147467259L, "{x}")},
        {"62.7 dB", CStringFormat::Format("%.1f dB", 62.74)},
        {"Pump.vqa.007", CStringFormat::Format("%s.%03d", "Pump.vqa", 7)},
        {"Line01 Line12", CStringFormat::Format("Line%02d Line%02d", 1, 12)},
        {"m_aLineColor #3", CStringFormat::Format("m_aLineColor #%1d", 3)},
        {" 3.14|", CStringFormat::Format("%5.2f|", 3.14159)},
        {"-02.5", CStringFormat::Format("%05.1f", -2.5)},
        {"+5", CStringFormat::Format("%+d", 5)},
        {"ab   |", CStringFormat::Format("%-5s|", "ab")},
        {"abc", CStringFormat::Format("%.3s", "abcdef")},
        {"   42", CStringFormat::Format("%*d", 5, 42)},
        {"3.14", CStringFormat::Format("%.*f", 2, 3.14159)},
        {"ff FF 17", CStringFormat::Format("%x %X %o", 255, 255, 15)},
        {"4294967295", CStringFormat::Format("%u", -1)},
        {"18446744073709551615", CStringFormat::Format("%llu", ~0ull)},
        {"1.50e+02", CStringFormat::Format("%.2e", 150.0)},
        {"100% done", CStringFormat::Format("%d%% done", 100)},
        {"A", CStringFormat::Format("%c", 65)},
        {"12345678901", CStringFormat::Format("%I64d", 12345678901LL)},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(StringFormatTest, MismatchedArgumentsAreConvertedNotMisread)
{
    vt::test::LocaleGuard point(vt::test::pointLocale());
    // In C these pairs would be undefined behaviour. Here the argument's own type decides: a
    // number is converted to what the conversion asks for, and text is put in as it stands.
    const FormatCase cases[] = {
        {"62", CStringFormat::Format("%d", 62.7)},          // truncated toward zero
        {"-62", CStringFormat::Format("%d", -62.7)},
        {"3.000000", CStringFormat::Format("%f", 3)},        // widened
        {"x dB", CStringFormat::Format("%d dB", "x")},       // text as it is
        {"2.5 and 7", CStringFormat::Format("%s and %s", 2.5, 7)},
        {"1 and %d", CStringFormat::Format("%d and %d", 1)}, // missing argument stays
        {"%n %p", CStringFormat::Format("%n %p", 1, 2)},     // never write or show pointers
        {"50%", CStringFormat::Format("50%")},
        {"one", CStringFormat::Format("one", 1, 2)},         // extra arguments ignored
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(StringFormatTest, DisplayFollowsTheLocaleStorageDoesNot)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // The conversion rounds first, 62.74 to 62.7, and then writes the separator of the locale.
    // Doubles given to "%s" follow the locale as well.
    EXPECT_EQ(CStringFormat::Format("%.1f dB", 62.74), QStringLiteral("62,7 dB"));
    EXPECT_EQ(CStringFormat::Format("%s", 2.5), QStringLiteral("2,5"));
    EXPECT_EQ(CStringFormat::Format("%d.%03d", 1, 5), QStringLiteral("1.005")); // literal text untouched
    // The same arguments through FormatStorage keep the point, although the comma locale is still
    // in force.
    EXPECT_EQ(CStringFormat::FormatStorage("%.5f", 1.0), QStringLiteral("1.00000"));
    EXPECT_EQ(CStringFormat::FormatStorage("%s", 2.5), QStringLiteral("2.5"));
}

} // namespace
