// The one table of what a project holds: its edges, as the job, the member reader and the
// tables' paste and typing take them, and the words that tell them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "analysis/model/document/ValueLimits.h"

namespace value_limits_test {

using ValueLimits::Quantity;

// The three quantities treat their edges differently. A level may equal either limit, a correction
// must stay strictly inside, and a reverberation time may equal the lower limit but not the upper
// one.
TEST(ValueLimitsTest, LevelsCorrectionsAndReverberationTimesEndWhereTheirTableSays)
{
    // Values sit on and just beside the edges: 199.9 is held and 199.95 is not, 99.99 is held and
    // 100.0 is not. NaN must be refused as well, though it compares false with both limits.
    const struct {
        Quantity quantity;
        double value;
        bool held;
    } cases[] = {
        {Quantity::Level, -199.9, true},      {Quantity::Level, 199.9, true},
        {Quantity::Level, 199.95, false},     {Quantity::Level, 250.0, false},
        {Quantity::Level, -200.0, false},     {Quantity::Level, std::nan(""), false},
        {Quantity::Correction, -100.0, false}, {Quantity::Correction, -99.99, true},
        {Quantity::Correction, 99.99, true},  {Quantity::Correction, 100.0, false},
        {Quantity::ReverbTime, 0.01, true},   {Quantity::ReverbTime, 0.005, false},
        {Quantity::ReverbTime, 59.99, true},  {Quantity::ReverbTime, 60.0, false},
        {Quantity::ReverbTime, 0.0, false},   {Quantity::ReverbTime, std::nan(""), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueLimits::Of(c.quantity).Holds(c.value), c.held) << int(c.quantity) << " " << c.value;

    // The wording has to match Holds: "from" and "to" include the limit, "above" and "below"
    // exclude it.
    EXPECT_EQ(ValueLimits::Of(Quantity::Level).Text(), QStringLiteral("from -199.9 dB to 199.9 dB"));
    EXPECT_EQ(ValueLimits::Of(Quantity::Correction).Text(), QStringLiteral("above -100.0 dB and below 100.0 dB"));
    EXPECT_EQ(ValueLimits::Of(Quantity::ReverbTime).Text(), QStringLiteral("from 0.01 s to below 60.0 s"));
}

TEST(ValueLimitsTest, StandardCodesAndBandRangesAreThoseTheMemberReaderTakes)
{
    // The loop starts and ends outside the codes, so the gap from 10 to 19 and the neighbours 21
    // and 22 are tried too.
    for (int code = -2; code <= 22; ++code)
        EXPECT_EQ(ValueLimits::IsStandard(StandardCode::FromStored(code)), (code >= 0 && code <= 9) || code == 20) << code;
    EXPECT_EQ(ValueLimits::StandardsText(), QStringLiteral("0 to 9 and 20"));

    // Stored scale 0 takes bands up to 43 and scale 1 up to 14. A single band such as 40..40 is a
    // range, a reversed one such as 41..40 is not, and the stored scales 2 and -1 hold neither
    // range tried.
    const struct {
        int filter, lower, upper;
        bool held;
    } ranges[] = {
        {0, 0, 43, true},  {0, 20, 44, false}, {0, 40, 40, true},     {0, 41, 40, false},
        {1, 0, 14, true},  {1, 20, 40, false}, {1, 6, 15, false},     {2, 0, 1, false},
        {-1, 0, 1, false}, {0, INT_MIN, 10, false}, {0, 20, INT_MAX, false},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(ValueLimits::HoldsBandRange(BandScale::FromStored(r.filter), r.lower, r.upper), r.held)
            << r.filter << " " << r.lower << ".." << r.upper;
    EXPECT_EQ(ValueLimits::HighestBand(BandScale::ThirdOctave), 43);
    EXPECT_EQ(ValueLimits::HighestBand(BandScale::Octave), 14);
}

} // namespace value_limits_test
