// Mirelda's band labels and centre frequencies.
#include <gtest/gtest.h>

#include "control/instrument/BandTables.h"
#include "platform/meastool/BandTable.h"

using namespace mirelda;

namespace {

// Pins a few entries to literal values, then compares each band with a second table, so a change
// to one table alone fails here.
TEST(BandTablesTest, LabelsAndFrequenciesOfTheThirdOctaveScale)
{
    // Band b lies near 10^(b/10) Hz: 30 gives 1000, and 43 gives about 19953, listed as the
    // nominal 20000.
    EXPECT_EQ(BandLabelCtrl(30), QStringLiteral("1.0k"));
    EXPECT_DOUBLE_EQ(BandFrequency(30), 1000.0);
    EXPECT_EQ(BandLabelCtrl(43), QStringLiteral("20.0k"));
    EXPECT_DOUBLE_EQ(BandFrequency(43), 20000.0);
    EXPECT_EQ(BandLabelCtrl(0), QStringLiteral("1.0"));
    // Indexes outside the table yield an empty label or 0.0.
    EXPECT_TRUE(BandLabelCtrl(44).isEmpty());
    EXPECT_DOUBLE_EQ(BandFrequency(-1), 0.0);
    // The same as the measurement library's tables.
    for (int b = 0; b < kNumBandsCtrl; ++b) {
        // EXPECT continues after a mismatch, and the streamed b tells which band differed.
        EXPECT_DOUBLE_EQ(BandFrequency(b), BandTable::Frequency(b, 0)) << b;
        EXPECT_EQ(BandLabelCtrl(b), BandTable::Label13Plain(b)) << b;
    }
}

} // namespace
