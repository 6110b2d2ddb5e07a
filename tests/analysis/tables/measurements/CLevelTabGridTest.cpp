// The 1/3-octave level table: layout, what the groups show, the column switches, the
// group selection and the commands on selected measurements.
#include "tests/analysis/tables/LevelTableFixture.h"

#include "platform/meastool/QSpectrum.h"

#include <functional>

// A namespace of its own: the test files of one executable compile in batches.
namespace clevel_tab_grid_test {

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

// Both bounds are included, so the result has last - first + 1 entries. A height of 0 stands for a
// hidden row, which lets one vector comparison check which rows are shown.
std::vector<int> heights(const CTabGrid& grid, long first, long last)
{
    std::vector<int> h;
    for (long row = first; row <= last; ++row)
        h.push_back(grid.GetRowHeight(row));
    return h;
}

// The defaulted comparison lets a whole range be checked with one EXPECT_EQ. The fields are
// ordered columns first, then rows, so {4, 8, 0, 0} reads as columns 4 to 8 of row 0.
struct JoinRange {
    int c0, c1;
    long r0, r1;
    bool operator==(const JoinRange&) const = default;
};
// The range starts as the asked cell itself, so a cell for which the lookup writes nothing comes
// back as its own 1 by 1 range. GetJoinRange takes its arguments as start column, start row, end
// column, end row, which is not the field order of JoinRange.
JoinRange joinOf(const CTabGrid& grid, int col, long row)
{
    JoinRange j{col, col, row, row};
    grid.GetJoinRange(&j.c0, &j.r0, &j.c1, &j.r1);
    return j;
}

CAppSettings& settings(FakeApp& app) { return app.GetSettings(); }

class LevelTabGridTest : public LevelTableTest {};

} // namespace

