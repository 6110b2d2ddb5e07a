// Numbers typed into fields that check them: what counts as a number, and the message
// that refuses any other text.
#include <gtest/gtest.h>

#include "platform/framework/strings/CNumberText.h"
#include "tests/common/TestSupport.h"

namespace typed_number_test {

TEST(TypedNumberTest, ATypedNumberTakesTheUsersSeparatorAndThePoint)
{
    const struct {
        bool comma; // the user's separator is ','
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {false, "-5", true, -5.0},   {false, "20.5", true, 20.5}, {false, "20,5", false, 0},
        {false, "1e3", true, 1000.0}, {false, " 7 ", true, 7.0},  {false, "1.2.3", false, 0},
        {false, "abc", false, 0},    {false, "5-", false, 0},    {false, "", false, 0},
        {true, "20,5", true, 20.5},  {true, "20.5", true, 20.5}, {true, "1.500", true, 1.5},
        {true, "1.5,0", false, 0},   {true, "-0,5", true, -0.5},  {false, "1,500", false, 0},
        {false, "6-5", false, 0},    {false, "1e999", false, 0},  {true, "\u22123,5", true, -3.5},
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

// Under the comma a point before exactly three digits may separate thousands: with
// Grouping::Refused such a text is no number; a point that can only be a decimal point
// is read, and under the point nothing changes.
TEST(TypedNumberTest, APointThatMaySeparateThousandsIsRefusedWhereTheSeparatorIsTheComma)
{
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
        EXPECT_EQ(CNumberText::ParseTyped(QString::fromUtf8(c.text), &v, CNumberText::Grouping::Refused), c.number);
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST(TypedNumberTest, TheRefusalNamesFieldTextAndRange)
{
    EXPECT_EQ(CNumberText::TypedRefusal(QStringLiteral("Temperature"), QStringLiteral("-300"),
                                        QStringLiteral("-50.0 °C to 60.0 °C")),
              QStringLiteral("Temperature: \"-300\" is refused: the values of this field lie -50.0 °C to 60.0 °C. "
                             "The field keeps its value."));
    EXPECT_EQ(CNumberText::TypedRefusal(QString(), QStringLiteral("x"), QStringLiteral("1 to 99")),
              QStringLiteral("\"x\" is refused: the values of this field lie 1 to 99. The field keeps its value."));
    EXPECT_EQ(CNumberText::NotANumberRefusal(QStringLiteral("Temperature"), QStringLiteral("20,5")),
              QStringLiteral("Temperature: \"20,5\" is refused: it is not a number. The field keeps its value."));
}

} // namespace typed_number_test
