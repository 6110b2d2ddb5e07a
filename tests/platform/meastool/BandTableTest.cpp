/*
 * Checks the static lookups of BandTable for both band widths: filter 0 has 44 third-octave bands
 * and filter 1 has 15 octave bands, both counted from 0. Frequencies, A-weights and labels are
 * compared with fixed values, then the mappings from band to grid row, from grid column to list
 * position and from third to octave. An index outside the table gives a marker value instead of a
 * failure: 0.0, -999.0, an empty label or -1, depending on the lookup. Only the label test depends
 * on the locale, so it sets one for each block.
 */
#include <gtest/gtest.h>

#include "platform/meastool/BandTable.h"
#include "tests/common/TestSupport.h"

using vt::test::LocaleGuard;

namespace {

TEST(BandTableTest, NominalFrequencies)
{
    EXPECT_EQ(BandTable::NumOfBands(0), 44);
    EXPECT_EQ(BandTable::NumOfBands(1), 15);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(5, 0), 3.15);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(20, 0), 100.0);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(30, 0), 1000.0);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(40, 0), 10000.0);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(43, 0), 20000.0);
    const double octave[] = {1, 2, 4, 8, 16, 31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    for (int b = 0; b < 15; ++b)
        EXPECT_DOUBLE_EQ(BandTable::Frequency(b, 1), octave[b]) << "octave band " << b;
    // each 1/3-octave step is about 10^0.1
    for (int b = 1; b < 44; ++b) {
        const double ratio = BandTable::Frequency(b, 0) / BandTable::Frequency(b - 1, 0);
        // Nominal frequencies are rounded, so the steps scatter around the exact ratio: 800 to
        // 1000 Hz gives 1.25, well inside the tolerance, while a skipped or doubled entry would
        // fall outside it.
        EXPECT_NEAR(ratio, 1.2589, 0.035) << "band " << b;
    }
    EXPECT_DOUBLE_EQ(BandTable::Frequency(44, 0), 0.0);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(15, 1), 0.0);
    EXPECT_DOUBLE_EQ(BandTable::Frequency(-1, 0), 0.0);
}

TEST(BandTableTest, AWeightingAtNominalFrequencies)
{
    struct Case {
        int band;
        int filter;
        double weight;
    };
    // Several frequencies appear under both filters and must weigh the same: third 15 and octave 5
    // are both 31.5 Hz, with -39.4.
    const Case cases[] = {{10, 0, -70.4}, {15, 0, -39.4}, {20, 0, -19.1}, {22, 0, -13.4},
                          {27, 0, -3.2},  {30, 0, 0.0},   {34, 0, 1.3},   {38, 0, -0.1},
                          {40, 0, -2.5},  {43, 0, -9.3},  {0, 0, -148.6}, {5, 1, -39.4},
                          {7, 1, -16.1},  {10, 1, 0.0},   {12, 1, 1.0},   {14, 1, -6.6}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BandTable::AWeight(c.band, c.filter), c.weight)
            << "band " << c.band << " filter " << c.filter;
    // 0.0 is a real weight, the one at 1000 Hz, so a missing band needs a value no band can have.
    EXPECT_DOUBLE_EQ(BandTable::AWeight(44, 0), -999.0);
}

