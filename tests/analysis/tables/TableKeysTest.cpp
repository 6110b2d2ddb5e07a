// Keyboard navigation over hidden rows and columns, up to the last navigable column.
#include "TableFixture.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

class TableKeysTest : public TableTest {
protected:
    // One key press and the cell the grid must stand on after it.
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int col;
        long row;
    };
    // Runs the keys from a cell and checks where each one lands.
    void walk(int col, long row, std::initializer_list<Step> steps)
    {
        // Only the first cell is set directly; after that each key starts where the one before it
        // landed. A wrong landing can therefore fail the later steps too, and the lowest reported
        // step index is the one to look at.
        m_grid->GotoCell(col, row);
        int i = 0;
        for (const Step& s : steps) {
            key(s.key, QString(), s.mods);
            EXPECT_EQ(m_grid->GetCurrentCol(), s.col) << "step " << i;
            EXPECT_EQ(m_grid->GetCurrentRow(), s.row) << "step " << i;
            ++i;
        }
    }
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

} // namespace

TEST_F(TableKeysTest, TabAndRightStopAtTheLastNavigableColumn)
{
    // Two groups of three columns after four fixed ones make columns 0 to 10. Tab and Right must
    // stay on 9 when pressed again there and not enter the closing column.
    reverbTable({reverbSet(1.0), reverbSet(2.0)}); // groups at 4 and 7, closing column 10
    ASSERT_EQ(m_grid->m_nLastNavCol, 9);
    walk(7, 20,
         {{Qt::Key_Tab, kNone, 8, 20},
          {Qt::Key_Tab, kNone, 9, 20},
          {Qt::Key_Tab, kNone, 9, 20},
          {Qt::Key_Right, kNone, 9, 20},
          {Qt::Key_Backtab, Qt::ShiftModifier, 8, 20},
          {Qt::Key_Right, Qt::ControlModifier, 9, 20},
          {Qt::Key_Left, Qt::ControlModifier, 0, 20}});
}

TEST_F(TableKeysTest, HiddenColumnsAreSkippedAndBoundTheNavigation)
{
    reverbTable({reverbSet(1.0), reverbSet(2.0)});
    // The second argument hides the columns when true: with status and averages hidden only the
    // first column of each group is left, so the last navigable column drops from 9 to 7. Passing
    // false below brings it back to 9.
    m_grid->ShowColumns(CTabGrid::COL_STATUS, true);
    m_grid->ShowColumns(CTabGrid::COL_AVERAGES, true);
    EXPECT_EQ(m_grid->m_nLastNavCol, 7) << "the last group's T column";
    walk(4, 20,
         {{Qt::Key_Tab, kNone, 7, 20},
          {Qt::Key_Tab, kNone, 7, 20},
          {Qt::Key_Left, kNone, 4, 20},
          {Qt::Key_Right, kNone, 7, 20},
          {Qt::Key_Right, kNone, 7, 20},
          {Qt::Key_Backtab, Qt::ShiftModifier, 4, 20}});

    m_grid->ShowColumns(CTabGrid::COL_AVERAGES, false);
    EXPECT_EQ(m_grid->m_nLastNavCol, 9);
    m_grid->ShowColumns(CTabGrid::COL_CORRECTION, true);
    EXPECT_EQ(m_grid->GetColWidth(7), 45) << "no correction column here: the T column stays";
}

TEST_F(TableKeysTest, HiddenBandsAreSkipped)
{
    reverbTable({reverbSet(1.0)}); // bands 20 to 40: rows 9 to 29
    // Band b sits in row b - 11, so rows 2 to 8 hold the hidden bands 13 to 19. Up from row 9 has
    // to jump to heading row 1, and Down has to come back.
    walk(4, 9,
         {{Qt::Key_Up, kNone, 4, 1},
          {Qt::Key_Down, kNone, 4, 9},
          {Qt::Key_Up, Qt::ControlModifier, 4, 0},
          {Qt::Key_Down, kNone, 4, 1}});
    walk(4, 29, {{Qt::Key_Down, kNone, 0, 34}}); // rows 30 to 33 are hidden; the separator row is joined
    // Home and End work in two stages: first to the edge of the row, then, pressed again at that
    // edge, to the first or last row. With one group End lands on closing column 7.
    walk(5, 20,
         {{Qt::Key_Home, kNone, 0, 20},
          {Qt::Key_End, kNone, 7, 20},
          {Qt::Key_End, kNone, 0, 54}, // the closing row is one joined field
          {Qt::Key_Home, kNone, 0, 0}});
}

TEST_F(TableKeysTest, MovesStartANewBlockAtTheNewCell)
{
    // SelectRange leaves the current cell at row 12, so Down goes to 13. The old block must be
    // dropped, although the new cell lies inside it.
    CReverbTabGrid& grid = reverbTable({reverbSet(1.0)});
    grid.GotoCell(4, 12);
    grid.SelectRange(4, 12, 6, 14);
    key(Qt::Key_Down);
    EXPECT_EQ(grid.GetCurrentRow(), 13);
    EXPECT_FALSE(grid.IsSelected(5, 12));
    EXPECT_TRUE(grid.IsSelected(4, 13));
    EXPECT_EQ(grid.KillTimer(CTabGrid::REDRAW_TIMER), 1) << "a move schedules the redraw";
}
