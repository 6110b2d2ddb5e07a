// Selection by heading clicks and the context menu in the result tables, driven by
// mouse events on a K1 table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include "ResultTableFixture.h"
#include "analysis/tables/corrections/CBgnCorrGrid.h"
#include "analysis/tables/CGridSelection.h"

namespace {

class MenuHost : public vt::tabletest::ResultHost {
public:
    using ResultHost::ResultHost;
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        ++m_nMenus;
        m_pos = event->pos();
    }
    int m_nMenus = 0;
    // Starts at a point no menu request here uses, so a recorded (0, 0) is told apart from no
    // request at all.
    QPoint m_pos{-1, -1};
};

class GridSelectionTest : public vt::tabletest::ResultTableTest {
protected:
    void SetUp() override
    {
        ResultTableTest::SetUp();
        CVantoraDoc& doc = project(1);
        m_host = std::make_unique<MenuHost>(&doc);
        // The host is given as the parent and takes over the grid; the plain pointer is valid
        // until the host is reset. Host and grid get the same size, so the cells clicked lie in
        // the visible area.
        m_grid = new CBgnCorrGrid();
        m_grid->CreateGrid(WS_CHILD, QRect(0, 0, 900, 1000), m_host.get(), 105);
        m_host->resize(900, 1000);
    }
    void TearDown() override
    {
        // The host was built on the project, so it goes before the base fixture cleans up.
        m_host.reset();
        ResultTableTest::TearDown();
    }

    // Sends a left press and release to the middle of the cell; -1 as column or row addresses the
    // headings. A failed check leaves this helper alone, so the test goes on without the click.
    void click(int col, long row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QRect rect;
        ASSERT_EQ(m_grid->GetCellRect(col, row, &rect), UG_SUCCESS);
        const QPointF pos = QPointF(rect.center());
        QWidget* vp = m_grid->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                            mods);
        QApplication::sendEvent(vp, &release);
    }
    bool rowSelected(long row) const
    {
        for (int col = 0; col < m_grid->GetNumberCols(); ++col)
            if (!m_grid->IsSelected(col, row))
                return false;
        return true;
    }

    std::unique_ptr<MenuHost> m_host;
    CBgnCorrGrid* m_grid = nullptr;
};

TEST_F(GridSelectionTest, ColumnHeadingSelectsTheWholeColumn)
{
    click(3, -1);
    EXPECT_EQ(m_grid->GetCurrentCol(), 3);
    EXPECT_EQ(m_grid->GetCurrentRow(), 0);
    EXPECT_TRUE(m_grid->IsSelected(3, 0));
    EXPECT_TRUE(m_grid->IsSelected(3, 43));
    EXPECT_FALSE(m_grid->IsSelected(2, 10));
    // Shift extends from the column clicked before: from 3 to 5, with 4 in between.
    click(5, -1, Qt::ShiftModifier);
    for (int col = 3; col <= 5; ++col)
        EXPECT_TRUE(m_grid->IsSelected(col, 20)) << col;
    click(0, -1, Qt::ControlModifier);
    // The table has the rows 0 to 43, so 44 - 6 = 38 is the last row selected in column 0, while
    // column 3 above went down to 43.
    EXPECT_TRUE(m_grid->IsSelected(0, 38)); // column 0 ends at the number of rows - 6
    EXPECT_FALSE(m_grid->IsSelected(0, 39));
    EXPECT_TRUE(m_grid->IsSelected(4, 20));
    // A click without a key starts anew and drops what Shift and Ctrl had gathered.
    click(6, -1);
    EXPECT_FALSE(m_grid->IsSelected(4, 20));
    EXPECT_TRUE(m_grid->IsSelected(6, 20));
}

TEST_F(GridSelectionTest, RowHeadingSelectsRowsAndTheCornerEverything)
{
    // Band range 20..40: the rows 9 to 29 are shown.
    click(-1, 10);
    EXPECT_TRUE(rowSelected(10));
    EXPECT_FALSE(rowSelected(11));
    EXPECT_EQ(m_grid->GetCurrentCol(), 0);
    EXPECT_EQ(m_grid->GetCurrentRow(), 10);
    click(-1, 14, Qt::ShiftModifier);
    for (long row = 10; row <= 14; ++row)
        EXPECT_TRUE(rowSelected(row)) << row;
    click(-1, 17, Qt::ControlModifier);
    EXPECT_TRUE(rowSelected(17));
    // Ctrl adds row 17 alone: the gap after row 14 stays unselected and the rows 10 to 14 stay
    // selected.
    EXPECT_FALSE(rowSelected(16));
    EXPECT_TRUE(rowSelected(12));
    click(-1, 20);
    EXPECT_FALSE(rowSelected(12));
    click(-1, -1);
    // The rows 0 and 43 lie outside the shown range, so the corner also takes in the rows hidden
    // by the band range.
    for (long row : {0L, 20L, 43L})
        EXPECT_TRUE(rowSelected(row)) << row;
}

TEST_F(GridSelectionTest, ClickBelowTheLastRowSelectsNothing)
{
    // Points far outside the table must be refused and not be moved to the nearest row or column.
    EXPECT_FALSE(CGridSelection::SelectRow(*m_grid, 5, QPoint(0, 100000)));
    EXPECT_FALSE(CGridSelection::SelectColumn(*m_grid, QPoint(100000, 0)));
    // Column 0 takes the pixels 0 to 79, column 1 the single pixel 80, and column 2 begins at 81.
    EXPECT_EQ(CGridSelection::ColumnAt(*m_grid, 0), 0);
    EXPECT_EQ(CGridSelection::ColumnAt(*m_grid, 80), 1); // column 1 is 1 pixel wide
    EXPECT_EQ(CGridSelection::ColumnAt(*m_grid, 81), 2);
}

TEST_F(GridSelectionTest, RightClickHandsTheMenuToTheView)
{
    QRect rect;
    m_grid->GetCellRect(2, 10, &rect);
    QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(), m_grid->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(m_grid->viewport(), &event);
    // Lets a request that the grid passes on through the event queue arrive before it is counted.
    QApplication::processEvents();
    EXPECT_EQ(m_host->m_nMenus, 1);
    // The click position is not passed on: the host gets (0, 0), for which the report view opens
    // its menu at the cursor.
    EXPECT_EQ(m_host->m_pos, QPoint(0, 0));
}

} // namespace
