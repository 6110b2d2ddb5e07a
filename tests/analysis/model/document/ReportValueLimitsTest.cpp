// The ranges of the report information's numbers, which the test report, the wizard and
// a job's "Report" values take, and the words that tell them.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/model/document/ValueLimits.h"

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
}

} // namespace report_value_limits_test
