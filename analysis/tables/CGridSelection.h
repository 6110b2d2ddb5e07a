#pragma once
// Selection by heading clicks and the context menu, shared by the correction,
// directivity and correction-spectra tables. Points are the kit's click points:
// x from the left edge of the columns, y from the top edge of the rows.
#include <QPoint>

class CUGCtrl;

class CGridSelection {
public:
    // Column under x: the frozen columns first, then the columns from the first
    // scrolled-in one; -1 when x lies right of the last column.
    static int ColumnAt(const CUGCtrl& grid, int x);
    // Row under y, in the same way; -1 below the last row.
    static long RowAt(const CUGCtrl& grid, int y);

    // A click on a column heading: selects the column under the point from row 0 to
    // the last row (column 0: to the number of rows - 6). Shift extends the current
    // block, Ctrl adds a block, otherwise the selection starts anew. False when no
    // column lies under the point.
    static bool SelectColumn(CUGCtrl& grid, const QPoint& point);
    // A click on a row heading: selects the row under the point over all columns, in
    // the same way; then the row the kit passed as a block of its own.
    static bool SelectRow(CUGCtrl& grid, long kitRow, const QPoint& point);
    // The corner button: every cell of the table.
    static void SelectAll(CUGCtrl& grid);
    // Hands the context menu to the window that holds the grid (a context-menu event
    // at (0, 0), which the view shows at the cursor). Returns 1.
    static int ShowParentMenu(CUGCtrl& grid);
};
