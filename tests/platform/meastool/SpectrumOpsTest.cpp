// Band-wise arithmetic, extremes, A-weighted sums, rounding and band scale changes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/meastool/MeastoolTestData.h"

namespace {

using mt::bands;
using mt::flat;

TEST(SpectrumOpsTest, DifferenceAndSumNeedBothSides)
{
    // On spectra || subtracts and && adds, band by band. Only band 20 has a value on both sides:
    // 80 - 75.5 = 4.5 and 80 + 75.5 = 155.5. The other bands become -999 instead of treating the
    // missing side as zero.
    const QSpectrum a = bands({{20, 80.0}, {21, 70.0}});
    const QSpectrum b = bands({{20, 75.5}, {22, 60.0}});
    const QSpectrum diff = a || b;
    const QSpectrum sum = a && b;
    EXPECT_DOUBLE_EQ(diff.GetSpecLine(20), 4.5);
    EXPECT_DOUBLE_EQ(sum.GetSpecLine(20), 155.5);
    for (int band : {21, 22, 23}) {
        EXPECT_EQ(diff.GetSpecLine(band), -999.0) << band;
        EXPECT_EQ(sum.GetSpecLine(band), -999.0) << band;
    }
    // a value just below the limit counts as missing
    const QSpectrum c = bands({{20, -499.5}});
    // Using -499.5 as a level would give 579.5 here.
    EXPECT_EQ((a || c).GetSpecLine(20), -999.0);
}

TEST(SpectrumOpsTest, ResultsKeepTheLeftSpectrumStatus)
{
    // Status and title come from the left operand: the excluded spectrum on the left gives 1, the
    // same spectrum on the right gives 0.
    QSpectrum excluded = bands({{20, 80.0}});
    excluded.SetStatus(QSpectrum::STATUS_EXCLUDED);
    excluded.SetTitle(QStringLiteral("pos 3"));
    const QSpectrum other = bands({{20, 1.0}});
    EXPECT_EQ((excluded || other).GetStatus(), 1);
    EXPECT_EQ((excluded && other).GetStatus(), 1);
    EXPECT_EQ(excluded.AddCorrection(other).GetStatus(), 1);
    EXPECT_EQ(excluded.SubCorrection(other).GetStatus(), 1);
    EXPECT_EQ(excluded.AddCorrection(other).GetTitle(), "pos 3");
    EXPECT_EQ((other || excluded).GetStatus(), 0);
}

TEST(SpectrumOpsTest, CorrectionBandsWithoutValueLeaveTheLevel)
{
    const QSpectrum level = bands({{20, 80.0}, {21, 70.0}, {22, 60.0}});
    // Covers the possible pairings: band 20 has level and correction, 21 has no correction, 22
    // gets an explicit -999 below, and 23 has a correction but no level.
    QSpectrum corr = bands({{20, -1.5}, {23, 3.0}});
    corr.InsertData(22, -999.0);
    const QSpectrum added = level.AddCorrection(corr);
    const QSpectrum subbed = level.SubCorrection(corr);
    EXPECT_DOUBLE_EQ(added.GetSpecLine(20), 78.5);
    EXPECT_DOUBLE_EQ(subbed.GetSpecLine(20), 81.5);
    EXPECT_DOUBLE_EQ(added.GetSpecLine(21), 70.0);
    EXPECT_DOUBLE_EQ(added.GetSpecLine(22), 60.0);
    EXPECT_FALSE(added.HasValue(23)); // a missing level stays missing
    EXPECT_FALSE(subbed.HasValue(23));
    // counts and band status stay
    EXPECT_EQ(added.GetAvrCnt(20), 1);
    EXPECT_EQ(added.GetMeasStatus(20), QSpectrum::MS_MEASURED);
    // the operand itself is not changed
    EXPECT_DOUBLE_EQ(level.GetSpecLine(20), 80.0);
    // a correction on the other scale changes nothing
    EXPECT_DOUBLE_EQ(level.AddCorrection(flat(5.0, 0, 14, 0, 1)).GetSpecLine(20), 80.0);
}

TEST(SpectrumOpsTest, ExtremesTakeTheOtherSideWhereOneIsMissing)
{
    const QSpectrum a = bands({{20, 5.0}, {21, -3.0}, {22, 1.0}});
    const QSpectrum b = bands({{20, 4.0}, {21, 2.0}, {23, -7.0}});
    // MaxAbs compares magnitudes but returns the signed value: -3 against 2 in band 21 gives -3.
    const QSpectrum mx = a.Max(b), mn = a.Min(b), ma = a.MaxAbs(b);
    EXPECT_DOUBLE_EQ(mx.GetSpecLine(20), 5.0);
    EXPECT_DOUBLE_EQ(mx.GetSpecLine(21), 2.0);
    EXPECT_DOUBLE_EQ(mn.GetSpecLine(20), 4.0);
    EXPECT_DOUBLE_EQ(mn.GetSpecLine(21), -3.0);
    EXPECT_DOUBLE_EQ(ma.GetSpecLine(21), -3.0);
    for (const QSpectrum* s : {&mx, &mn, &ma}) {
        EXPECT_DOUBLE_EQ(s->GetSpecLine(22), 1.0);
        // Where only one side has a value it is taken as it stands, so even Max gives -7 here.
        EXPECT_DOUBLE_EQ(s->GetSpecLine(23), -7.0);
        EXPECT_FALSE(s->HasValue(24));
    }
    // a tie of magnitudes, within 0.00001, keeps the left value
    struct { double left, right, kept; } const ties[] = {
        {2.0, -2.0, 2.0}, {3.1, -3.100009, 3.1}, {3.1, -3.100011, -3.100011}};
    // 3.1 against -3.100009 differs in magnitude by 0.000009 and keeps the left value; at 0.000011
    // the right one wins.
    for (const auto& t : ties)
        EXPECT_DOUBLE_EQ(bands({{20, t.left}}).MaxAbs(bands({{20, t.right}})).GetSpecLine(20),
                         t.kept) << t.left << " / " << t.right;
}

TEST(SpectrumOpsTest, ASumAgainstHandValues)
{
    struct Case {
        QSpectrum spectrum;
        int first, count;
        double expected;
    };
    // The hand values include the A-weighting: 0 dB in band 30, -16.1 dB in band 21 (80 becomes
    // 63.9) and -9.3 dB in band 43 (80 becomes 70.7).
    const Case cases[] = {
        {bands({{30, 80.0}}), 0, 44, 80.0},
        {bands({{21, 80.0}}), 0, 44, 63.9},
        {bands({{30, 80.0}, {21, 80.0}}), 13, 31, 10 * std::log10(1e8 + std::pow(10.0, 6.39))},
        // flat 80 dB from 20 Hz to 20 kHz: sum of 10^((80 + A)/10) over 31 bands
        {flat(80.0, 13, 43), 13, 31, 91.93526499621287},
        {flat(80.0, 13, 43), 17, 24, 91.73365126243694},
        // octave bands 31.5 Hz .. 16 kHz
        {flat(80.0, 5, 14, 0, 1), 5, 10, 87.1733214448322},
        // the range is clamped to the scale
        {bands({{43, 80.0}}), 40, 100, 70.7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.spectrum.GetASum(c.first, c.count), c.expected, 1e-9)
            << "first " << c.first << " count " << c.count;
}

TEST(SpectrumOpsTest, ASumWithoutValues)
{
    EXPECT_EQ(QSpectrum().GetASum(13, 31), -999.0);
    EXPECT_EQ(bands({{10, 80.0}}).GetASum(13, 31), -999.0); // value outside the range
    // An empty range gives -999 as well, not a sum of 0 dB.
    EXPECT_EQ(bands({{30, 80.0}}).GetASum(30, 0), -999.0);
    EXPECT_EQ(bands({{30, 1.2}}, 1).GetASum(0, 44), -999.0); // reverberation times
}

TEST(SpectrumOpsTest, RoundKeepsCountsAndMarksMissing)
{
    // -0.05 rounds away from zero to -0.1, and -600 lies below the limit for a value, so Round
    // replaces it with -999.
    QSpectrum s = bands({{20, 80.04}, {21, -0.05}, {22, -600.0}});
    s.SetAvrCnt(20, 3);
    s.Round(1);
    EXPECT_DOUBLE_EQ(s.GetSpecLine(20), 80.0);
    EXPECT_DOUBLE_EQ(s.GetSpecLine(21), -0.1);
    EXPECT_EQ(s.GetSpecLine(22), -999.0);
    EXPECT_EQ(s.GetAvrCnt(20), 3);
}

TEST(SpectrumOpsTest, BandAccessOutsideTheScale)
{
    // The octave scale has bands 0 to 14, so 15 and -1 lie just outside. Writing there is ignored
    // and reading gives -999.
    QSpectrum octave(0, 1);
    octave.InsertData(15, 80.0);
    octave.InsertSpecLine(-1, 80.0, 1, 1);
    EXPECT_TRUE(octave.IsEmpty());
    EXPECT_EQ(octave.GetSpecLine(15), -999.0);
    EXPECT_EQ(octave.GetSpecLine(1000), -999.0);
    EXPECT_EQ(octave.GetNumOfFreq(), 15);
    // not a number is stored as no value
    QSpectrum s;
    s.InsertData(20, std::nan(""));
    EXPECT_EQ(s.GetSpecLine(20), -999.0);
    s.SetAvrCnt(20, -4);
    EXPECT_EQ(s.GetAvrCnt(20), 0);
}

TEST(SpectrumOpsTest, BandRangeOfTheData)
{
    QSpectrum s;
    // An empty spectrum reports 0 and -1, so a loop from lower to upper does not run at all.
    EXPECT_EQ(s.GetLowerFreq(), 0);
    EXPECT_EQ(s.GetUpperFreq(), -1);
    // A band entered without a value still counts for the range: the lower end is 13, although
    // only band 40 has a level.
    s.InsertSpecLine(13, -999.0, 0, QSpectrum::MS_NOVALUE);
    s.InsertSpecLine(40, 55.0, 1, 1);
    EXPECT_EQ(s.GetLowerFreq(), 13);
    EXPECT_EQ(s.GetUpperFreq(), 40);
    s.RemoveAll();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(SpectrumOpsTest, ThirdOctaveLevelsFoldIntoOctaves)
{
    // Octave n sums the energies of thirds 3n-1 to 3n+1, so octave 10 takes 29, 30 and 31. Three
    // equal thirds of 80 dB give 80 + 4.77 dB.
    QSpectrum s = flat(80.0, 13, 43);
    s.InsertSpecLine(30, 90.0, 2, QSpectrum::MS_OVERLOAD);
    ASSERT_TRUE(s.SetFilter(1));
    EXPECT_EQ(s.GetFilter(), 1);
    EXPECT_EQ(s.GetNumOfFreq(), 15);
    // 1 kHz octave: 80, 90, 80 dB
    EXPECT_NEAR(s.GetSpecLine(10), 10 * std::log10(2e8 + 1e9), 1e-9);
    // The status flags of the thirds are combined, so an overload in one of them marks the whole
    // octave.
    EXPECT_EQ(s.GetMeasStatus(10), QSpectrum::MS_MEASURED | QSpectrum::MS_OVERLOAD);
    EXPECT_NEAR(s.GetSpecLine(14), 80.0 + 10 * std::log10(3.0), 1e-9);
    // 16 Hz octave (thirds 11, 12, 13): only band 13 has a value -> no octave value
    EXPECT_FALSE(s.HasValue(4));
    EXPECT_NEAR(s.GetSpecLine(5), 80.0 + 10 * std::log10(3.0), 1e-9);
}

TEST(SpectrumOpsTest, ThirdOctaveReverberationTimesAverageIntoOctaves)
{
    QSpectrum s = bands({{29, 1.0}, {30, 2.0}, {31, 3.0}}, 1);
    ASSERT_TRUE(s.SetFilter(1));
    // Reverberation times are averaged, (1 + 2 + 3) / 3 = 2; summing them as levels are summed
    // would be meaningless.
    EXPECT_DOUBLE_EQ(s.GetSpecLine(10), 2.0);
}

TEST(SpectrumOpsTest, OctaveDataCannotBecomeThirds)
{
    QSpectrum s = bands({{10, 80.0}}, 0, 1);
    // Thirds cannot be recovered from octaves, so the change is refused and the data stay as they
    // were. An empty spectrum has nothing to convert and may switch.
    EXPECT_FALSE(s.SetFilter(0));
    EXPECT_EQ(s.GetFilter(), 1);
    EXPECT_DOUBLE_EQ(s.GetSpecLine(10), 80.0);
    QSpectrum empty(0, 1);
    EXPECT_TRUE(empty.SetFilter(0));
    EXPECT_EQ(empty.GetNumOfFreq(), 44);
}

// A spectrum reused for the band range of one spectrum after another holds nothing of
// what it held before: bands, deviations, sums, status, type or title.
TEST(SpectrumOpsTest, BandRangeInPlaceEqualsANewOne)
{
    // Bands 10 and 30 lie outside the range 13 to 25 used below, 14 and 20 inside it.
    QSpectrum source = bands({{10, 70.0}, {14, 71.0}, {20, 72.5}, {30, 74.0}});
    source.SetSD(20, 0.75);
    source.SetAvrCnt(14, 3);
    source.SetMeasStatus(20, QSpectrum::MS_SUSPICIOUS);
    source.SetStatus(QSpectrum::STATUS_EXCLUDED);
    source.SetTitle(QStringLiteral("pos 7"));

    // Filled so that leftovers would show: another type, a value in band 40 outside the range, and
    // running sums in band 20, which the source also has.
    QSpectrum reused = bands({{14, 1.0}, {20, 2.0}, {40, 3.0}}, QSpectrum::TYPE_REVERB);
    reused += bands({{20, 4.0}}, QSpectrum::TYPE_REVERB);
    reused.SetSD(40, 0.5);
    reused.SetTitle(QStringLiteral("before"));
    reused.AssignBandsBetween(source, 13, 25);

    const QSpectrum fresh = source.BandsBetween(13, 25);
    EXPECT_EQ(reused.GetType(), fresh.GetType());
    EXPECT_EQ(reused.GetFilter(), fresh.GetFilter());
    // The source is excluded but its band range is included; only the title is carried over.
    EXPECT_EQ(reused.GetStatus(), QSpectrum::STATUS_INCLUDED);
    EXPECT_EQ(reused.GetTitle(), "pos 7");
    // Goes through the whole table, not just 13 to 25, so that anything left in band 40 is found.
    for (int b = 0; b < BandTable::MaxBands; ++b) {
        EXPECT_EQ(reused.GetSpecLine(b), fresh.GetSpecLine(b)) << b;
        EXPECT_EQ(reused.GetSD(b), fresh.GetSD(b)) << b;
        EXPECT_EQ(reused.GetAvrCnt(b), fresh.GetAvrCnt(b)) << b;
        EXPECT_EQ(reused.GetMeasStatus(b), fresh.GetMeasStatus(b)) << b;
    }
    EXPECT_FALSE(reused.HasValue(10));
    EXPECT_DOUBLE_EQ(reused.GetSpecLine(20), 72.5);
    // A mean built on it starts from its bands alone, as on the new one.
    const QSpectrum other = bands({{20, 80.0}});
    EXPECT_EQ((reused + other).GetSpecLine(20), (fresh + other).GetSpecLine(20));
    EXPECT_EQ((reused + other).GetSD(20), (fresh + other).GetSD(20));
}

} // namespace
