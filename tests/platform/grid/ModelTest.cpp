/*
 * Checks the grid's data model on its own, without a grid window: joins, cell properties,
 * selection, sizes and positions, print options and columns made on demand. The fixture hands each
 * of its tests a fresh model of 10 columns by 20 rows, and the few plain tests exercise cells and
 * fonts without a grid. Coordinates go column first, then row, counted from 0, with -1 for the
 * side heading column and the top heading row; ranges include both corners. Most tests change the
 * model through its setters and read it back through lookups that report UG_SUCCESS or UG_ERROR.
 * Joins recur throughout, because resizing, deleting and moving the current cell must all keep
 * them consistent.
 */
#include "platform/grid/CUGGridModel.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class GridModelTest : public ::testing::Test {
protected:
    // Valid cells are therefore columns 0 to 9 and rows 0 to 19. The limits used in the tests,
    // such as column 10 being refused or row 19 being the last, rest on these two numbers.
    void SetUp() override
    {
        m.SetNumberCols(10);
        m.SetNumberRows(20);
    }
    CUGGridModel m;
};

// Both corners belong to the join, so {1, 1, 3, 3} covers nine cells. The rows are long, as in the
// model's own calls.
struct JoinRect {
    int c1;
    long r1;
    int c2;
    long r2;
};

// Where a join starts, or (-9, -9) when the cell is not joined.
std::pair<int, long> JoinStart(const CUGGridModel& m, int col, long row)
{
    // The lookup writes the join's origin back over the col and row it was given. They are this
    // function's own copies, so a caller's loop counters stay as they were.
    if (m.GetJoinStartCell(&col, &row) != UG_SUCCESS)
        return {-9, -9};
    return {col, row};
}

} // namespace

