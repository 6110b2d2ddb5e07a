/*
 * Works out where a navigation key leads, reading the grid and writing the caller's cell only on
 * success. Both moves pick a target, scan from it for a column or row of non-zero size, and then
 * go to the top-left cell if the target lies in a join.
 */
#include "platform/grid/CUGNavigator.h"

#include "platform/grid/CUGGridModel.h"

#include <algorithm>

namespace {

int VisibleCol(const CUGGridModel& grid, int from, int step)
{
    for (int c = from; c >= 0 && c < grid.GetNumberCols(); c += step)
        if (grid.GetColWidth(c) > 0)
            return c;
    return -1;
}

long VisibleRow(const CUGGridModel& grid, long from, long step)
{
    for (long r = from; r >= 0 && r < grid.GetNumberRows(); r += step)
        if (grid.GetRowHeight(r) > 0)
            return r;
    return -1;
}

} // namespace

bool CUGNavigator::Step(const CUGGridModel& grid, unsigned int key, int* col, long* row)
{
    if (grid.GetNumberCols() == 0 || grid.GetNumberRows() == 0)
        return false;
    int c1 = *col, c2 = *col;
    long r1 = *row, r2 = *row;
    // Steps leave from the edges of the join, not from the cell: in a join over columns 2..4,
    // Right tries column 5 first and Left column 1.
    if (const CUGJoinTable::Join* j = grid.GetJoins().Find(*col, *row)) {
        c1 = j->startCol;
        c2 = j->endCol;
        r1 = j->startRow;
        r2 = j->endRow;
    }
    int newCol = *col;
    long newRow = *row;
    switch (key) {
    case VK_LEFT: newCol = VisibleCol(grid, c1 - 1, -1); break;
    case VK_RIGHT: newCol = VisibleCol(grid, c2 + 1, 1); break;
    case VK_UP: newRow = VisibleRow(grid, r1 - 1, -1); break;
    case VK_DOWN: newRow = VisibleRow(grid, r2 + 1, 1); break;
    case VK_HOME: newCol = VisibleCol(grid, 0, 1); break;
    case VK_END: newCol = VisibleCol(grid, grid.GetNumberCols() - 1, -1); break;
    default: return false;
    }
    // A scan that finds nothing visible gives -1, which ends the move before the cell is touched.
    if (newCol < 0 || newRow < 0)
        return false;
    grid.GetJoinStartCell(&newCol, &newRow);
    if (newCol == *col && newRow == *row)
        return false;
    *col = newCol;
    *row = newRow;
    return true;
}

bool CUGNavigator::Page(const CUGGridModel& grid, unsigned int key, long rowsPerPage, int* col, long* row)
{
    if (grid.GetNumberRows() == 0)
        return false;
    // A page of zero rows would leave the target on the current row.
    rowsPerPage = std::max(1L, rowsPerPage);
    long target = key == VK_PRIOR ? *row - rowsPerPage : *row + rowsPerPage;
    // With 100 rows and a page of 20, going down from row 95 aims at row 99, not 115.
    target = std::clamp(target, 0L, grid.GetNumberRows() - 1);
    long visible = VisibleRow(grid, target, key == VK_PRIOR ? -1 : 1);
    // Hidden rows at the edge of the grid can leave nothing ahead, so the scan turns round: if
    // rows 0 and 1 are hidden, a page up that aims at row 0 lands on row 2.
    if (visible < 0)
        visible = VisibleRow(grid, target, key == VK_PRIOR ? 1 : -1);
    if (visible < 0 || visible == *row)
        return false;
    int newCol = *col;
    grid.GetJoinStartCell(&newCol, &visible);
    *col = newCol;
    *row = visible;
    return true;
}
