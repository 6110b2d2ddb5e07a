// Running means that build the "Average" heads (operator+) and the position mean (operator&).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/platform/meastool/MeastoolTestData.h"

namespace {

using mt::accumulator;
using mt::bands;
using mt::flat;

// Folds the operands from left to right into an empty accumulator, as an "Average" head is built.
// The type has to match the operands: 0 averages levels by energy, 1 averages reverberation times
// arithmetically.
QSpectrum meanOf(const std::vector<QSpectrum>& operands, int type = 0)
{
    QSpectrum acc = accumulator(type);
    for (const QSpectrum& s : operands)
        acc = acc + s;
    return acc;
}

TEST(SpectrumMeanTest, EnergeticMeanOfLevels)
{
    // 80 and 90 dB are energies of 1e8 and 1e9; their mean of 5.5e8 is 87.4036 dB, not 85. The
    // deviation is taken on the decibel values about 85: (25 + 25) / (2 - 1) = 50.
    const QSpectrum mean = meanOf({bands({{30, 80.0}}), bands({{30, 90.0}})});
    EXPECT_NEAR(mean.GetSpecLine(30), 10 * std::log10((1e8 + 1e9) / 2), 1e-9);
    EXPECT_EQ(mean.GetSpecLineStr(30, 1), "87.4");
    EXPECT_EQ(mean.GetAvrCnt(30), 2);
    EXPECT_EQ(mean.GetStatus(), 0);
    // sample standard deviation of the dB values
    EXPECT_NEAR(mean.GetSD(30), std::sqrt(50.0), 1e-9);
}

TEST(SpectrumMeanTest, ArithmeticMeanOfReverberationTimes)
{
    // Operands and accumulator all carry type 1, so the mean is (1 + 2) / 2 = 1.5 without any
    // logarithm.
    const QSpectrum mean = meanOf({bands({{25, 1.0}}, 1), bands({{25, 2.0}}, 1)}, 1);
    EXPECT_DOUBLE_EQ(mean.GetSpecLine(25), 1.5);
    EXPECT_EQ(mean.GetAvrCnt(25), 2);
    EXPECT_EQ(mean.GetType(), 1);
}

TEST(SpectrumMeanTest, ExactForManyOperands)
{
    // The mean of 200 operands must not drift from the mean taken at once.
    std::vector<QSpectrum> operands;
    double energy = 0.0;
    for (int i = 0; i < 200; ++i) {
        // Spreads the levels over 23 steps from 60.0 to 79.8 dB in a scattered but repeatable
        // order; i = 1 gives 37 % 23 = 14 and thus 72.6 dB.
        const double level = 60.0 + (i * 37 % 23) * 0.9;
        operands.push_back(bands({{30, level}}));
        // The reference sums the energies once and divides once, so it has none of the
        // intermediate conversions that could make a running mean drift.
        energy += std::pow(10.0, level / 10.0);
    }
    const QSpectrum mean = meanOf(operands);
    EXPECT_NEAR(mean.GetSpecLine(30), 10 * std::log10(energy / 200), 1e-9);
    EXPECT_EQ(mean.GetAvrCnt(30), 200);
}

TEST(SpectrumMeanTest, CountsOnlyOperandsWithAValue)
{
    // band 20 only in the second operand, band 21 in both
    const QSpectrum mean = meanOf({bands({{21, 70.0}}), bands({{20, 50.0}, {21, 70.0}}),
                                   bands({{21, 70.0}})});
    // Each band divides by its own count. Dividing band 20 by the three operands instead of the
    // one that has it would give about 45.2 dB.
    EXPECT_DOUBLE_EQ(mean.GetSpecLine(20), 50.0);
    EXPECT_EQ(mean.GetAvrCnt(20), 1);
    EXPECT_NEAR(mean.GetSpecLine(21), 70.0, 1e-12);
    EXPECT_EQ(mean.GetAvrCnt(21), 3);
    EXPECT_FALSE(mean.HasValue(22));
    EXPECT_EQ(mean.GetAvrCnt(22), 0);
}

TEST(SpectrumMeanTest, ExcludedOperandDoesNotEnter)
{
    // The level is chosen to be loud: if it entered, the mean would be about 115.2 dB instead of
    // 80.
    QSpectrum excluded = bands({{30, 120.0}});
    excluded.SetStatus(QSpectrum::STATUS_EXCLUDED);
    const QSpectrum mean = meanOf({bands({{30, 80.0}}), excluded, bands({{30, 80.0}})});
    EXPECT_NEAR(mean.GetSpecLine(30), 80.0, 1e-12);
    EXPECT_EQ(mean.GetAvrCnt(30), 2);
}

TEST(SpectrumMeanTest, ExcludedAccumulatorIsReplacedByTheFirstOperand)
{
    // A head whose stale values are still in place: they must not enter the mean.
    QSpectrum head = bands({{30, 100.0}, {31, 100.0}});
    head.SetTitle(QStringLiteral("Average"));
    // The status, not the absence of bands, tells operator+ to start over. Band 30 then becomes 80
    // with a count of 1, and band 31 disappears because the operand has no value there; the title
    // stays.
    head.SetStatus(QSpectrum::STATUS_EXCLUDED);
    const QSpectrum mean = head + bands({{30, 80.0}});
    EXPECT_DOUBLE_EQ(mean.GetSpecLine(30), 80.0);
    EXPECT_EQ(mean.GetAvrCnt(30), 1);
    EXPECT_FALSE(mean.HasValue(31));
    EXPECT_EQ(mean.GetStatus(), 0);
    EXPECT_EQ(mean.GetTitle(), "Average");
}

TEST(SpectrumMeanTest, AllOperandsExcludedLeaveTheAccumulatorEmpty)
{
    QSpectrum a = bands({{30, 80.0}});
    a.SetStatus(QSpectrum::STATUS_EXCLUDED);
    // With no included operand the status stays excluded, which separates an empty mean from a
    // valid one; the first included operand would set it to 0.
    const QSpectrum mean = meanOf({a, a});
    EXPECT_FALSE(mean.HasValue(30));
    EXPECT_EQ(mean.GetStatus(), QSpectrum::STATUS_EXCLUDED);
}

TEST(SpectrumMeanTest, OperandOnTheOtherScaleDoesNotEnter)
{
    // The last argument puts the second operand on the octave scale. Index 10 exists on both
    // scales but means different frequencies, so matching indices are not enough to combine bands.
    const QSpectrum mean = meanOf({bands({{10, 80.0}}), bands({{10, 90.0}}, 0, 1)});
    EXPECT_DOUBLE_EQ(mean.GetSpecLine(10), 80.0);
    EXPECT_EQ(mean.GetAvrCnt(10), 1);
}

TEST(SpectrumMeanTest, RoundingAfterTheMeanRestartsTheSums)
{
    // After Round the band holds the rounded value; a further operand combines with it.
    QSpectrum mean = meanOf({bands({{30, 80.0}}), bands({{30, 90.0}})});
    // Rounding turns 87.4036 into 87.4 and keeps the count of 2, so a third operand of 87.4 leaves
    // the mean at 87.4. Had the old sums survived, the result would be about 87.4024.
    mean.Round(1);
    mean = mean + bands({{30, 87.4}});
    EXPECT_NEAR(mean.GetSpecLine(30), 87.4, 1e-9);
    EXPECT_EQ(mean.GetAvrCnt(30), 3);
}

TEST(SpectrumMeanTest, PositionMeanIsArithmeticInDecibels)
{
    // operator& averages the decibel values themselves: (80 + 90) / 2 = 85, where operator+ would
    // give 87.4.
    QSpectrum m = accumulator();
    m = m & bands({{30, 80.0}, {31, 60.0}});
    m = m & bands({{30, 90.0}});
    // A level of 0 dB would pull the arithmetic mean down to about 56.7 if the exclusion were
    // ignored.
    QSpectrum excluded = bands({{30, 0.0}});
    excluded.SetStatus(QSpectrum::STATUS_EXCLUDED);
    m = m & excluded;
    EXPECT_DOUBLE_EQ(m.GetSpecLine(30), 85.0);
    EXPECT_EQ(m.GetAvrCnt(30), 2);
    EXPECT_DOUBLE_EQ(m.GetSpecLine(31), 60.0);
    EXPECT_EQ(m.GetAvrCnt(31), 1);
}

TEST(SpectrumMeanTest, CopiesCarryTheRunningSums)
{
    QSpectrum acc = accumulator() + bands({{30, 80.0}});
    QSpectrum copy = acc;
    // The copy goes on averaging with the sums it took over, and the accumulator it came from must
    // stay at 80 dB.
    copy = copy + bands({{30, 90.0}});
    EXPECT_NEAR(copy.GetSpecLine(30), 87.40362689494245, 1e-9);
    EXPECT_DOUBLE_EQ(acc.GetSpecLine(30), 80.0);
}

TEST(SpectrumMeanTest, CopiesAndMovesContinueTheMeanBitForBit)
{
    // Levels worked out again from a rounded mean differ in the last bits, so a copy that
    // lost the sums would show here.
    auto operand = [](int i) {
        QSpectrum s = QSpectrum();
        for (int b = 13; b <= 43; ++b)
            s.InsertSpecLine(b, 60.0 + (i * 13 + b * 7) % 17 * 0.37, 1, QSpectrum::MS_MEASURED);
        return s;
    };
    // Five operands go in before any copy is made, so there are sums to carry over that the bands
    // alone do not hold exactly.
    QSpectrum original = accumulator();
    for (int i = 0; i < 5; ++i)
        original += operand(i);

    QSpectrum copied(original);
    QSpectrum assigned = operand(9) + operand(8); // has sums of its own
    // The target already has sums from operands 9 and 8. Assignment must replace them, or its
    // means and its count of 8 would be wrong.
    assigned = original;
    QSpectrum source(original);
    // Moves are made from copies, because the original is still needed as the reference.
    QSpectrum moved(std::move(source));
    QSpectrum moveAssigned;
    QSpectrum source2(original);
    moveAssigned = std::move(source2);
    for (int i = 5; i < 8; ++i) {
        // The original and the four descendants take the same operands in the same order;
        // floating-point sums depend on the order, and the results are compared bit for bit.
        original += operand(i);
        for (QSpectrum* s : {&copied, &assigned, &moved, &moveAssigned})
            *s += operand(i);
    }
    for (const QSpectrum* s : {&copied, &assigned, &moved, &moveAssigned}) {
        for (int b = 13; b <= 43; ++b) {
            SCOPED_TRACE(b);
            // EXPECT_EQ on purpose: a tolerance would hide sums that were rebuilt from the mean.
            EXPECT_EQ(s->GetSpecLine(b), original.GetSpecLine(b));
            EXPECT_EQ(s->GetSD(b), original.GetSD(b));
            EXPECT_EQ(s->GetAvrCnt(b), 8);
        }
    }
    // A moved-from spectrum keeps its bands and starts its sums afresh.
    QSpectrum reused(original);
    QSpectrum taken(std::move(reused));
    // The band still holds a mean of 8 operands after the move, so one more gives a count of 9.
    reused += operand(1);
    EXPECT_EQ(reused.GetAvrCnt(20), 9);
}

TEST(SpectrumMeanTest, RunOfOperandsEqualsStepByStepBitForBit)
{
    // Accumulation works the levels out at the end; every band must come out exactly as
    // from AddCorrected (or operator&=) step by step, also where the sums leave the usual
    // range.
    QSpectrum excluded = bands({{30, 120.0}});
    excluded.SetStatus(QSpectrum::STATUS_EXCLUDED);
    QSpectrum staleHead = bands({{30, 100.0}, {31, 100.0}});
    staleHead.SetStatus(QSpectrum::STATUS_EXCLUDED);
    QSpectrum builtHead = bands({{30, 70.0}, {32, 65.0}}); // bands not built by a mean
    // The count and deviation are set by hand, with no sums behind them. A mean that continues
    // from this band has to work from the stored level, the count of 3 and the deviation of 1.5.
    builtHead.SetAvrCnt(30, 3);
    builtHead.SetSD(30, 1.5);
    // Only bands 30 and 31 have a correction; the flat operands are taken unchanged in the other
    // bands.
    const QSpectrum corr = bands({{30, -2.5}, {31, 1.0}});
    const QSpectrum none = accumulator();
    struct Case {
        const char* name;
        QSpectrum start;
        std::vector<std::pair<QSpectrum, QSpectrum>> operands; // spectrum, correction
        bool arithmetic = false; // operator&= (the correction unused)
    };
    // In the overflow case 3080 dB is an energy of 1e308 and still fits a double, while 3085 dB is
    // about 3.2e308 and does not. Both ways of averaging have to treat this alike.
    const std::vector<Case> cases = {
        {"levels with corrections", accumulator(),
         {{flat(80.0, 13, 43), corr}, {flat(90.0, 13, 43), none}, {bands({{30, 60.0}}), corr},
          {excluded, none}, {flat(85.5, 20, 30), corr}}},
        {"stale excluded head", staleHead, {{bands({{30, 80.0}}), none}, {bands({{30, 81.0}}), corr}}},
        {"head with its own bands", builtHead,
         {{bands({{30, 72.0}, {32, 66.0}}), none}, {bands({{30, 74.0}}), corr}}},
        {"energy overflows", accumulator(),
         {{bands({{30, 3080.0}}), none}, {bands({{30, 3085.0}}), none}, {bands({{30, 80.0}}), none},
          {bands({{30, 81.0}}), none}}},
        {"tiny energies", accumulator(),
         {{bands({{30, -450.0}}), none}, {bands({{30, -460.0}}), none}, {bands({{30, -470.0}}), none}}},
        {"reverberation times", accumulator(1),
         {{bands({{25, 1.0}}, 1), none}, {bands({{25, 2.0}}, 1), none}, {bands({{25, 1.7}}, 1), none}}},
        {"other scale", accumulator(), {{bands({{10, 80.0}}, 0, 1), none}, {bands({{10, 81.0}}), none}}},
        {"arithmetic mean of levels", accumulator(),
         {{flat(80.0, 13, 43), none}, {flat(90.5, 13, 30), none}, {excluded, none},
          {bands({{30, 3085.0}}), none}, {flat(70.25, 20, 43), none}},
         true},
        {"arithmetic mean onto a head with its own bands", builtHead,
         {{bands({{30, 72.0}, {32, 66.0}}), none}, {bands({{30, 74.0}}), none}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSpectrum stepwise = c.start;
        QSpectrum run = c.start;
        {
            // The accumulation writes its results into the spectrum when it goes out of scope, so
            // the block has to close before run is compared.
            QSpectrum::Accumulation sum(run);
            for (const auto& [s, k] : c.operands) {
                if (c.arithmetic) {
                    stepwise &= s;
                    sum.AddArithmetic(s);
                } else {
                    stepwise.AddCorrected(s, k);
                    sum.AddCorrected(s, k);
                }
            }
        }
        EXPECT_EQ(run.GetStatus(), stepwise.GetStatus());
        for (int b = 0; b < stepwise.GetNumOfFreq(); ++b) {
            SCOPED_TRACE(b);
            EXPECT_EQ(run.GetSpecLine(b), stepwise.GetSpecLine(b));
            EXPECT_EQ(run.GetSD(b), stepwise.GetSD(b));
            EXPECT_EQ(run.GetAvrCnt(b), stepwise.GetAvrCnt(b));
            EXPECT_EQ(run.GetMeasStatus(b), stepwise.GetMeasStatus(b));
        }
        // Further operands after the run combine with the finished sums.
        stepwise.AddCorrected(bands({{30, 77.0}}), none);
        // Goes to the spectrum itself, no longer through an accumulation, to show that the
        // finished spectrum can be continued like the stepwise one.
        run.AddCorrected(bands({{30, 77.0}}), none);
        EXPECT_EQ(run.GetSpecLine(30), stepwise.GetSpecLine(30));
        EXPECT_EQ(run.GetSD(30), stepwise.GetSD(30));
    }
}

// Any finite values a project can hold average to a finite mean and deviation, which a
// member then stores: 3.4e154 s squared overflowed, and the project no longer saved.
TEST(SpectrumMeanTest, HugeValuesAverageToTheirFiniteMeanAndDeviation)
{
    const double kMax = std::numeric_limits<double>::max();
    const std::vector<std::vector<double>> cases = {
        {3.3519519824856493e154, 3.5},
        {3.3519519824856493e154, 3.5, 2.5, 1.2, 1.4, 1.3, 1.1},
        {1e300, -400.0, 2.0},
        {kMax, 1.0, kMax, 1.0},
        {kMax / 4, kMax / 3, 1.0},
    };
    for (const std::vector<double>& values : cases) {
        SCOPED_TRACE(testing::PrintToString(values));
        // The reference relies on long double reaching further than double: the two largest
        // doubles in one case already add up to more than a double can hold.
        long double sum = 0;
        for (double v : values)
            sum += v;
        const long double mean = sum / values.size();
        long double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        // The divisor is n - 1, so each case needs at least two values. The cap matters because a
        // sample deviation can exceed the largest double even when the values do not: for the
        // largest double and its negative it is 1.41 times as large.
        const double sd = std::min<long double>(std::sqrt(squares / (values.size() - 1)), kMax);

        QSpectrum stepwise = accumulator(1);
        QSpectrum run = accumulator(1);
        {
            QSpectrum::Accumulation acc(run);
            for (double v : values) {
                // The value -400 in the third case is low but still counts as a value, since only
                // levels near -500 and below are taken as missing.
                stepwise = stepwise + bands({{18, v}}, 1);
                acc.AddArithmetic(bands({{18, v}}, 1));
            }
        }
        for (const QSpectrum* got : {&stepwise, &run}) {
            // The tolerance is relative to the mean; the tiny addend keeps it above zero should a
            // mean be 0.
            EXPECT_NEAR(got->GetSpecLine(18), double(mean), std::fabs(double(mean)) * 1e-12 + 1e-300);
            EXPECT_NEAR(got->GetSD(18), sd, sd * 1e-12);
            EXPECT_TRUE(got->UnstorableText().isEmpty()) << got->UnstorableText().toStdString();
        }
    }
    // A head whose band stands for many operands with a huge deviation of its own.
    QSpectrum head = bands({{18, 2.0}}, 1);
    head.SetAvrCnt(18, 1000);
    head.SetSD(18, 1e306);
    const QSpectrum mean = head + bands({{18, 2.0}}, 1);
    EXPECT_NEAR(mean.GetSD(18), 1e306 * std::sqrt(999.0 / 1000.0), 1e294);
}

} // namespace