// The rule under test is that joins never overlap: a new one removes any join it shares a cell
// with, even when both start at the same corner, while joins that merely lie side by side are both
// kept.
TEST_F(GridModelTest, NewJoinReplacesEveryJoinItTouches)
{
    struct Case {
        const char* name;
        JoinRect existing;
        JoinRect added;
        bool existingSurvives;
    };
    const Case cases[] = {
        {"partial overlap", {1, 1, 3, 3}, {3, 3, 5, 5}, false},
        {"contained", {2, 2, 6, 6}, {3, 3, 4, 4}, false},
        {"containing", {3, 3, 4, 4}, {2, 2, 6, 6}, false},
        {"touching edge only", {1, 1, 2, 2}, {3, 1, 4, 2}, true},
        {"disjoint", {0, 0, 1, 0}, {5, 5, 6, 6}, true},
        {"widened from its own corner", {1, 1, 3, 3}, {1, 1, 5, 3}, false},
        {"narrowed from its own corner", {1, 1, 5, 3}, {1, 1, 3, 3}, false},
        {"same corner, other rows", {1, 1, 3, 3}, {1, 1, 5, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case, so the count below comes from these two joins and not from
        // earlier cases.
        CUGGridModel grid;
        grid.SetNumberCols(10);
        grid.SetNumberRows(20);
        ASSERT_EQ(grid.JoinCells(c.existing.c1, c.existing.r1, c.existing.c2, c.existing.r2), UG_SUCCESS);
        ASSERT_EQ(grid.JoinCells(c.added.c1, c.added.r1, c.added.c2, c.added.r2), UG_SUCCESS);
        EXPECT_EQ(grid.GetJoins().GetCount(), c.existingSurvives ? 2 : 1);
        // Looked up from the far corner, which shows that the whole range leads back to the origin
        // and not just the origin cell itself.
        EXPECT_EQ(JoinStart(grid, c.added.c2, c.added.r2), std::make_pair(c.added.c1, c.added.r1));
        // A cell of the old join outside the new one is no longer joined.
        const auto old = JoinStart(grid, c.existing.c1, c.existing.r1);
        // The old origin may now be covered by the new join, and then it rightly finds that join's
        // start. With {1, 1, 3, 3} replaced by {3, 3, 5, 5}, the cell (1, 1) is outside and must
        // be free; with {3, 3, 4, 4} replaced by {2, 2, 6, 6}, the cell (3, 3) is inside and the
        // check is skipped.
        const bool insideNew = c.existing.c1 >= c.added.c1 && c.existing.c1 <= c.added.c2 &&
                               c.existing.r1 >= c.added.r1 && c.existing.r1 <= c.added.r2;
        if (c.existingSurvives) {
            EXPECT_EQ(old, std::make_pair(c.existing.c1, c.existing.r1));
        } else if (!insideNew) {
            EXPECT_EQ(old, std::make_pair(-9, -9L));
        }
    }
}

// A table rejoins its legend rows over its whole width each time it grows: the join
// widens over its new cells, takes them from the joins they belonged to, and narrowing
// it again frees the cells it gives up.
TEST_F(GridModelTest, AJoinGivenAgainWiderOrNarrowerCoversExactlyItsNewRange)
{
    // This join lies in the path of the one widened below: it is first touched when the end column
    // reaches 6, and must then vanish whole.
    ASSERT_EQ(m.JoinCells(6, 5, 7, 5), UG_SUCCESS);
    ASSERT_EQ(m.JoinCells(4, 9, 5, 9), UG_SUCCESS); // outside the rows, stays
    // Each pass replaces the join of the pass before, as both start at (0, 5). After eight passes
    // one wide join is left, and with the untouched one in row 9 the count is 2.
    for (int end = 1; end <= 8; ++end)
        ASSERT_EQ(m.JoinCells(0, 5, end, 7), UG_SUCCESS);
    EXPECT_EQ(m.GetJoins().GetCount(), 2);
    // The scan goes one column and one row beyond the join on its open sides, so a range that is
    // one cell too large shows up as well.
    for (int col = 0; col <= 9; ++col)
        for (long row = 4; row <= 8; ++row) {
            const bool joined = col <= 8 && row >= 5 && row <= 7;
            EXPECT_EQ(JoinStart(m, col, row), joined ? std::make_pair(0, 5L) : std::make_pair(-9, -9L))
                << col << "," << row;
        }
    // Narrowing frees columns 4 to 8. They must read as not joined rather than still point at the
    // origin (0, 5).
    ASSERT_EQ(m.JoinCells(0, 5, 3, 7), UG_SUCCESS);
    for (int col = 0; col <= 9; ++col)
        EXPECT_EQ(JoinStart(m, col, 6), col <= 3 ? std::make_pair(0, 5L) : std::make_pair(-9, -9L)) << col;
    EXPECT_EQ(JoinStart(m, 5, 9), std::make_pair(4, 9L));
    EXPECT_EQ(m.GetJoins().GetCount(), 2);
}

TEST_F(GridModelTest, JoinsOutsideTheGridOrAcrossAHeadingAreRefused)
{
    // Column 10 is one past the last, and a join reaching out of the grid is refused, not cut to
    // fit.
    EXPECT_EQ(m.JoinCells(8, 0, 10, 0), UG_ERROR);
    EXPECT_EQ(m.JoinCells(0, -1, 2, 0), UG_ERROR);  // top heading and cells
    EXPECT_EQ(m.JoinCells(-1, 0, 0, 0), UG_ERROR);  // side heading and cells
    EXPECT_EQ(m.JoinCells(1, -1, 4, -1), UG_SUCCESS); // heading join over a group
    EXPECT_EQ(JoinStart(m, 3, -1), std::make_pair(1, -1L));
    // The refused calls left nothing behind; only the heading join counts.
    EXPECT_EQ(m.GetJoins().GetCount(), 1);
}

// The deleted cell is neither the origin nor a corner of its join, yet the whole join goes: both
// of its corners are free afterwards.
TEST_F(GridModelTest, DeletingACellRemovesItsJoinAndProperties)
{
    m.JoinCells(2, 2, 8, 5);
    CUGCell* cell = m.EditCell(4, 3);
    cell->SetText("inside");
    cell->SetBorder(UG_BDR_LTHIN);
    ASSERT_EQ(m.DeleteCell(4, 3), UG_SUCCESS);
    EXPECT_EQ(JoinStart(m, 2, 2), std::make_pair(-9, -9L));
    EXPECT_EQ(JoinStart(m, 8, 5), std::make_pair(-9, -9L));
    EXPECT_EQ(m.PeekCell(4, 3)->GetPropertyFlags(), 0u);
}

// Giving the same joins again must replace them. The 500 passes make 10000 calls, and the count
// still has to be one join for each of the 20 rows.
TEST_F(GridModelTest, RepeatedSetupDoesNotPileUpJoins)
{
    for (int pass = 0; pass < 500; ++pass)
        for (long r = 0; r < 20; ++r)
            m.JoinCells(0, r, 9, r);
    EXPECT_EQ(m.GetJoins().GetCount(), 20);
    EXPECT_EQ(JoinStart(m, 9, 19), std::make_pair(0, 19L));
}

TEST_F(GridModelTest, CurrentCellInsideAJoinLandsOnItsOrigin)
{
    m.JoinCells(2, 3, 5, 6);
    // The call succeeds, but the position read back is (2, 3), not the one asked for. Callers that
    // need the actual cell have to read it from the model.
    ASSERT_EQ(m.SetCurrentCell(4, 5), UG_SUCCESS);
    EXPECT_EQ(m.GetCurrentCol(), 2);
    EXPECT_EQ(m.GetCurrentRow(), 3);
    // A join made over the current cell moves it too.
    m.SetCurrentCell(8, 8);
    m.JoinCells(7, 7, 9, 9);
    EXPECT_EQ(m.GetCurrentCol(), 7);
    EXPECT_EQ(m.GetCurrentRow(), 7L);
    // Heading cells can be edited and joined, but column -1 cannot become the current cell; it is
    // refused like column 10, which is past the end.
    EXPECT_EQ(m.SetCurrentCell(10, 0), UG_ERROR);
    EXPECT_EQ(m.SetCurrentCell(-1, 0), UG_ERROR);
}

TEST_F(GridModelTest, SelectionBlocksStartExtendAddAndClear)
{
    CUGMultiSelect& s = m.GetMultiSelect();
    s.StartBlock(5, 5);
    // The block is dragged to the left and down, so its end column is smaller than its start
    // column. The block is returned just as it was given, while the test for a selected cell
    // orders the corners first: (3, 6) lies within columns 2 to 5 and rows 5 to 8.
    s.EndBlock(2, 8); // anchor stays where the block was started
    int sc = 0, ec = 0;
    long sr = 0, er = 0;
    ASSERT_EQ(s.GetCurrentBlock(&sc, &sr, &ec, &er), UG_SUCCESS);
    EXPECT_EQ(std::make_tuple(sc, sr, ec, er), std::make_tuple(5, 5L, 2, 8L));
    EXPECT_TRUE(s.IsSelected(3, 6));
    EXPECT_FALSE(s.IsSelected(6, 6));
    s.StartBlock(9, 0); // Ctrl: a further block, the first stays
    EXPECT_TRUE(s.IsSelected(9, 0));
    EXPECT_TRUE(s.IsSelected(2, 8));
    EXPECT_EQ(s.GetNumberBlocks(), 2);
    // With no block left there is no current block either, and asking for it is an error rather
    // than an empty range.
    s.ClearAll();
    EXPECT_FALSE(s.IsSelected(3, 6));
    EXPECT_EQ(s.GetCurrentBlock(&sc, &sr, &ec, &er), UG_ERROR);
}

// The three ranges hold 4 + 2 + 1 = 7 cells, but (2, 2) is in two of them, so 6 are visited. The
// order follows the rows across all blocks, not the order in which the blocks were made.
TEST_F(GridModelTest, EnumerationVisitsEachSelectedCellOnceRowByRow)
{
    m.SelectRange(1, 1, 2, 2);
    m.SelectRange(2, 2, 3, 2); // overlaps (2, 2)
    m.SelectRange(0, 4, 0, 4);
    std::vector<std::pair<int, long>> cells;
    CUGMultiSelect& s = m.GetMultiSelect();
    int col = 0;
    long row = 0;
    for (int rt = s.EnumFirstSelected(&col, &row); rt == UG_SUCCESS; rt = s.EnumNextSelected(&col, &row))
        cells.emplace_back(col, row);
    const std::vector<std::pair<int, long>> expected = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {0, 4}};
    EXPECT_EQ(cells, expected);
}

TEST_F(GridModelTest, SelectedTextHasTabsAndLineFeedsAndKeepsHiddenCells)
{
    // Each text names its place, column letter then row number, so a swapped or missing cell is
    // visible in the copied string.
    for (long r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.EditCell(c, r)->SetText(QString("%1%2").arg(QChar('a' + c)).arg(r));
    // A size of 0 hides the row and the column. Their cells are still part of the selection and
    // must appear in the copied text.
    m.SetRowHeight(1, 0);
    m.SetColWidth(1, 0);
    m.SelectRange(0, 0, 2, 2);
    EXPECT_EQ(m.GetSelectedText(), "a0\tb0\tc0\na1\tb1\tc1\na2\tb2\tc2");
    m.ClearSelections();
    m.SetCurrentCell(2, 1);
    EXPECT_EQ(m.GetSelectedText(), "c1") << "without a block the current cell is copied";
}

TEST_F(GridModelTest, NumbersAreShownWithTheirDecimalsInTheUserFormat)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    CUGCell* cell = m.EditCell(0, 0);
    cell->SetNumber(1000);
    cell->SetNumberDecimals(0);
    m.EditCell(1, 0)->SetNumber(31.5);
    m.EditCell(1, 0)->SetNumberDecimals(1);
    // No decimals are set on this cell, so the number is written with as many as it needs: -0,25.
    m.EditCell(2, 0)->SetNumber(-0.25);
    m.SelectRange(0, 0, 2, 0);
    // The decimal sign comes from the locale, and 1000 is written without a group separator.
    EXPECT_EQ(m.GetSelectedText(), "1000\t31,5\t-0,25");
    // The comma is only in the text; the value held is the number itself.
    EXPECT_DOUBLE_EQ(m.PeekCell(1, 0)->GetNumber(), 31.5);
}

TEST(GridCell, TextReadsAsTheNumberItStartsWith)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // Blanks in front are skipped, either a comma or a point is taken as the decimal sign, and
    // whatever follows the number is ignored. Text without a leading number gives 0, and "1e400"
    // gives the 1 before the e instead of an infinity.
    const std::pair<const char*, double> cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {"  -3,25 dB", -3.25}, {"abc", 0.0}, {"", 0.0}, {"1e400", 1.0}, {"+7", 7.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(CUGCell::ParseNumber(text), value) << text;
}

// Label, mask, the border, text and highlight colours and the picture are kept apart
// from the cell; copies, merges and clears must treat them as the other properties.
TEST(GridCell, PropertiesFewCellsSetCopyMergeAndClearAsTheOthers)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    CUGCell cell;
    cell.SetText("t");
    cell.SetLabelText("label");
    cell.SetMask("0CC");
    cell.SetBorderColor(QColor(1, 2, 3));
    cell.SetTextColor(QColor(4, 5, 6));
    cell.SetHTextColor(QColor(7, 8, 9));
    cell.SetHBackColor(QColor(10, 11, 12));
    cell.SetBitmap(picture);

    CUGCell copy = cell;
    // The source is changed after the copy was taken; if the two shared their storage, the copy
    // would show "changed".
    cell.SetLabelText("changed");
    cell.SetHBackColor(QColor(99, 99, 99));
    EXPECT_EQ(copy.GetLabelText(), "label") << "a copy owns its own properties";
    EXPECT_EQ(copy.GetHBackColor(), QColor(10, 11, 12));
    EXPECT_EQ(copy.GetBitmap().size(), QSize(4, 3));

    CUGCell merged;
    merged.SetParam(4);
    merged.SetTextColor(QColor(0, 0, 255));
    CUGCell onlyMask;
    onlyMask.SetMask("99");
    merged.MergeFrom(onlyMask);
    EXPECT_EQ(merged.GetMask(), "99");
    EXPECT_EQ(merged.GetTextColor(), QColor(0, 0, 255)) << "a merge takes only what the other sets";
    merged.MergeFrom(copy);
    // The result sets what either side sets. The param flag has to be added because the copied
    // cell never set a param, which is also why the 4 survives the merge.
    EXPECT_EQ(merged.GetPropertyFlags(), copy.GetPropertyFlags() | UGCELL_PARAM_SET);
    EXPECT_EQ(merged.GetParam(), 4);
    // Both cells set a mask here, and the one merged in wins: "99" becomes "0CC".
    EXPECT_EQ(merged.GetMask(), "0CC");
    EXPECT_EQ(merged.GetBorderColor(), QColor(1, 2, 3));
    EXPECT_EQ(merged.GetTextColor(), QColor(4, 5, 6));
    EXPECT_EQ(merged.GetHTextColor(), QColor(7, 8, 9));

    // A cell on which nothing was set gives the defaults, so a cleared property is compared with
    // what an untouched cell returns.
    const CUGCell blank;
    copy.ClearProperty(UGCELL_LABEL_SET | UGCELL_BORDERCOLOR_SET | UGCELL_HBACKCOLOR_SET | UGCELL_BITMAP_SET);
    EXPECT_EQ(copy.GetLabelText(), blank.GetLabelText());
    EXPECT_EQ(copy.GetBorderColor(), blank.GetBorderColor());
    EXPECT_EQ(copy.GetHBackColor(), blank.GetHBackColor());
    EXPECT_TRUE(copy.GetBitmap().isNull());
    EXPECT_EQ(copy.GetMask(), "0CC") << "what was not cleared stays";
    EXPECT_EQ(copy.GetHTextColor(), QColor(7, 8, 9));
    EXPECT_EQ(copy.GetText(), "t");
    EXPECT_EQ(blank.GetBorderColor(), QColor(Qt::black));
    EXPECT_EQ(blank.GetTextColor(), QColor(Qt::black));
    EXPECT_EQ(blank.GetHTextColor(), QColor(Qt::white));
    EXPECT_EQ(blank.GetBackColor(), QColor(Qt::white));
    EXPECT_EQ(blank.GetHBackColor(), QColor(0, 120, 215));

    // Numbers and the extended cell type live apart as well.
    CUGCell number;
    number.SetNumber(31.5);
    number.SetNumberDecimals(1);
    number.SetCellTypeEx(7);
    CUGCell text;
    text.SetText("12.25 dB");
    // A text cell also answers as a number, by the digits its text starts with.
    EXPECT_DOUBLE_EQ(text.GetNumber(), 12.25);
    // The number takes the place of the text: the data type changes, and the value is 31.5, no
    // longer the 12.25 read from the old text.
    text.MergeFrom(number);
    EXPECT_EQ(text.GetDataType(), UGCELLDATA_NUMBER);
    EXPECT_DOUBLE_EQ(text.GetNumber(), 31.5);
    EXPECT_EQ(text.GetCellTypeEx(), 7);
    const CUGCell numberCopy = number;
    // Changed after both the copy and the merge, so one assignment tests that neither still refers
    // to the source's number.
    number.SetNumber(-2.0);
    EXPECT_DOUBLE_EQ(numberCopy.GetNumber(), 31.5) << "a copy owns its number";
    EXPECT_EQ(numberCopy.GetText(), CUGCell::FormatNumber(31.5, 1));
    EXPECT_DOUBLE_EQ(text.GetNumber(), 31.5) << "a merge copies the number";
    // Clearing the text clears the number with it, since both are the cell's content. The decimals
    // have their own flag, so they stay at 1.
    text.ClearProperty(UGCELL_TEXT_SET | UGCELL_CELLTYPEEX_SET);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_DOUBLE_EQ(text.GetNumber(), 0.0);
    EXPECT_EQ(text.GetCellTypeEx(), 0);
    EXPECT_EQ(text.GetNumberDecimals(), 1) << "the decimals are their own property";
}

