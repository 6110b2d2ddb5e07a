/*
 * Turns a click point into a column or row by adding up widths or heights, and then builds the
 * selection block from it. SelectColumn and SelectRow read Shift and Ctrl from the grid to decide
 * whether a block is extended, added or started anew. The class keeps no state; the selection
 * lives in the grid.
 */
#include "analysis/tables/CGridSelection.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>

#include <algorithm>

#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGMultiSelect.h"

int CGridSelection::ColumnAt(const CUGCtrl& grid, int x)
{
    const CUGGridModel& model = grid.GetModel();
    // Capped, as a table may have fewer columns than are set as locked.
    const int locked = std::min(model.GetLockedColumns(), grid.GetNumberCols());
    long sum = 0;
    for (int col = 0; col < locked; ++col) {
        sum += grid.GetColWidth(col);
        if (sum > x)
            return col;
    }
    // Starts behind the locked columns, so none is counted twice. With one locked column of width
    // 100, 5 as the left column and widths of 50, x = 120 gives column 5, because 100 + 50 is the
    // first sum above 120.
    for (int col = std::max(grid.GetLeftCol(), locked); col < grid.GetNumberCols(); ++col) {
        sum += grid.GetColWidth(col);
        if (sum > x)
            return col;
    }
    return -1;
}

long CGridSelection::RowAt(const CUGCtrl& grid, int y)
{
    const CUGGridModel& model = grid.GetModel();
    const long locked = std::min(model.GetLockedRows(), grid.GetNumberRows());
    long sum = 0;
    for (long row = 0; row < locked; ++row) {
        sum += grid.GetRowHeight(row);
        if (sum > y)
            return row;
    }
    for (long row = std::max(grid.GetTopRow(), locked); row < grid.GetNumberRows(); ++row) {
        sum += grid.GetRowHeight(row);
        if (sum > y)
            return row;
    }
    return -1;
}

bool CGridSelection::SelectColumn(CUGCtrl& grid, const QPoint& point)
{
    const int col = ColumnAt(grid, point.x());
    if (col < 0 || grid.GetNumberRows() == 0)
        return false;
    // With 40 rows column 0 is selected down to row 34 and another column down to row 39. With six
    // rows or fewer column 0 gives row 0 alone.
    const long endRow = col == 0 ? std::max(0L, grid.GetNumberRows() - 6) : grid.GetNumberRows() - 1;
    CUGMultiSelect* select = grid.GetMultiSelect();
    if (grid.GetKeyState(VK_SHIFT) < 0) {
        // The current column is the start if there is no block yet. A block that does not begin in
        // row 0 is no column selection, so a new one is started in its first column. After a block
        // begun in column 3, Shift and a click on column 6 select 3 to 6.
        int startCol = grid.GetCurrentCol(), endCol = 0;
        long startRow = 0, lastRow = 0;
        if (select->GetCurrentBlock(&startCol, &startRow, &endCol, &lastRow) != UG_SUCCESS || startRow != 0)
            select->StartBlock(startCol, 0);
    } else if (grid.GetKeyState(VK_CONTROL) < 0) {
        grid.SetCurrentCell(col, 0);
        select->StartBlock(col, 0);
    } else {
        grid.SetCurrentCell(col, 0);
        select->ClearAll();
        select->StartBlock(col, 0);
    }
    select->EndBlock(col, endRow);
    grid.RedrawAll();
    return true;
}

bool CGridSelection::SelectRow(CUGCtrl& grid, long kitRow, const QPoint& point)
{
    const long row = RowAt(grid, point.y());
    if (row < 0 || grid.GetNumberCols() == 0)
        return false;
    const int lastCol = grid.GetNumberCols() - 1;
    CUGMultiSelect* select = grid.GetMultiSelect();
    if (grid.GetKeyState(VK_SHIFT) < 0) {
        int startCol = 0, endCol = 0;
        long startRow = grid.GetCurrentRow(), endRow = 0;
        if (select->GetCurrentBlock(&startCol, &startRow, &endCol, &endRow) != UG_SUCCESS || startCol != 0)
            select->StartBlock(0, startRow);
    } else if (grid.GetKeyState(VK_CONTROL) < 0) {
        grid.SetCurrentCell(0, row);
        select->StartBlock(0, row);
    } else {
        grid.SetCurrentCell(0, row);
        select->ClearAll();
        select->StartBlock(0, row);
    }
    select->EndBlock(lastCol, row);
    // A kit row outside the table is passed over.
    if (kitRow >= 0 && kitRow < grid.GetNumberRows())
        grid.SelectRange(0, kitRow, lastCol, kitRow);
    grid.RedrawAll();
    return true;
}

void CGridSelection::SelectAll(CUGCtrl& grid)
{
    if (grid.GetNumberCols() == 0 || grid.GetNumberRows() == 0)
        return;
    grid.SelectRange(0, 0, grid.GetNumberCols() - 1, grid.GetNumberRows() - 1);
}

int CGridSelection::ShowParentMenu(CUGCtrl& grid)
{
    // The event is posted, not sent, so the menu opens after the grid has finished with the mouse
    // click. Qt deletes the posted event.
    if (QWidget* parent = grid.parentWidget())
        QCoreApplication::postEvent(
            parent, new QContextMenuEvent(QContextMenuEvent::Mouse, QPoint(0, 0), QCursor::pos()));
    return 1;
}
