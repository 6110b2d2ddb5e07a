#pragma once
// Where the parts of a grid lie in its window: corner button, top and side
// headings, the locked columns and rows, and the scrolled area that starts at the
// first scrolled-in column and row. Hit tests and cell rectangles in window pixels.
#include "platform/grid/CUGJoinTable.h"
#include "platform/grid/CUGPainter.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class CUGGridModel;

class CUGGridGeometry {
public:
    CUGGridGeometry(const CUGGridModel& grid, int leftCol, long topRow, QSize viewport);

    // The regions to paint: headings, locked and scrolled parts.
    std::vector<CUGPainter::Region> Regions() const;
    // Paints the regions, then the joins that reach from the locked columns into the
    // scrolled ones: such a join stays whole from its first column to where its last
    // one is scrolled to, so its text does not end at the locked columns' edge.
    void Paint(QPainter* dc, const CUGPainter& painter) const;
    // Section (UG_GRID, UG_TOPHEADING, UG_SIDEHEADING, UG_CORNERBUTTON) and the cell
    // under a point, or 0 when the point lies beyond the last column or row.
    int HitTest(QPoint point, int* col, long* row) const;
    // The cell's (or its join's) rectangle in window pixels.
    QRect CellRect(int col, long row) const;
    // Left edge of the cells area (after the side heading) and top edge (under the
    // top heading): the origin of heading click points.
    int CellsLeft() const { return m_shWidth; }
    int CellsTop() const { return m_thHeight; }

    int LastVisibleCol() const;
    long LastVisibleRow() const;
    // Largest first scrolled-in column or row that still fills the window.
    int MaxLeftCol() const;
    long MaxTopRow() const;
    // First scrolled-in column (row) that shows the cell, keeping the current one
    // when it already does.
    int LeftColToShow(int col) const;
    long TopRowToShow(long row) const;

private:
    // The join holding the cell when it reaches from the locked columns into the
    // scrolled ones, else null.
    const CUGJoinTable::Join* FrozenJoin(int col, long row) const;
    CUGPainter::Region ColumnsRegion(bool locked, long startRow, long endRow, int y) const;
    int ColAt(int x) const;
    long RowAt(int y) const;

    const CUGGridModel& m_grid;
    CUGPainter m_painter;
    int m_leftCol;
    long m_topRow;
    QSize m_viewport;
    int m_shWidth;
    int m_thHeight;
    int m_lockedWidth;
    int m_lockedHeight;
};