TEST_F(GridModelTest, IndirectCellFillsUnsetPropertiesFromTheDefault)
{
    CUGCell def;
    def.SetReadOnly(1);
    def.SetAlignment(UG_ALIGNRIGHT);
    m.SetGridDefault(&def);
    // Setting 0 is still setting: the cell now has its own read-only property, and the default's 1
    // must not replace it.
    m.EditCell(1, 1)->SetReadOnly(0);
    CUGCell own, shown;
    // GetCell returns only what the cell itself sets, so the alignment is missing here;
    // GetCellIndirect adds it from the grid default.
    m.GetCell(1, 1, &own);
    EXPECT_FALSE(own.IsPropertySet(UGCELL_ALIGNMENT_SET));
    m.GetCellIndirect(1, 1, &shown);
    EXPECT_EQ(shown.GetReadOnly(), 0);
    EXPECT_EQ(shown.GetAlignment(), UG_ALIGNRIGHT);
    // The same target is used again. The 0 left in it by the previous cell must give way to the
    // default's 1.
    m.GetCellIndirect(2, 2, &shown);
    EXPECT_EQ(shown.GetReadOnly(), 1);
    // A range takes only the properties the pattern sets.
    m.EditCell(3, 3)->SetText("title");
    CUGCell pattern;
    pattern.SetParam(4);
    pattern.SetReadOnly(0);
    // The range is column 3, rows 2 to 5. Merging the pattern leaves the title in row 3 alone,
    // because the pattern sets no text.
    m.SetRange(3, 2, 3, 5, &pattern);
    EXPECT_EQ(m.PeekCell(3, 3)->GetText(), "title");
    EXPECT_EQ(m.PeekCell(3, 5)->GetParam(), 4);
}

