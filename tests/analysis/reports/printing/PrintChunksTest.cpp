// Column chunks of the printed tables: widths by the column switches, the chunk ends on
// the groups' edges, the repeated end column of the reverberation and result tables.
#include <gtest/gtest.h>

#include "analysis/reports/printing/CPrintChunks.h"

namespace {

// The four switches stand in the order FirstWidth and LaterWidth take them. first and later are
// the expected results, counted in columns.
struct WidthCase {
    bool reverb, correction, averages, status;
    int first, later;
};

TEST(PrintChunks, WidthsByTheColumnSwitches)
{
    const WidthCase cases[] = {
        {true, false, false, false, 46, 54}, {true, true, true, false, 31, 36}, {true, false, false, true, 31, 36},
        {true, true, true, true, 22, 27},    {false, true, false, false, 43, 49}, {false, true, true, false, 33, 39},
        {false, true, true, true, 28, 29},   {false, false, false, false, 73, 94}, {false, false, false, true, 48, 54},
        {false, false, true, true, 38, 39},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(CPrintChunks::FirstWidth(c.reverb, c.correction, c.averages, c.status), c.first)
            << c.reverb << c.correction << c.averages << c.status;
        EXPECT_EQ(CPrintChunks::LaterWidth(c.reverb, c.correction, c.averages, c.status), c.later)
            << c.reverb << c.correction << c.averages << c.status;
    }
}

TEST(PrintChunks, SequencesOfTheTables)
{
    using L = QList<CPrintChunk>;
    // A width is added to the start column: 0 + 73 = 73, then 74 + 94 = 168 and 169 + 94 = 263.
    // The last chunk is cut at column 300.
    EXPECT_EQ(CPrintChunks::TabView(300, false, false, false, false), (L{{0, 73}, {74, 168}, {169, 263}, {264, 300}}));
    // Here each chunk starts on the end column of the one before: 22 + 27 = 49, 49 + 27 = 76, and
    // the rest runs to 80.
    EXPECT_EQ(CPrintChunks::TabView(80, true, false, true, true), (L{{0, 22}, {22, 49}, {49, 76}, {76, 80}}));
    EXPECT_EQ(CPrintChunks::ResultView(65, true), (L{{0, 20}, {20, 40}, {40, 60}, {60, 65}}));
    // 21 + 24 + 24 = 69 meets the last column exactly, and no empty chunk may follow.
    EXPECT_EQ(CPrintChunks::ResultView(69, false), (L{{0, 21}, {21, 45}, {45, 69}}));
    EXPECT_EQ(CPrintChunks::TabView(4, false, true, true, true), (L{{0, 4}})) << "a table without measurements";
    EXPECT_TRUE(CPrintChunks::TabView(0, false, true, true, true).isEmpty()) << "one column: nothing to chunk";
}

TEST(PrintChunks, LevelChunksEndOnGroupEdgesReverbOnGroupStarts)
{
    // The three bits of mask run through all eight combinations of the switches.
    for (int mask = 0; mask < 8; ++mask) {
        const bool corr = mask & 1, avg = mask & 2, status = mask & 4;
        const int last = 4 + 5 * 60; // 60 groups and the closing column
        const QList<CPrintChunk> level = CPrintChunks::TabView(last, false, corr, avg, status);
        // The last chunk is left out because it ends at the table's last column, 304, which is not
        // a group edge: (304 - 3) % 5 is 1.
        for (qsizetype i = 0; i + 1 < level.size(); ++i) {
            // With all switches off the first chunk ends at 73, and 73 - 3 = 70 is 14 whole groups
            // of five columns.
            EXPECT_EQ((level[i].nEndCol - 3) % 5, 0) << mask << " chunk " << i;
            EXPECT_EQ(level[i + 1].nStartCol, level[i].nEndCol + 1);
        }
        EXPECT_EQ(level.back().nEndCol, last);
        const int rlast = 4 + 3 * 60;
        const QList<CPrintChunk> reverb = CPrintChunks::TabView(rlast, true, corr, avg, status);
        for (qsizetype i = 0; i + 1 < reverb.size(); ++i) {
            // Reverberation groups have three columns. The first chunk with all other switches off
            // ends at 46, and 46 - 4 = 42 is 14 groups, so column 46 opens the next group and is
            // printed in both chunks.
            EXPECT_EQ((reverb[i].nEndCol - 4) % 3, 0) << mask << " chunk " << i;
            EXPECT_EQ(reverb[i + 1].nStartCol, reverb[i].nEndCol);
        }
        EXPECT_EQ(reverb.back().nEndCol, rlast);
    }
}

} // namespace