// Pins the layout that the other tests rely on: row 0 holds the titles, row 1 the column headings,
// band b sits in row b - 11, row 33 is Sum A and the legend starts at row 35. Group g starts at
// column 4 + 5 * (g - 1).
TEST_F(LevelTabGridTest, DefaultBandRangeHasItsRowsColumnsAndHeadings)
{
    CLevelTabGrid& grid = levelTable({surface(60.0), surface(70.0)}, 20, 40);

    ASSERT_EQ(grid.GetNumberRows(), 55);
    ASSERT_EQ(grid.GetNumberCols(), 15) << "four fixed columns, two groups of five, the closing column";
    EXPECT_EQ(grid.m_nGroups, 2);
    // The zeros at columns 8 and 13 are the S/N columns, which exist but are hidden. The closing
    // column is 1 wide.
    const std::vector<int> widths = {80, 50, 50, 35, 45, 30, 30, 45, 0, 45, 30, 30, 45, 0, 1};
    for (int col = 0; col < 15; ++col)
        EXPECT_EQ(grid.GetColWidth(col), widths[size_t(col)]) << "column " << col;
    // Column 13 belongs to the last group too, but it is the hidden S/N column, so navigation ends
    // one column before it.
    EXPECT_EQ(grid.m_nLastNavCol, 12) << "the last Corr. column";

    // Bands 20 to 40 are rows 9 to 29; the Sum A row and the separator row are shown.
    EXPECT_EQ(heights(grid, 2, 8), std::vector<int>(7, 0));
    // Band 20 gives row 20 - 11 = 9 and band 40 gives row 29, which makes 21 shown rows. The rows
    // of bands 13 to 19 and 41 to 43 stay in the table with height 0.
    EXPECT_EQ(heights(grid, 9, 29), std::vector<int>(21, 20));
    EXPECT_EQ(heights(grid, 30, 32), std::vector<int>(3, 0));
    EXPECT_EQ(heights(grid, 33, 34), std::vector<int>({20, 20}));

    // The ninth heading belongs to the hidden S/N column: hiding changes the width only, the text
    // is still there.
    const QStringList row1 = {"[Hz]", "L avg", "SD", "N", "L", "S", "N", "Corr.", "S/N"};
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(text(col, 1), row1[col]) << "column " << col;
    EXPECT_EQ(text(0, 0), "Frequency");
    EXPECT_EQ(text(1, 0), "Average");
    EXPECT_EQ(text(4, 0), "M 60");
    EXPECT_EQ(text(9, 0), "M 70");
    EXPECT_EQ(text(0, 19), "1000");
    EXPECT_EQ(text(0, 33), "Sum A");
    EXPECT_EQ(text(0, 35), CLevelTabGrid::GetLegendText());
    EXPECT_TRUE(CLevelTabGrid::GetLegendText().endsWith(
        "according to the 1/3 octave\nband spectrum and the frequency limitations. It is a post-processed value\n"
        "and not a measured value.\n"));
    EXPECT_FALSE(CLevelTabGrid::GetLegendText().contains("S/N"));

    // Joins: each title over its group, the last one into the closing column.
    EXPECT_EQ(joinOf(grid, 5, 0), (JoinRange{4, 8, 0, 0}));
    // Asked from the closing column 14, the answer is the range of the last title, which therefore
    // covers six columns instead of five.
    EXPECT_EQ(joinOf(grid, 14, 0), (JoinRange{9, 14, 0, 0}));
    EXPECT_EQ(joinOf(grid, 6, -1), (JoinRange{4, 8, -1, -1}));
    // Any cell inside the legend reports the whole block, here asked from its middle: all 15
    // columns over rows 35 to 53.
    EXPECT_EQ(joinOf(grid, 3, 40), (JoinRange{0, 14, 35, 53}));

    // Editable cells: the titles, the L and Corr. band cells.
    CUGCell cell;
    // The param tells the kind of column and not its position: column 9 is the L column of group 2
    // and carries 4 like column 4, and column 12 carries 7 like column 7. Rows 2 and 32 are hidden
    // in this band range and must be editable all the same.
    for (auto [col, row, param] : {std::tuple{4, 9L, 4L}, {7, 29L, 7L}, {9, 2L, 4L}, {12, 32L, 7L}}) {
        grid.GetCellIndirect(col, row, &cell);
        EXPECT_FALSE(cell.GetReadOnly()) << col << "," << row;
        EXPECT_EQ(cell.GetParam(), param) << col << "," << row;
    }
    // One cell of each read-only sort: status, N and S/N in a band row, then the Sum A row, the
    // heading row and the average column.
    for (auto [col, row] : {std::pair{5, 9L}, {6, 9L}, {8, 9L}, {4, 33L}, {4, 1L}, {1, 9L}}) {
        grid.GetCellIndirect(col, row, &cell);
        EXPECT_TRUE(cell.GetReadOnly()) << col << "," << row;
    }
    // A title keeps its text as the label of the cell, so it is read with GetLabelText here.
    grid.GetCellIndirect(4, 0, &cell);
    EXPECT_FALSE(cell.GetReadOnly());
    EXPECT_EQ(cell.GetLabelText(), "M 60");

    // The line over the first shown band row (band 20, row 9) runs through the groups.
    grid.GetCellIndirect(7, 9, &cell);
    EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN | UG_BDR_TTHIN);
    // One row further down only the left line is left, so the top line marks the first shown band
    // and not every band row.
    grid.GetCellIndirect(7, 10, &cell);
    EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN);
}