TEST_F(GridModelTest, ResizingKeepsCellsAndDropsWhatFallsOutside)
{
    m.EditCell(2, 3)->SetText("kept");
    m.EditCell(9, 19)->SetText("gone");
    m.SetColWidth(2, 44);
    // With 8 columns left, this join shrinks to the single cell (7, 0) and is dropped. The next
    // one keeps four columns in row 15, so it stays as a join of one row.
    m.JoinCells(7, 0, 9, 0);
    m.JoinCells(0, 15, 3, 19);
    m.SelectRange(8, 18, 9, 19);
    // The cell lies in the join that starts at (0, 15), and that origin is still inside the 16
    // rows left.
    m.SetCurrentCell(2, 19);
    m.SetNumberCols(8);
    m.SetNumberRows(16);
    EXPECT_EQ(m.PeekCell(2, 3)->GetText(), "kept");
    EXPECT_EQ(m.GetColWidth(2), 44);
    EXPECT_EQ(JoinStart(m, 7, 0), std::make_pair(-9, -9L)) << "a join cut to one cell is gone";
    EXPECT_EQ(JoinStart(m, 3, 15), std::make_pair(0, 15L)) << "a join is cut to the grid";
    EXPECT_EQ(m.GetMultiSelect().GetNumberBlocks(), 0);
    EXPECT_EQ(m.GetCurrentCol(), 0) << "current cell clamped into the grid, onto the join's origin";
    EXPECT_EQ(m.GetCurrentRow(), 15L);
    m.SetNumberCols(10);
    EXPECT_EQ(m.PeekCell(9, 3)->GetPropertyFlags(), 0u);
}

