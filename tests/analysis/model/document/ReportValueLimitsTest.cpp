// The ranges of the report information's numbers, which the test report, the wizard and
// a job's "Report" values take, and the words that tell them.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/model/document/ValueLimits.h"

namespace report_value_limits_test {

using ValueLimits::Quantity;

// Checks the ends of the ranges from both sides, then the wording. Some ranges include their lower
// end (humidity and level difference hold 0.0), others don't (pressure and length refuse it).
TEST(ReportValueLimitsTest, EachQuantityEndsWhereItsRangeSays)
{
    // 101.3 passes and 1013.0 fails: pressure is taken in kPa, so the same figure in hPa is out of
    // range. NaN compares false with every limit, so a check written as "below minimum or above
    // maximum" would let it through; it must be refused, like infinity.
    const struct {
        Quantity quantity;
        double value;
        bool held;
    } cases[] = {
        {Quantity::Temperature, -50.0, true}, {Quantity::Temperature, -50.05, false},
        {Quantity::Temperature, -5.0, true},  {Quantity::Temperature, 60.0, true},
        {Quantity::Temperature, 60.1, false}, {Quantity::Humidity, 0.0, true},
        {Quantity::Humidity, 100.0, true},    {Quantity::Humidity, 150.0, false},
        {Quantity::Humidity, -0.1, false},    {Quantity::Pressure, 101.3, true},
        {Quantity::Pressure, 1013.0, false},  {Quantity::Pressure, 0.0, false},
        {Quantity::Length, 0.0, false},       {Quantity::Length, 0.01, true},
        {Quantity::Length, 1000.0, true},     {Quantity::Length, 100000.0, false},
        {Quantity::Area, 1608.5, true},       {Quantity::Area, -1.0, false},
        {Quantity::Volume, 999999.0, true},   {Quantity::Volume, -200.0, false},
        {Quantity::LevelDifference, 0.0, true}, {Quantity::LevelDifference, 100.0, false},
        {Quantity::Volume, std::nan(""), false}, {Quantity::Volume, INFINITY, false},
    };
    // The quantity is cast to int only so that a failure message can name the case.
    for (const auto& c : cases)
        EXPECT_EQ(ValueLimits::Of(c.quantity).Holds(c.value), c.held) << int(c.quantity) << " " << c.value;

    EXPECT_EQ(ValueLimits::Of(Quantity::Temperature).Text(), QStringLiteral("from -50.0 °C to 60.0 °C"));
    EXPECT_EQ(ValueLimits::Of(Quantity::Humidity).Text(), QStringLiteral("from 0.0 % to 100.0 %"));
    // "above" tells that the lower end itself is excluded, where "from" includes it.
    EXPECT_EQ(ValueLimits::Of(Quantity::Area).Text(), QStringLiteral("above 0.0 m² to 1000000.0 m²"));
    // Both quantities must be described by the same words.
    EXPECT_EQ(ValueLimits::Of(Quantity::LevelDifference).Text(),
              ValueLimits::Of(ValueLimits::Quantity::Correction).Text());
}

} // namespace report_value_limits_test