// Checks which spectrum each column reads, how many decimals it shows, and that Sum A is taken
// over the band range of the project.
TEST_F(LevelTabGridTest, ValuesAveragesAndSumsOverTheProjectsBands)
{
    // Band 30 gets 64.0 in place of the general level of 60.0; it is found in row 30 - 11 = 19.
    QPowerData a = surface(60.0, {{30, 64.0}});
    // Correction and S/N come from spectra of their own. Only band 30 has an entry in them, so row
    // 20 can show that a band without one stays empty.
    a.m_CorrSpectrum.InsertSpecLine(30, -1.5, 1, QSpectrum::MS_MEASURED);
    a.m_SNSpectrum.InsertSpecLine(30, 12.0, 1, QSpectrum::MS_MEASURED);
    CLevelTabGrid& grid = levelTable({a, surface(70.0)}, 13, 43);
    // The head of the list is the average and the measurements follow it, so element(1) is the
    // first measurement and fills group 1. Both are references, so the sums computed further down
    // read the list as it stands at that moment.
    const QSpectrum& head = list().GetHead().m_Spectrum;
    const QSpectrum& first = element(1).m_Spectrum;

    EXPECT_EQ(heights(grid, 2, 32), std::vector<int>(31, 20)) << "bands 13 to 43";
    EXPECT_EQ(text(0, 4), "31.5");
    EXPECT_EQ(text(4, 19), "64.0");
    EXPECT_EQ(text(5, 19), "") << "a measured band has no status character";
    EXPECT_EQ(text(6, 19), "1");
    EXPECT_EQ(text(7, 19), "-1.5");
    EXPECT_EQ(text(8, 19), "12.0") << "the hidden S/N column holds its values";
    EXPECT_EQ(text(7, 20), "") << "no correction in that band";
    // The expected texts are formatted from the head element itself: this checks that the table
    // shows the stored average, with one decimal for the level and two for SD, and not how the
    // average is computed.
    EXPECT_EQ(text(1, 19), head.GetSpecLineStr(30, 1));
    EXPECT_EQ(text(2, 19), head.GetSDStr(30, 2));
    EXPECT_EQ(text(3, 19), "2");
    // GetASum takes the first band and a count, not a last band: 13 to 43 is 43 - 13 + 1 = 31
    // bands.
    EXPECT_EQ(text(4, 33), QSpectrum::FloatToString(first.GetASum(13, 31), 1));
    EXPECT_EQ(text(1, 33), QSpectrum::FloatToString(head.GetASum(13, 31), 1));

    // The A-sums follow the project's band range.
    m_doc->m_ReportInfo.m_nLowerFreq = 20;
    m_doc->m_ReportInfo.m_nUpperFreq = 40;
    // The new limits reach the cells only when the table is filled again. Bands 20 to 40 then make
    // 21 bands for the sum.
    grid.FillTable(&list());
    EXPECT_EQ(text(4, 33), QSpectrum::FloatToString(first.GetASum(20, 21), 1));
    // Without this check the line before would also pass if both ranges happened to give the same
    // text, and an ignored band range would go unnoticed.
    EXPECT_NE(text(4, 33), QSpectrum::FloatToString(first.GetASum(13, 31), 1));
}

// With no measurement after the average there are no groups: four fixed columns and the closing
// one remain, and the average cells show an empty text instead of a zero or a placeholder.
TEST_F(LevelTabGridTest, ListWithItsAverageOnlyShowsEmptyAverages)
{
    CLevelTabGrid& grid = levelTable({});
    EXPECT_EQ(grid.GetNumberCols(), 5);
    EXPECT_EQ(grid.m_nGroups, 0);
    // The first band row of the default range, the 1 kHz row and the Sum A row.
    for (long row : {9L, 19L, 33L})
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(text(col, row), "") << col << "," << row;
}

// Status bits are turned into characters by priority. Overload gives *, suspicious gives ?, and
// both together give *?. A manual value shows H alone, whatever other bits are set.
TEST_F(LevelTabGridTest, StatusCharactersOfTheBands)
{
    QPowerData d = surface(60.0);
    struct Case {
        int band;
        double level;
        BYTE status;
        const char* shown;
        const char* level_text;
    };
    // The last three cases have no level. H still appears for a manual band that is marked, but a
    // manual band flagged as having no value shows nothing, and neither does an overload without a
    // level.
    const Case cases[] = {
        {20, 60.0, QSpectrum::MS_MEASURED, "", "60.0"},
        {21, 60.0, QSpectrum::MS_OVERLOAD, "*", "60.0"},
        {22, 60.0, QSpectrum::MS_SUSPICIOUS, "?", "60.0"},
        {23, 60.0, QSpectrum::MS_OVERLOAD | QSpectrum::MS_SUSPICIOUS, "*?", "60.0"},
        {24, 60.0, QSpectrum::MS_MANUAL | QSpectrum::MS_OVERLOAD | QSpectrum::MS_SUSPICIOUS, "H", "60.0"},
        {25, NO_VALUE, QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED, "H", ""},
        {26, NO_VALUE, QSpectrum::MS_MANUAL | QSpectrum::MS_NOVALUE, "", ""},
        {27, NO_VALUE, QSpectrum::MS_OVERLOAD, "", ""},
    };
    for (const Case& c : cases)
        d.m_Spectrum.InsertSpecLine(c.band, c.level, c.level > 0 ? 3 : 0, c.status);
    levelTable({d});
    for (const Case& c : cases) {
        // The 1/3-octave rows start with band 13 in row 2, so band 21 is read from row 10.
        const long row = c.band - 11;
        EXPECT_EQ(text(5, row), c.shown) << "band " << c.band;
        EXPECT_EQ(text(4, row), c.level_text) << "band " << c.band;
        // The bands with a level were stored with a count of 3, the others with 0, and a count of
        // 0 has to appear as an empty cell. The comparison relies on NO_VALUE not being positive.
        EXPECT_EQ(text(6, row), c.level > 0 ? "3" : "") << "band " << c.band;
    }
}