// The measurement tables grow one column group at a time.
TEST_F(GridModelTest, ColumnsAddedOneByOneKeepCellsJoinsAndRowsAfterwards)
{
    m.EditCell(-1, 4)->SetText("side heading");
    m.EditCell(9, -1)->SetText("top heading");
    m.EditCell(9, 19)->SetText("corner");
    m.JoinCells(5, 0, 9, 0);
    // The new column has the index cols - 1, so this adds columns 10 to 59 one at a time, and each
    // gets a text and a join over rows 5 and 6 before the next one comes.
    for (int cols = 11; cols <= 60; ++cols) {
        ASSERT_EQ(m.SetNumberCols(cols), UG_SUCCESS);
        EXPECT_EQ(m.PeekCell(cols - 1, 2)->GetPropertyFlags(), 0u) << "a new column starts empty";
        m.EditCell(cols - 1, 2)->SetText(QString::number(cols));
        m.JoinCells(cols - 1, 5, cols - 1, 6);
    }
    // Rows are added after all the columns, so cells and joins made at every width have to survive
    // this change too.
    m.SetNumberRows(25);
    for (int cols = 11; cols <= 60; ++cols) {
        SCOPED_TRACE(cols);
        EXPECT_EQ(m.PeekCell(cols - 1, 2)->GetText(), QString::number(cols));
        EXPECT_EQ(JoinStart(m, cols - 1, 6), std::make_pair(cols - 1, 5L));
    }
    EXPECT_EQ(m.PeekCell(-1, 4)->GetText(), "side heading");
    EXPECT_EQ(m.PeekCell(9, -1)->GetText(), "top heading");
    EXPECT_EQ(m.PeekCell(9, 19)->GetText(), "corner");
    EXPECT_EQ(JoinStart(m, 9, 0), std::make_pair(5, 0L));
    EXPECT_EQ(m.PeekCell(30, 24)->GetPropertyFlags(), 0u);
    // Column 19 was added when the count was 20, hence its text; it is the last one kept when the
    // grid is cut back.
    m.SetNumberCols(20);
    EXPECT_EQ(m.PeekCell(19, 2)->GetText(), "20");
    EXPECT_EQ(JoinStart(m, 19, 6), std::make_pair(19, 5L));
}