TEST(BandTableTest, LabelsFollowTheDecimalComma)
{
    {
        LocaleGuard guard(vt::test::pointLocale());
        EXPECT_EQ(BandTable::Label(0, 0), "1.0");
        EXPECT_EQ(BandTable::Label(1, 0), "1.25");
        EXPECT_EQ(BandTable::Label(29, 0), "800.0");
        // From 1000 Hz on the label is in thousands with a "k", and at least one decimal stays:
        // 3150 becomes 3.15k, 20000 becomes 20.0k.
        EXPECT_EQ(BandTable::Label(30, 0), "1.0k");
        EXPECT_EQ(BandTable::Label(35, 0), "3.15k");
        EXPECT_EQ(BandTable::Label(43, 0), "20.0k");
        EXPECT_EQ(BandTable::Label(10, 1), "1.0k");
        EXPECT_EQ(BandTable::Label(14, 1), "16.0k");
    }
    {
        LocaleGuard guard(vt::test::commaLocale());
        EXPECT_EQ(BandTable::Label(1, 0), "1,25");
        EXPECT_EQ(BandTable::Label(35, 0), "3,15k");
        EXPECT_EQ(BandTable::Label(43, 0), "20,0k");
        // octave labels and the control program's table keep the point
        EXPECT_EQ(BandTable::Label(5, 1), "31.5");
        EXPECT_EQ(BandTable::Label(10, 1), "1.0k");
        EXPECT_EQ(BandTable::Label13Plain(35), "3.15k");
        EXPECT_EQ(BandTable::Labels(0).size(), 44);
        EXPECT_EQ(BandTable::Labels(1).size(), 15);
    }
    EXPECT_TRUE(BandTable::Label(44, 0).isEmpty());
    EXPECT_TRUE(BandTable::Label(-1, 1).isEmpty());
}

TEST(BandTableTest, RowsAndColumnGroups)
{
    // The first two rows hold no band. Thirds start at band 13, so row = band - 11 (43 gives 32);
    // octaves start at band 5, so row = band - 3 (14 gives 11).
    EXPECT_EQ(BandTable::BandToRow(13, 0), 2);
    EXPECT_EQ(BandTable::BandToRow(43, 0), 32);
    EXPECT_EQ(BandTable::BandToRow(5, 1), 2);
    EXPECT_EQ(BandTable::BandToRow(14, 1), 11);
    EXPECT_EQ(BandTable::RowToBand(2, 0), 13);
    EXPECT_EQ(BandTable::RowToBand(11, 1), 14);
    EXPECT_EQ(BandTable::RowToBand(1, 0), -1);
    EXPECT_EQ(BandTable::RowToBand(33, 0), -1); // the "Sum A" row
    EXPECT_EQ(BandTable::RowToBand(12, 1), -1);

    // List positions count from 1. A level group is five columns wide and starts at 5k - 1, a
    // reverberation group is three wide and starts at 3k + 1.
    EXPECT_EQ(BandTable::LevelGroupColumn(1), 4);
    EXPECT_EQ(BandTable::LevelGroupColumn(2), 9);
    EXPECT_EQ(BandTable::ReverbGroupColumn(1), 4);
    EXPECT_EQ(BandTable::ReverbGroupColumn(2), 7);
    // Each column of a group must lead back to its position, not just the first: for k = 2 these
    // are level columns 9 to 13 and reverberation columns 7 to 9.
    for (int k = 1; k < 20; ++k) {
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(BandTable::LevelColumnToListPos(BandTable::LevelGroupColumn(k) + c), k);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(BandTable::ReverbColumnToListPos(BandTable::ReverbGroupColumn(k) + c), k);
    }
    EXPECT_EQ(BandTable::LevelColumnToListPos(3), 0);
}

TEST(BandTableTest, OctaveOfThird)
{
    // The expected values follow (third + 1) / 3 in whole numbers: 29, 30 and 31 give 10. Octave 0
    // has only two thirds, as the table starts at its centre.
    EXPECT_EQ(BandTable::OctaveOfThird(0), 0);
    EXPECT_EQ(BandTable::OctaveOfThird(1), 0);
    EXPECT_EQ(BandTable::OctaveOfThird(29), 10);
    EXPECT_EQ(BandTable::OctaveOfThird(30), 10);
    EXPECT_EQ(BandTable::OctaveOfThird(31), 10);
    EXPECT_EQ(BandTable::OctaveOfThird(43), 14);
    EXPECT_EQ(BandTable::OctaveOfThird(44), -1);
}

} // namespace