// An excluded measurement keeps its group in the table, but the group turns grey from the title to
// the Sum A row and its values no longer count in the fixed average columns.
TEST_F(LevelTabGridTest, ExcludedMeasurementIsGreyAndOutOfTheAverage)
{
    QPowerData excluded = surface(80.0);
    excluded.m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    CLevelTabGrid& grid = levelTable({surface(60.0), excluded});
    CUGCell cell;
    // Columns 9 to 13 are all of group 2, the hidden S/N column included. The rows sample the
    // title, the headings, one band and Sum A.
    for (int col = 9; col <= 13; ++col)
        for (long row : {0L, 1L, 19L, 33L}) {
            grid.GetCellIndirect(col, row, &cell);
            EXPECT_EQ(cell.GetBackColor(), QColor(220, 220, 220)) << col << "," << row;
        }
    grid.GetCellIndirect(9, 34, &cell);
    EXPECT_NE(cell.GetBackColor(), QColor(220, 220, 220)) << "not below the Sum A row";
    grid.GetCellIndirect(4, 19, &cell);
    EXPECT_EQ(cell.GetBackColor(), QColor(Qt::white));
    // Had the 80.0 been counted, the average would lie above 60.0 and N would be 2.
    EXPECT_EQ(text(1, 19), "60.0") << "the average of the included measurement alone";
    EXPECT_EQ(text(3, 19), "1");

    // Included again, the group turns white at its update.
    element(2).m_Spectrum.SetStatus(QSpectrum::STATUS_INCLUDED);
    m_doc->Average(&list());
    grid.UpdateMeasurement(2);
    grid.GetCellIndirect(11, 19, &cell);
    EXPECT_EQ(cell.GetBackColor(), QColor(Qt::white));
    EXPECT_NE(text(1, 19), "60.0");
}

// Each switch works on one kind of column in all groups at once, and the last column reached by
// navigation has to follow the rightmost kind still shown in the last group.
TEST_F(LevelTabGridTest, ColumnSwitchesHideKindsAndBoundTheNavigation)
{
    // The switches are set before the table is built, because the widths checked first are those
    // the build itself gives.
    settings(m_app).m_bShowColSatus = false;
    settings(m_app).m_bShowColNumOfAvg = false;
    settings(m_app).m_bShowColCorrection = false;
    CLevelTabGrid& grid = levelTable({surface(60.0), surface(70.0), surface(75.0)});
    ASSERT_EQ(grid.GetNumberCols(), 20);
    // Group 3 starts at 4 + 2 * 5 = 14, although most columns before it are hidden: hidden columns
    // keep their numbers.
    EXPECT_EQ(text(14, 0), "M 75") << "the third group starts at column 14";
    EXPECT_EQ(joinOf(grid, 19, 0), (JoinRange{14, 19, 0, 0}));
    // (col - 4) % 5 is the position within a group, and 0 is the L column. Only columns 4, 9 and
    // 14 keep a width.
    for (int col = 4; col < 19; ++col)
        EXPECT_EQ(grid.GetColWidth(col), (col - 4) % 5 == 0 ? 45 : 0) << "column " << col;
    // With 20 columns the last group covers 14 to 18 and the closing column is 19, so 20 - 6 = 14
    // is its L column.
    EXPECT_EQ(grid.m_nLastNavCol, 20 - 6) << "the last L column";

    // The second argument hides the columns when true and shows them when false. Here the Corr.
    // columns come back, and navigation reaches 20 - 3 = 17.
    grid.ShowColumns(CTabGrid::COL_CORRECTION, false);
    EXPECT_EQ(grid.GetColWidth(7), 40);
    EXPECT_EQ(grid.GetColWidth(17), 40);
    EXPECT_EQ(grid.m_nLastNavCol, 20 - 3);
    grid.ShowColumns(CTabGrid::COL_CORRECTION, true);
    // Corr. is hidden again first, so that N in column 16 is the rightmost shown kind. With Corr.
    // still shown, the limit would stay at 17.
    grid.ShowColumns(CTabGrid::COL_AVERAGES, false);
    EXPECT_EQ(grid.GetColWidth(16), 30);
    EXPECT_EQ(grid.m_nLastNavCol, 20 - 4);
    grid.ShowColumns(CTabGrid::COL_AVERAGES, true);
    // With N hidden as well, the status column 15 is the last one that navigation can reach.
    grid.ShowColumns(CTabGrid::COL_STATUS, false);
    EXPECT_EQ(grid.GetColWidth(5), 30);
    EXPECT_EQ(grid.m_nLastNavCol, 20 - 5);
    grid.ShowColumns(2, false);
    EXPECT_EQ(grid.GetColWidth(2), 50) << "only the kinds 5, 6 and 7";
    // Columns 8, 13 and 18: none of the switches used above brings the S/N columns back.
    for (int col = 8; col < 19; col += 5)
        EXPECT_EQ(grid.GetColWidth(col), 0) << "S/N stays hidden";
}