TEST_F(GridModelTest, SizesPositionsAndDefaults)
{
    m.SetDefColWidth(10);
    m.SetColWidth(3, 0);
    m.SetColWidth(-1, 25);
    EXPECT_EQ(m.GetColPos(0), 0);
    // Five columns lie before it: four at the default 10 and the hidden column 3 at 0, which makes
    // 40. With the default at 12 the sum is 48, as column 3 keeps its own width of 0.
    EXPECT_EQ(m.GetColPos(5), 40);
    // The heading lies to the left of column 0, so its position is minus its own width.
    EXPECT_EQ(m.GetColPos(-1), -25);
    m.SetDefColWidth(12); // columns without their own width follow the default
    EXPECT_EQ(m.GetColPos(5), 48);
    EXPECT_EQ(m.SetColWidth(10, 5), UG_ERROR);
    EXPECT_EQ(m.SetRowHeight(-2, 5), UG_ERROR);
    EXPECT_EQ(m.SetNumberCols(-1), UG_ERROR);
    EXPECT_EQ(m.SetNumberRows(2000000000L), UG_ERROR);
    // A refused count leaves the old one in force.
    EXPECT_EQ(m.GetNumberRows(), 20);
}

// Widths and heights changed while the positions are known (each read between the
// changes, as a print reads them between its pages) move the columns and rows after them
// as a grid given those sizes at once places them: headings, the first, a middle and the
// last column or row, wider, narrower and to none.
TEST_F(GridModelTest, PositionsReadBetweenSizeChangesAreThoseOfTheNewSizes)
{
    struct Change {
        int index;
        int size;
    };
    const std::vector<Change> changes{{9, 3}, {9, 0}, {0, 40}, {4, 0}, {-1, 30}, {4, 7}, {9, 12}, {0, 2}, {-1, 0}};
    // Spreads the column indices over the rows: 0 gives row 1, 4 gives row 9 and 9 gives row 19,
    // the last one, while the heading stays at -1.
    auto rowOf = [](const Change& c) { return c.index < 0 ? -1L : long(c.index) * 2 + 1; };
    for (size_t n = 0; n < changes.size(); ++n) {
        const Change& c = changes[n];
        ASSERT_EQ(m.SetColWidth(c.index, c.size), UG_SUCCESS);
        ASSERT_EQ(m.SetRowHeight(rowOf(c), c.size), UG_SUCCESS);
        // The reference takes all the changes so far in one go and is read only afterwards,
        // whereas m was read after every earlier change. A difference means that m kept a position
        // from before a change.
        CUGGridModel placed;
        placed.SetNumberCols(10);
        placed.SetNumberRows(20);
        for (size_t k = 0; k <= n; ++k) {
            placed.SetColWidth(changes[k].index, changes[k].size);
            placed.SetRowHeight(rowOf(changes[k]), changes[k].size);
        }
        // Runs to 10, one past the last column, whose position is the end of the grid. A change to
        // column 9 moves nothing else, so it would go unnoticed without it.
        for (int col = -1; col <= 10; ++col)
            EXPECT_EQ(m.GetColPos(col), placed.GetColPos(col)) << "column " << col << " after change " << n;
        for (long row = -1; row <= 20; ++row)
            EXPECT_EQ(m.GetRowPos(row), placed.GetRowPos(row)) << "row " << row << " after change " << n;
    }
}

