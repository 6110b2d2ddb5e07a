// The shared correction rules and the rounding of the A-weighted total.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/model/calc/CalcRules.h"
#include "platform/meastool/QSpectrum.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace calc_rules_test {

using namespace CalcRules;

namespace {

// Calls the CalcRules functions directly with plain numbers and spectra, without a document: K1
// for one band and over a band range, K2 from room absorption or a reference source, and the
// rounding of the total. The cases sit on both sides of each bound, where a rule changes its
// branch, and expect corrections rounded to 0.1 dB. A missing or unusable input has to come out as
// -999.0 instead of entering a formula.
struct K1Case {
    const char* name;
    double dL;
    double k1;
    BYTE status;
};

void PrintTo(const K1Case& c, std::ostream* os) { *os << c.name; }

// Each standard has a class of its own because an instantiation feeds every TEST_P of its suite; a
// shared class would run the cases of one standard against the constants of the other.
class K1Iso3744 : public ::testing::TestWithParam<K1Case> {};
class K1Iso3746 : public ::testing::TestWithParam<K1Case> {};

TEST_P(K1Iso3744, BandRuleAtItsBounds)
{
    const K1Case& c = GetParam();
    // The measured level comes first and the background second. Deriving the background from dL
    // also allows a negative difference, with the background above the source.
    const K1Result r = K1(80.0, 80.0 - c.dL, kK1Iso3744);
    EXPECT_DOUBLE_EQ(r.dK1, c.k1) << "dL = " << c.dL;
    EXPECT_EQ(r.nStatus, c.status) << "dL = " << c.dL;
}

// Below 6 dB K1 stays at 1.3, the rounded formula value at 6 dB (1.26). This also covers dL 0 and
// below, where the formula would take the logarithm of zero or of a negative number. The upper
// bound still computes: 15.0 gives 0.14, rounded to 0.1, and 15.1 gives 0.
INSTANTIATE_TEST_SUITE_P(Bounds, K1Iso3744, ::testing::Values(
    K1Case{"dL6_0_computed", 6.0, 1.3, kK1Corrected},
    K1Case{"dL5_99_limit", 5.99, 1.3, kK1AtLimit},
    K1Case{"dL0_limit", 0.0, 1.3, kK1AtLimit},
    K1Case{"dLnegative_limit", -3.0, 1.3, kK1AtLimit},
    K1Case{"dL10_computed", 10.0, 0.5, kK1Corrected},
    K1Case{"dL15_0_computed", 15.0, 0.1, kK1Corrected},
    K1Case{"dL15_1_none", 15.1, 0.0, 0},
    K1Case{"dL30_none", 30.0, 0.0, 0}));

TEST_P(K1Iso3746, BandRuleAtItsBounds)
{
    const K1Case& c = GetParam();
    const K1Result r = K1(60.0, 60.0 - c.dL, kK1Iso3746);
    EXPECT_DOUBLE_EQ(r.dK1, c.k1) << "dL = " << c.dL;
    EXPECT_EQ(r.nStatus, c.status) << "dL = " << c.dL;
}

// The computed range is 3 to 10 dB here, both ends included, so K1 drops from 0.5 at 10.0 straight
// to 0 at 10.1.
INSTANTIATE_TEST_SUITE_P(Bounds, K1Iso3746, ::testing::Values(
    K1Case{"dL3_0_computed", 3.0, 3.0, kK1Corrected},
    K1Case{"dL2_9_limit", 2.9, 3.0, kK1AtLimit},
    K1Case{"dL6_0_computed", 6.0, 1.3, kK1Corrected},
    K1Case{"dL10_0_computed", 10.0, 0.5, kK1Corrected},
    K1Case{"dL10_1_none", 10.1, 0.0, 0}));

TEST(K1Rule, MissingLevelGivesNoValueAndNoStatus)
{
    // The inputs -499.6 and NaN show that a level counts as missing over a whole range of very low
    // values and not only at exactly -999.0.
    for (const auto& [lp, lb] : {std::pair{-999.0, 40.0}, {70.0, -999.0}, {-499.6, 40.0},
                                 {70.0, std::nan("")}}) {
        const K1Result r = K1(lp, lb, kK1Iso3744);
        EXPECT_DOUBLE_EQ(r.dK1, -999.0) << lp << " / " << lb;
        EXPECT_EQ(r.nStatus, 0) << lp << " / " << lb;
    }
}

TEST(K1Rule, MatchesTheStandardsFormula)
{
    // K1 = -10 lg(1 - 10^(-0.1 dL)), to 0.1 dB.
    for (double dL = 6.0; dL <= 15.0; dL += 0.37) {
        // Worked out independently of K1. The step of 0.37 reaches differences between the table
        // values and ends at 14.88, inside the computed range.
        const double expected = std::round(-10.0 * std::log10(1.0 - std::pow(10.0, -0.1 * dL)) * 10.0) / 10.0;
        EXPECT_NEAR(K1(70.0 + dL, 70.0, kK1Iso3744).dK1, expected, 1e-9) << "dL = " << dL;
    }
}

TEST(K1Rule, UpperBoundCanBeInclusiveAndLimitIsRounded)
{
    // The ISO 3741 form: limit 0.46 reported as 0.5, dL at the upper bound gives 0.
    const K1Constants inclusive{9.99999, 0.46, 15.0, true};
    // The flag alone differs from the set above, so a different result at dL 15 can only come from
    // how the upper bound is treated.
    const K1Constants exclusive{9.99999, 0.46, 15.0, false};
    // A dL of 9.99 lies just under the lower bound of 9.99999, so the limit of 0.46 applies and is
    // rounded like a computed value.
    EXPECT_DOUBLE_EQ(K1(60.0, 50.01, inclusive).dK1, 0.5);
    EXPECT_EQ(K1(60.0, 50.01, inclusive).nStatus, kK1AtLimit);
    EXPECT_DOUBLE_EQ(K1(60.0, 45.0, inclusive).dK1, 0.0);
    EXPECT_EQ(K1(60.0, 45.0, inclusive).nStatus, 0);
    // At dL 15 the exclusive form still computes: -10 lg(1 - 10^(-1.5)) = 0.14, rounded to 0.1.
    EXPECT_DOUBLE_EQ(K1(60.0, 45.0, exclusive).dK1, 0.1);
    EXPECT_EQ(K1(60.0, 45.0, exclusive).nStatus, kK1Corrected);
}

TEST(K1Rule, FillWritesOnlyTheBandRangeAndKeepsMissingBandsUnmarked)
{
    QSpectrum lp, lb, k1;
    // The levels reach beyond the range 20 to 30 on both sides, so the empty bands 19 and 31 show
    // that FillK1 keeps to its range.
    for (int b = 10; b <= 35; ++b) {
        lp.InsertData(b, 70.0);
        lb.InsertData(b, 62.0);
    }
    lb.InsertData(22, -999.0);
    lb.InsertData(23, 66.5);
    FillK1(k1, lp, lb, 20, 30, kK1Iso3744);

    EXPECT_FALSE(k1.HasValue(19));
    EXPECT_FALSE(k1.HasValue(31));
    // dL 8 gives -10 lg(1 - 10^(-0.8)) = 0.749, rounded to 0.7.
    EXPECT_DOUBLE_EQ(k1.GetSpecLine(20), 0.7);
    EXPECT_EQ(k1.GetMeasStatus(20), kK1Corrected);
    EXPECT_DOUBLE_EQ(k1.GetSpecLine(22), -999.0);
    EXPECT_EQ(k1.GetMeasStatus(22), 0);
    // dL is 70 - 66.5 = 3.5 here, below 6, so the limit value and its mark are written.
    EXPECT_DOUBLE_EQ(k1.GetSpecLine(23), 1.3);
    EXPECT_EQ(k1.GetMeasStatus(23), kK1AtLimit);
}

struct K2Case {
    const char* name;
    double v, s, t, k2;
};

void PrintTo(const K2Case& c, std::ostream* os) { *os << c.name; }

class K2Room : public ::testing::TestWithParam<K2Case> {};

TEST_P(K2Room, RoomAbsorptionRule)
{
    const K2Case& c = GetParam();
    // Volume, area and reverberation time are all doubles, so a mix-up in their order would still
    // compile.
    EXPECT_DOUBLE_EQ(K2RoomAbsorption(c.v, c.s, c.t), c.k2);
}

// Volume and area are accepted from 0.1 upwards: 0.1 each gives A = 0.016 m2 and 10 lg(1 +
// 0.4/0.016) = 14.15, reported as 14.1. A reverberation time of zero has to be refused because A
// divides by it.
INSTANTIATE_TEST_SUITE_P(Cases, K2Room, ::testing::Values(
    // A = 0.16 * 100 / 1 = 16 m2, 10 lg(1 + 80/16) = 7.78
    K2Case{"V100_S20_T1", 100.0, 20.0, 1.0, 7.8},
    // A = 64 m2, 10 lg(1 + 40/64) = 2.11
    K2Case{"V200_S10_T0_5", 200.0, 10.0, 0.5, 2.1},
    K2Case{"V_below_0_1", 0.09, 20.0, 1.0, -999.0},
    K2Case{"S_below_0_1", 100.0, 0.09, 1.0, -999.0},
    K2Case{"V_and_S_at_0_1", 0.1, 0.1, 1.0, 14.1},
    K2Case{"T_missing", 100.0, 20.0, -999.0, -999.0},
    K2Case{"T_zero", 100.0, 20.0, 0.0, -999.0},
    K2Case{"T_negative", 100.0, 20.0, -0.5, -999.0},
    K2Case{"V_unset", -999.0, 20.0, 1.0, -999.0},
    K2Case{"V_nan", std::nan(""), 20.0, 1.0, -999.0}));

TEST(K2Rule, ReferenceSource)
{
    // Lr + 10 lg S - LWr = 75 + 13.01 - 85 = 3.0
    EXPECT_DOUBLE_EQ(K2ReferenceSource(75.0, 85.0, 20.0), 3.0);
    // 70 + 13.01 - 85 = -1.99, so a negative K2 is returned as it is and not raised to zero.
    EXPECT_DOUBLE_EQ(K2ReferenceSource(70.0, 85.0, 20.0), -2.0);
    EXPECT_DOUBLE_EQ(K2ReferenceSource(-999.0, 85.0, 20.0), -999.0);
    EXPECT_DOUBLE_EQ(K2ReferenceSource(75.0, -999.0, 20.0), -999.0);
    EXPECT_DOUBLE_EQ(K2ReferenceSource(75.0, 85.0, 0.09), -999.0);
}

struct TotalCase {
    int standard;
    double in, out;
};

TEST(TotalARounding, PerEdition)
{
    // Codes 0 and 7 round to half decibels, 2 and 8 to whole ones, the others to tenths. A value
    // halfway between two steps goes up: 87.25 to 87.3 in tenths, 87.75 to 88.0 in halves. The
    // last two cases cover negative totals, where -12.3 goes to the nearer -12.5.
    const TotalCase cases[] = {
        {0, 87.26, 87.5}, {0, 87.24, 87.0}, {0, 87.75, 88.0}, {0, 87.74, 87.5},
        {7, 87.26, 87.5},
        {1, 87.26, 87.3}, {1, 87.24, 87.2}, {3, 87.25, 87.3}, {4, 87.26, 87.3},
        {5, 87.26, 87.3}, {6, 87.26, 87.3}, {9, 87.26, 87.3},
        {2, 87.5, 88.0}, {2, 87.49, 87.0}, {8, 87.5, 88.0}, {8, 87.49, 87.0},
        {0, -12.3, -12.5}, {2, -0.4, 0.0},
    };
    for (const TotalCase& c : cases)
        EXPECT_DOUBLE_EQ(RoundTotalA(c.in, StandardCode::FromStored(c.standard)), c.out)
            << "code " << c.standard << ", " << c.in;
}

TEST(TotalARounding, MissingStaysMissing)
{
    for (int code : {0, 1, 2, 7, 8})
        EXPECT_DOUBLE_EQ(RoundTotalA(-999.0, StandardCode::FromStored(code)), -999.0) << "code " << code;
    // NaN is turned into -999.0, so a caller has only one form of missing total to test for.
    EXPECT_DOUBLE_EQ(RoundTotalA(std::nan(""), StandardCode::Iso3744_2010), -999.0);
}

} // namespace

}  // namespace calc_rules_test