// A click in row -1, the top heading, selects by the kind of column hit: a whole group, the
// average block or the frequency column. m_arrSelGroups lists group numbers from 1, while
// m_bGroupSel is also set for the average, which is no numbered group.
TEST_F(LevelTabGridTest, TopHeadingSelectsGroupsAverageOrFrequencies)
{
    CLevelTabGrid& grid = levelTable({surface(60.0), surface(70.0), surface(75.0)});
    // Column 9 is the first one of group 2: (9 - 4) / 5 + 1 = 2.
    click(9, -1);
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2}));
    EXPECT_TRUE(grid.m_bGroupSel);
    // The loop goes one column past the group on each side, so a selection that is too wide fails
    // too.
    for (int col = 8; col <= 14; ++col)
        EXPECT_EQ(bool(grid.IsSelected(col, 40)), col >= 9 && col <= 13) << "column " << col;
    // Control adds group 3 to the selection, where a plain click would replace it.
    click(14, -1, Qt::ControlModifier);
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2, 3}));

    // This click without Control drops groups 2 and 3. The list is empty now, yet the flag stays
    // set, so code that needs real groups has to look at the list and not at the flag.
    click(1, -1);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_TRUE(grid.m_bGroupSel);
    EXPECT_TRUE(grid.IsSelected(3, 54));
    EXPECT_FALSE(grid.IsSelected(4, 0));

    click(0, -1);
    EXPECT_FALSE(grid.m_bGroupSel);
    EXPECT_TRUE(grid.IsSelected(0, 33));
    EXPECT_FALSE(grid.IsSelected(0, 34)) << "the frequency column down to the Sum A row";

    // A cell click ends the group selection.
    click(4, -1);
    // Makes sure that there is a selection to lose: otherwise the empty list after the cell click
    // would prove nothing.
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({1}));
    click(5, 19);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
}

// The command reports each change to the host and does not work on the current cell as a fallback.
// Once it has run, the selection is gone.
TEST_F(LevelTabGridTest, IncludeAndExcludeGoThroughTheViewForSelectedGroupsOnly)
{
    CLevelTabGrid& grid = levelTable({surface(60.0), surface(70.0), surface(75.0)});
    grid.IncludeMeasurement(QSpectrum::STATUS_EXCLUDED);
    EXPECT_TRUE(m_host->m_statuses.isEmpty()) << "no group selected: no status changes";

    click(4, -1);
    click(14, -1, Qt::ControlModifier);
    grid.IncludeMeasurement(QSpectrum::STATUS_EXCLUDED);
    // Each pair starts with the first column of a group: 14 for group 3 and 4 for group 1. Group
    // 2, which lies between them, must not appear.
    EXPECT_EQ(m_host->m_statuses, (QList<QPair<int, int>>{{14, 1}, {4, 1}})) << "from the last to the first";
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_FALSE(grid.m_bGroupSel);
}