TEST_F(GridModelTest, FontsAndCellTypesRegisteredTwiceKeepTheirIndex)
{
    const int a = m.AddFont("Arial", 15, 400);
    const int b = m.AddFont("Arial", 16, 600);
    EXPECT_NE(a, b);
    // Font names are compared without regard to case, so "ARIAL" finds the entry made for "Arial".
    EXPECT_EQ(m.AddFont("ARIAL", 15, 400), a);
    CUGCellType type;
    const int t = m.AddCellType(&type);
    // Index 0 is the normal cell type, so a registered type gets a higher one.
    EXPECT_GT(t, 0);
    EXPECT_EQ(m.AddCellType(&type), t);
    EXPECT_EQ(m.GetCellType(t), &type);
    // An unknown index falls back to the type at 0, so the lookup still gives a usable type.
    EXPECT_EQ(m.GetCellType(99), m.GetCellType(0)) << "an unknown index draws as a normal cell";
}

TEST(GridFont, KitHeightsBecomeQtPixelSizes)
{
    // A positive height is Arial's cell height (1.117 em); a negative one the em size.
    EXPECT_EQ(CUGFont::PixelSize(15), 13);
    // 13 / 1.117 is 11.6, so sizes are rounded to the nearest pixel, not cut off.
    EXPECT_EQ(CUGFont::PixelSize(13), 12);
    EXPECT_EQ(CUGFont::PixelSize(-15), 15);
    // The scale is applied before rounding: 15 * 4 / 1.117 is 53.7, giving 54. Scaling the rounded
    // 13 would give 52.
    EXPECT_EQ(CUGFont::PixelSize(15, 4.0), 54);
    // Very large heights are limited to 4000 pixels.
    EXPECT_EQ(CUGFont::PixelSize(1000000), 4000);
    EXPECT_EQ(CUGFont("Arial", 16, 600).ToQFont().weight(), QFont::DemiBold);
    EXPECT_EQ(CUGFont::SymbolToUnicode(QString("DLa")), QString::fromUtf8("ΔΛα"));
}

TEST_F(GridModelTest, PrintOptionsHaveDefaultsAndBounds)
{
    EXPECT_EQ(m.PrintGetOption(UG_PRINT_FRAME), 1);
    EXPECT_EQ(m.PrintGetOption(UG_PRINT_TOPHEADING), 0);
    EXPECT_EQ(m.PrintSetOption(UG_PRINT_LEFTMARGIN, 25), UG_SUCCESS);
    EXPECT_EQ(m.PrintGetOption(UG_PRINT_LEFTMARGIN), 25);
    // A negative margin is held at 0, while an option number that is not known is refused.
    m.PrintSetOption(UG_PRINT_TOPMARGIN, -4);
    EXPECT_EQ(m.PrintGetOption(UG_PRINT_TOPMARGIN), 0);
    EXPECT_EQ(m.PrintSetOption(77, 1), UG_ERROR);
}

// A cell nothing set is not held; reading it makes nothing.
TEST_F(GridModelTest, CellsNotSetAreNotHeld)
{
    EXPECT_EQ(m.GetHeldColumnCount(), 0);
    CUGCell shown;
    // Covers the heading cells as well; reading them may not create a column either.
    for (int c = -1; c < 10; ++c)
        for (long r = -1; r < 20; ++r)
            ASSERT_EQ(m.GetCellIndirect(c, r, &shown), UG_SUCCESS);
    EXPECT_EQ(m.DeleteCell(3, 3), UG_SUCCESS);
    m.SelectRange(0, 0, 9, 19);
    // Ten columns give nine tabs in each of the 20 rows, even though no cell holds anything.
    EXPECT_EQ(m.GetSelectedText().count('\t'), 9 * 20);
    EXPECT_EQ(m.GetHeldColumnCount(), 0);
    m.EditCell(4, 7)->SetText("set");
    // Storage is counted by column: one cell set makes its whole column held, and the other rows
    // of it still read as empty.
    EXPECT_EQ(m.GetHeldColumnCount(), 1);
    EXPECT_EQ(m.PeekCell(4, 6)->GetPropertyFlags(), 0u) << "its neighbours in the column set nothing";
}

