/*
 * Checks how values are rounded and which of them count as missing. A table of inputs runs through
 * RoundValue, covering ties, clamped decimals and values that collapse to -999. HasValue is then
 * probed on both sides of the -499.5 limit and with values that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/meastool/ValueRounding.h"

namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundValueTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundValueTest, FollowsTheModelsRule)
{
    const RoundCase c = GetParam();
    const double r = RoundValue(c.value, c.decimals);
    EXPECT_DOUBLE_EQ(r, c.expected) << "RoundValue(" << c.value << ", " << c.decimals << ")";
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs a check of its own: -0.04 at
    // one decimal must come out as plain 0.0.
    EXPECT_FALSE(std::signbit(r) && r == 0.0) << "negative zero for " << c.value;
}

// RoundValue still keeps -499.5 and replaces only what lies below it, although HasValue already
// counts -499.5 as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundValueTest,
    ::testing::Values(
        // halves go away from zero on both sides
        RoundCase{0.05, 1, 0.1}, RoundCase{-0.05, 1, -0.1}, RoundCase{0.15, 1, 0.2},
        RoundCase{-0.15, 1, -0.2}, RoundCase{2.5, 0, 3.0}, RoundCase{-2.5, 0, -3.0},
        RoundCase{87.404, 1, 87.4}, RoundCase{1.005, 2, 1.01}, RoundCase{-0.04, 1, 0.0},
        RoundCase{-0.000005, 1, 0.0}, RoundCase{12.3456, 0, 12.0}, RoundCase{-499.4, 0, -499.0},
        // decimals outside 0..15 are clamped
        RoundCase{1.26, -2, 1.0},
        // the no-value rule
        RoundCase{-499.5, 1, -499.5}, RoundCase{-499.6, 1, -999.0}, RoundCase{-999.0, 2, -999.0},
        RoundCase{std::numeric_limits<double>::quiet_NaN(), 1, -999.0},
        RoundCase{std::numeric_limits<double>::infinity(), 1, -999.0},
        RoundCase{-std::numeric_limits<double>::infinity(), 1, -999.0},
        // beyond the precision of a double the value is kept
        RoundCase{1e300, 2, 1e300}));

TEST(HasValueTest, MissingAtAndBelowTheLimit)
{
    EXPECT_TRUE(HasValue(-499.4));
    EXPECT_TRUE(HasValue(0.0));
    EXPECT_FALSE(HasValue(-499.5));
    EXPECT_FALSE(HasValue(NO_VALUE));
    EXPECT_FALSE(HasValue(std::numeric_limits<double>::quiet_NaN()));
    // Infinity lies above -499.5, so a bare comparison with the limit would accept it.
    EXPECT_FALSE(HasValue(std::numeric_limits<double>::infinity()));
}

} // namespace