// Delete works on a whole block but touches only cells that can be edited; the read-only ones in
// it are passed over without ending the command.
TEST_F(LevelTabGridTest, DeleteClearsTheEditableCellsOfTheBlock)
{
    CLevelTabGrid& grid = levelTable({surface(60.0), surface(70.0)});
    grid.GotoCell(6, 19);
    // Columns 6 to 9 by rows 19 and 20 are eight cells. N and S/N are read-only, which leaves
    // Corr. of group 1 and L of group 2, so four values are cleared.
    grid.SelectRange(6, 19, 9, 20); // N, Corr., S/N of group 1 and L of group 2
    key(Qt::Key_Delete);
    QList<QPair<int, int>> cleared;
    for (const RecordingHost::Value& v : values()) {
        EXPECT_EQ(v.value, NO_VALUE);
        EXPECT_FALSE(v.manual);
        EXPECT_FALSE(v.recalc) << "the base recalculates once after the block";
        cleared.append({v.col, v.band});
    }
    // The block is worked through row by row, and from left to right within a row. Rows 19 and 20
    // are bands 30 and 31.
    EXPECT_EQ(cleared, (QList<QPair<int, int>>{{7, 30}, {9, 30}, {7, 31}, {9, 31}}));

    // The recorded values are emptied so that the check after the title shows only what the second
    // Delete did.
    values().clear();
    click(9, 0);
    key(Qt::Key_Delete);
    EXPECT_TRUE(values().isEmpty());
    // A title is cleared by sending an empty string through the rename path, with the first column
    // of the group as its key, and not as a band value.
    EXPECT_EQ(m_host->m_titles, (QList<QPair<int, QString>>{{9, QString()}}));
}

// The borders after a built table grew by added measurements are those of every group:
// a left line in all band rows, a top line too in the title rows, the first shown band
// row, the first row and the Sum A row; the last title also closes on the right; the
// closing column has its left line only.
TEST_F(LevelTabGridTest, BordersOfEveryGroupStayAfterAddedMeasurements)
{
    // Three groups come from the build, and the loop adds the fourth and fifth one by one, so
    // borders are checked after each growth step and not only at the end.
    CLevelTabGrid& grid = levelTable({surface(60.0), surface(62.0), surface(64.0)}, 20, 40);
    for (const QString& title : {QStringLiteral("M 66"), QStringLiteral("M 68")}) {
        grid.AddMeasurement(title, true, false);
        ASSERT_EQ(grid.GetNumberCols(), CTabGrid::FIXED_COLS + 5 * grid.m_nGroups + 1);
        // The closing column and the last title move five columns to the right with each added
        // group, so both are computed anew in every round.
        const int closing = grid.GetNumberCols() - 1;
        const int lastTitle = CTabGrid::FIXED_COLS + 5 * (grid.m_nGroups - 1);
        const long lowerRow = grid.BandRow(20);
        const long sumRow = grid.m_nLastRow - 1; // the Sum A row
        CUGCell cell;
        for (int col = CTabGrid::FIXED_COLS; col <= closing; ++col)
            for (long row = 0; row <= sumRow; ++row) {
                // The expected border is put together bit by bit from the rules above. Since the
                // whole value is compared, a leftover line fails as well: the title that was last
                // before the growth must have lost its right line.
                short expected = UG_BDR_LTHIN;
                if (col < closing && (row <= 2 || row == lowerRow || row == sumRow))
                    expected |= UG_BDR_TTHIN;
                if (col == lastTitle && row == 0)
                    expected |= UG_BDR_RTHIN;
                grid.GetCellIndirect(col, row, &cell);
                EXPECT_EQ(cell.GetBorder(), expected) << title.toStdString() << ": " << col << "," << row;
            }
    }
}

