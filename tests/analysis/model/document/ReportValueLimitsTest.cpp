// The ranges of the report information's numbers, which the test report, the wizard and
// a job's "Report" values take, and the words that tell them.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/strings/CNumberText.h"
#include "tests/common/TestSupport.h"

namespace report_value_limits_test {

using ValueLimits::ReportQuantity;

TEST(ReportValueLimitsTest, EachQuantityEndsWhereItsRangeSays)
{
    const struct {
        ReportQuantity quantity;
        double value;
        bool held;
    } cases[] = {
        {ReportQuantity::Temperature, -50.0, true}, {ReportQuantity::Temperature, -50.05, false},
        {ReportQuantity::Temperature, -5.0, true},  {ReportQuantity::Temperature, 60.0, true},
        {ReportQuantity::Temperature, 60.1, false}, {ReportQuantity::Humidity, 0.0, true},
        {ReportQuantity::Humidity, 100.0, true},    {ReportQuantity::Humidity, 150.0, false},
        {ReportQuantity::Humidity, -0.1, false},    {ReportQuantity::Pressure, 101.3, true},
        {ReportQuantity::Pressure, 1013.0, false},  {ReportQuantity::Pressure, 0.0, false},
        {ReportQuantity::Length, 0.0, false},       {ReportQuantity::Length, 0.01, true},
        {ReportQuantity::Length, 1000.0, true},     {ReportQuantity::Length, 100000.0, false},
        {ReportQuantity::Area, 1608.5, true},       {ReportQuantity::Area, -1.0, false},
        {ReportQuantity::Volume, 999999.0, true},   {ReportQuantity::Volume, -200.0, false},
        {ReportQuantity::LevelDifference, 0.0, true}, {ReportQuantity::LevelDifference, 100.0, false},
        {ReportQuantity::Volume, std::nan(""), false}, {ReportQuantity::Volume, INFINITY, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueLimits::Of(c.quantity).Holds(c.value), c.held) << int(c.quantity) << " " << c.value;

    EXPECT_EQ(ValueLimits::Of(ReportQuantity::Temperature).Text(), QStringLiteral("-50.0 °C to 60.0 °C"));
    EXPECT_EQ(ValueLimits::Of(ReportQuantity::Humidity).Text(), QStringLiteral("0.0 % to 100.0 %"));
    EXPECT_EQ(ValueLimits::Of(ReportQuantity::Area).Text(), QStringLiteral("above 0.0 m² to 1000000.0 m²"));
    EXPECT_EQ(ValueLimits::Of(ReportQuantity::LevelDifference).Text(),
              ValueLimits::Of(ValueLimits::Quantity::Correction).Text());
    EXPECT_EQ(ValueLimits::TypedRefusal(QStringLiteral("Temperature"), QStringLiteral("-300"),
                                        ValueLimits::Of(ReportQuantity::Temperature).Text()),
              QStringLiteral("Temperature: \"-300\" is refused: the values of this field lie -50.0 °C to 60.0 °C. "
                             "The field keeps its value."));
}

TEST(ReportValueLimitsTest, ATypedNumberTakesTheUsersSeparatorAndThePoint)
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
        {true, "1.5,0", false, 0},   {true, "-0,5", true, -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comma << " '" << c.text << "'");
        vt::test::LocaleGuard locale(c.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        double v = -1.0;
        EXPECT_EQ(CNumberText::ParseTyped(QString::fromLatin1(c.text), &v), c.number);
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

} // namespace report_value_limits_test
