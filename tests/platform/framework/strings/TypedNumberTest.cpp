// Numbers typed into fields that check them: what counts as a number, and the message
// that refuses any other text.
#include <gtest/gtest.h>

#include "platform/framework/strings/CNumberText.h"
#include "tests/common/TestSupport.h"

namespace typed_number_test {

TEST(TypedNumberTest, ATypedNumberTakesTheUsersSeparatorAndThePoint)
{
    // Under the point "20,5" is no number, while under the comma both "20,5" and "20.5" give 20.5.
    // Two separators are refused in either order of use, and 1e999 is refused because it exceeds
    // the range of a double. The last text starts with the Unicode minus sign U+2212, which must
    // count like the ASCII hyphen and give -3.5.
    const struct {
        bool comma; // the user's separator is ','
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {false, "-5", true, -5.0},   {false, "20.5", true, 20.5}, {false, "20,5", false, 0},
        {false, "1e3", true, 1000.0}, {false, " 7 ", true, 7.0},  {false, "1.2.3", false, 0},
        {false, "abc", false, 0},    {false, "5-", false, 0},    {false, "", false, 0},
        {true, "20,5", true, 20.5},  {true, "20.5", true, 20.5}, {true, "1.500", false, 0},
        {true, "1.5,0", false, 0},   {true, "-0,5", true, -0.5},  {false, "1,500", false, 0},
        {false, "6-5", false, 0},    {false, "1e999", false, 0},  {true, "\u22123,5", true, -3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comma << " '" << c.text << "'");
        // The guard lives for one pass of the loop, so each text is parsed under its own locale.
        vt::test::LocaleGuard locale(c.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        double v = -1.0;
        EXPECT_EQ(CNumberText::ParseTyped(QString::fromUtf8(c.text), &v), c.number);
        // The value is compared only for accepted texts; what a refused parse leaves in v is not
        // laid down here.
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

// Under the comma a point before exactly three digits may separate thousands: such a text
// is no number; a point that can only be a decimal point is read, and under the point
// nothing changes.
TEST(TypedNumberTest, APointThatMaySeparateThousandsIsRefusedWhereTheSeparatorIsTheComma)
{
    // What decides is the count of digits after the point and what stands before it. "1.500" could
    // be 1.5 or 1500 and is refused, and so is "1234.567", although four digits before the point
    // are no proper thousands group. "0.500" and ".500" pass because no thousands group starts
    // with a zero or with nothing, and "1.5000" passes because four digits follow.
    const struct {
        bool comma;
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {true, "1.500", false, 0},   {true, "-12.345", false, 0},  {true, " 1234.567 ", false, 0},
        {true, "0.500", true, 0.5},  {true, "0.5", true, 0.5},     {true, "21.55", true, 21.55},
        {true, "1.5", true, 1.5},    {true, "1.5000", true, 1.5},  {true, ".500", true, 0.5},
        {true, "1,500", true, 1.5},  {true, "1.500,5", false, 0},  {false, "1.500", true, 1.5},
        {false, "1,500", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comma << " '" << c.text << "'");
        vt::test::LocaleGuard locale(c.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        double v = -1.0;
        EXPECT_EQ(CNumberText::ParseTyped(QString::fromUtf8(c.text), &v), c.number);
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

// The refusal is put together from the field's name, the text as typed and the range as ready-made
// wording, so the caller formats the range, units included.
TEST(TypedNumberTest, TheRefusalNamesFieldTextAndRange)
{
    vt::test::LocaleGuard locale(vt::test::pointLocale());
    EXPECT_EQ(CNumberText::TypedRefusal(QStringLiteral("Temperature"), QStringLiteral("-300"),
                                        QStringLiteral("-50.0 °C to 60.0 °C")),
              QStringLiteral("Temperature: \"-300\" is refused: the values of this field lie -50.0 °C to 60.0 °C. "
                             "The field keeps its value."));
    // Without a field name the leading "name: " goes as a whole, leaving no stray colon before the
    // quoted text.
    EXPECT_EQ(CNumberText::TypedRefusal(QString(), QStringLiteral("x"), QStringLiteral("1 to 99")),
              QStringLiteral("\"x\" is refused: the values of this field lie 1 to 99. The field keeps its value."));
    EXPECT_EQ(CNumberText::NotANumberRefusal(QStringLiteral("Temperature"), QStringLiteral("20-5")),
              QStringLiteral("Temperature: \"20-5\" is refused: it is not a number. The field keeps its value."));
}

// A text refused for its separator says how to type the number; any other text is no
// number.
TEST(TypedNumberTest, ARefusalForTheSeparatorSaysHowToTypeTheNumber)
{
    // Each reason is a fragment that follows "it " in the full refusal. The hints are built from
    // the typed text where a single reading exists: "20,5" suggests 20.5, and " -12.345 " suggests
    // -12,345 and -12345, with the sign kept and the blanks dropped. "1,500,000" has two commas,
    // so turning them into points would give no number, and the fixed example 21.5 appears
    // instead. "1.5.0" is no number in either reading and gets no hint.
    const struct {
        bool comma;
        const char* text;
        const char* reason;
    } cases[] = {
        {true, "1.500",
         "may be read two ways, as a point before three digits may separate thousands where the decimal separator "
         "is the comma: type the decimal with a comma, such as 1,500, and thousands without a separator, such as 1500"},
        {true, " -12.345 ",
         "may be read two ways, as a point before three digits may separate thousands where the decimal separator "
         "is the comma: type the decimal with a comma, such as -12,345, and thousands without a separator, such as "
         "-12345"},
        {false, "20,5",
         "is not a number; a comma is not read where the decimal separator is the point: type the decimal with a "
         "point, such as 20.5, and thousands without a separator"},
        {false, "1,500,000",
         "is not a number; a comma is not read where the decimal separator is the point: type the decimal with a "
         "point, such as 21.5, and thousands without a separator"},
        {true, "abc", "is not a number"},
        {true, "1.5.0", "is not a number"},
        {false, "65-", "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comma << " '" << c.text << "'");
        vt::test::LocaleGuard locale(c.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        // Both sides are compared as std::string, so a failing case prints as readable text.
        EXPECT_EQ(CNumberText::NoNumberReason(QString::fromUtf8(c.text)).toStdString(), c.reason);
        // The full refusal quotes the text untrimmed, so " -12.345 " keeps its blanks between the
        // quotes although the hint drops them. Both places are filled by one arg() call, so a
        // percent sign in the typed text could not be taken for a place marker.
        EXPECT_EQ(CNumberText::NotANumberRefusal(QStringLiteral("Room volume"), QString::fromUtf8(c.text))
                      .toStdString(),
                  (QStringLiteral("Room volume: \"%1\" is refused: it %2. The field keeps its value.")
                       .arg(QString::fromUtf8(c.text), QString::fromUtf8(c.reason)))
                      .toStdString());
    }
}

} // namespace typed_number_test