namespace {
// Everything a table shows of its cells, joins and sizes, one line a cell.
QStringList tableState(const CTabGrid& grid)
{
    QStringList state;
    // Starting at -1 takes in the heading column, and the row loop does the same for the heading
    // row.
    for (int col = -1; col < grid.GetNumberCols(); ++col)
        state << QString("width %1: %2").arg(col).arg(grid.GetColWidth(col));
    for (long row = -1; row < grid.GetNumberRows(); ++row)
        state << QString("height %1: %2").arg(row).arg(grid.GetRowHeight(row));
    state << QString("last nav %1").arg(grid.m_nLastNavCol);
    CUGCell c;
    for (int col = -1; col < grid.GetNumberCols(); ++col)
        for (long row = -1; row < grid.GetNumberRows(); ++row) {
            grid.GetCellIndirect(col, row, &c);
            const JoinRange j = joinOf(grid, col, row);
            // Each arg call fills the lowest numbered marker still open, so the order of the calls
            // has to follow the numbers: the four texts go to %3 to %6 and the join ends in %15 to
            // %18.
            state << QString("%1,%2: %3|%4|%5|%6 %7 %8 %9 %10 %11 %12 %13 %14|join %15-%16,%17-%18")
                         .arg(col).arg(row).arg(c.GetText(), c.GetLabelText(), c.GetMask(), c.GetBackColor().name())
                         .arg(c.GetPropertyFlags()).arg(c.GetFont()).arg(c.GetAlignment()).arg(c.GetBorder())
                         .arg(c.GetReadOnly()).arg(c.GetParam()).arg(c.GetCellType()).arg(c.GetCellTypeEx())
                         .arg(j.c0).arg(j.c1).arg(j.r0).arg(j.r1);
        }
    return state;
}

// The lines where two states differ, for a readable failure.
std::string differences(const QStringList& a, const QStringList& b)
{
    // An empty result means that the states are equal. Lines are paired by index, so a differing
    // count is reported even when all the common lines match.
    std::string out = a.size() == b.size() ? "" : "line counts differ\n";
    // The output stops growing soon after 2000 characters, since one wrong column could otherwise
    // print a line for each of its cells.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()) && out.size() < 2000; ++i)
        if (a[i] != b[i])
            out += a[i].toStdString() + "  <>  " + b[i].toStdString() + "\n";
    return out;
}
} // namespace

// A table rebuilt at once makes a group's cells only when they are asked for, and then
// answers every cell, join and size as a table built and filled group by group: on
// both band scales, with an excluded measurement, status characters and a manual band,
// and after a measurement added to it.
TEST_F(LevelTabGridTest, RebuiltAtOnceAnswersAsBuiltGroupByGroup)
{
    // Forty groups are enough to tell a table that makes its cells on demand from one that makes
    // them all. Index 3 becomes group 4, the excluded one.
    QList<QPowerData> sets;
    for (int k = 0; k < 40; ++k)
        sets << surface(60.0 + k);
    sets[3].m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    // The table is made by a function called inside the loop, so that the fixture's list and grid
    // belong to the case being checked and not to the one made last.
    struct Case {
        const char* name;
        std::function<CTabGrid&()> table;
    };
    const Case cases[] = {
        {"1/3 octave", [&]() -> CTabGrid& {
             sets[5].m_Spectrum.InsertSpecLine(24, 61.0, 1, QSpectrum::MS_MANUAL | QSpectrum::MS_OVERLOAD);
             sets[5].m_Spectrum.InsertSpecLine(25, NO_VALUE, 0, QSpectrum::MS_MANUAL | QSpectrum::MS_MARKED);
             return levelTable(sets, 20, 40);
         }},
        {"octave", [&]() -> CTabGrid& {
             QList<QPowerData> octave;
             for (int k = 0; k < 40; ++k)
                 octave << surface(60.0 + k, {}, 1);
             octave[3].m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
             octave[5].m_Spectrum.InsertSpecLine(9, 61.0, 1, QSpectrum::MS_MANUAL | QSpectrum::MS_SUSPICIOUS);
             return octLevelTable(octave, 6, 13);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTabGrid& grid = c.table();
        // The state after the ordinary build is the reference for the rebuild that follows.
        const QStringList built = tableState(grid);

        grid.ClearGroups();
        ASSERT_TRUE(grid.RebuildGroups(&list()));
        EXPECT_EQ(grid.m_nGroups, 40);
        // This has to be checked before tableState runs, because reading the cells is what makes
        // them. The bound is 1 + 4 + 5 + 1 = 11 columns, against the 205 that forty groups take
        // up.
        EXPECT_LE(grid.GetModel().GetHeldColumnCount(), 1 + CTabGrid::FIXED_COLS + 5 + 1)
            << "headings, fixed columns, the last group and the closing column";
        EXPECT_EQ(differences(tableState(grid), built), "");

        // A second reference is needed for the added measurement: the table is built group by
        // group again, extended and recorded, and then the same addition is made to a table
        // rebuilt at once.
        build(grid);
        grid.AddMeasurement(QStringLiteral("M 99"), false, false);
        const QStringList added = tableState(grid);
        grid.ClearGroups();
        grid.RebuildGroups(&list());
        grid.AddMeasurement(QStringLiteral("M 99"), false, false);
        EXPECT_EQ(differences(tableState(grid), added), "");
    }
}

}  // namespace clevel_tab_grid_test