// The maker of deferred columns is asked once per range, when a cell of it is first
// read or written, and finds the range already made when it sets its cells.
TEST_F(GridModelTest, DeferredColumnsAreMadeOnceWhenFirstAskedFor)
{
    std::vector<std::pair<int, int>> made;
    // The maker writes through the same model while the call that woke it is still running. The
    // range must already count as made by then, or its first EditCell would ask the maker again
    // without end.
    m.SetColumnMaker([&](int first, int last) {
        made.emplace_back(first, last);
        for (int c = first; c <= last; ++c)
            m.EditCell(c, 0)->SetText(QString("made %1").arg(c));
    });
    m.EditCell(3, 1)->SetText("dropped");
    ASSERT_EQ(m.DeferColumns(2, 4), UG_SUCCESS);
    ASSERT_EQ(m.DeferColumns(5, 6), UG_SUCCESS);
    // Column 10 does not exist, so the range is refused and columns 8 and 9 are not deferred in
    // part.
    EXPECT_EQ(m.DeferColumns(8, 10), UG_ERROR);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(m.IsDeferred(3));
    EXPECT_EQ(m.GetHeldColumnCount(), 0) << "deferring drops the cells held";

    struct Case {
        const char* name;
        std::function<void()> ask;
        std::vector<std::pair<int, int>> made;
    };
    // The order matters: the second case expects no call because the first one has already made
    // columns 2 to 4.
    const Case cases[] = {
        {"a read of the middle column", [&] { EXPECT_EQ(m.PeekCell(3, 0)->GetText(), "made 3"); }, {{2, 4}}},
        {"the same range again", [&] { EXPECT_EQ(m.PeekCell(2, 1)->GetPropertyFlags(), 0u); }, {}},
        {"a write", [&] { m.EditCell(6, 0)->SetNumber(1.5); }, {{5, 6}}},
        {"a column never deferred", [&] { m.PeekCell(7, 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.clear();
        c.ask();
        EXPECT_EQ(made, c.made);
    }
    // Asking for column 6 made the range first, with "made 6" in this cell, and the number was
    // then written over it. Column 5 came from the same call.
    EXPECT_EQ(m.PeekCell(6, 0)->GetText(), "1.5") << "the write lands on the made cell";
    EXPECT_EQ(m.PeekCell(5, 0)->GetText(), "made 5");

    // A range cut by fewer columns is made with the columns left; rows added keep it deferred.
    m.DeferColumns(7, 9);
    m.SetNumberCols(9);
    m.SetNumberRows(30);
    made.clear();
    // Even a cell the maker leaves empty, in a row that was added later, makes the range. Columns
    // 7 to 9 were deferred, but with 9 columns in the grid the maker is asked for 7 to 8.
    EXPECT_EQ(m.PeekCell(7, 25)->GetPropertyFlags(), 0u);
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{7, 8}}));
    EXPECT_EQ(m.PeekCell(8, 0)->GetText(), "made 8");
}

// Joins given in any order find their cells, and keep them while others in the same rows
// go, are replaced again and again (their old slots cleared away) or outgrow the grid.
TEST_F(GridModelTest, JoinsInAnyOrderKeepTheirCellsWhileOthersChange)
{
    // Neither sorted by column nor by row: the last one starts a row above the others, and all
    // four meet in row 2.
    const JoinRect given[] = {{6, 2, 7, 2}, {0, 2, 1, 3}, {3, 2, 4, 2}, {8, 1, 9, 2}};
    for (const JoinRect& j : given)
        ASSERT_EQ(m.JoinCells(j.c1, j.r1, j.c2, j.r2), UG_SUCCESS);
    // Works out each cell's join by plain search through the list and compares it with the model.
    // The count catches joins that are still held but no longer found.
    auto expectJoins = [&](const std::vector<JoinRect>& joins) {
        for (int col = 0; col < 10; ++col)
            for (long row = 0; row < 5; ++row) {
                std::pair<int, long> start{-9, -9};
                for (const JoinRect& j : joins)
                    if (col >= j.c1 && col <= j.c2 && row >= j.r1 && row <= j.r2)
                        start = {j.c1, j.r1};
                EXPECT_EQ(JoinStart(m, col, row), start) << col << "," << row;
            }
        EXPECT_EQ(m.GetJoins().GetCount(), int(joins.size()));
    };
    expectJoins({given, given + 4});
    // Any cell of a join removes it, here its right one. The second call finds nothing to remove
    // and says so.
    ASSERT_EQ(m.UnJoinCells(4, 2), UG_SUCCESS);
    EXPECT_EQ(m.UnJoinCells(4, 2), UG_ERROR);
    expectJoins({given[0], given[1], given[3]});
    // Even rounds end at row 4 and odd ones at row 2. Round 199 is the last, so the join left is
    // {3, 2, 4, 2}.
    for (int round = 0; round < 200; ++round)
        ASSERT_EQ(m.JoinCells(3, 2, 4, round % 2 ? 2 : 4), UG_SUCCESS);
    expectJoins({given[0], given[1], {3, 2, 4, 2}, given[3]});
    m.SetNumberCols(9);
    // The join at columns 8 to 9 loses its second column but still spans rows 1 and 2, so it is
    // cut and kept. Column 9, now outside the grid, is scanned too and must find no join.
    expectJoins({given[0], given[1], {3, 2, 4, 2}, {8, 1, 8, 2}});
}
