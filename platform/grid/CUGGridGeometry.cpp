/*
 * Splits a grid window into heading, locked and scrolled parts on both axes and converts between
 * window pixels and cells. The constructor copies the heading and locked sizes, and later calls
 * add the widths and heights of scrolled columns and rows to them, so a new object is needed once
 * the heading sizes, the locked part, the scroll position or the window change. Painting goes
 * through the list of regions and then the joins that cross the locked columns' edge. Hit tests
 * walk the same widths the other way, from a point to a cell.
 */
#include "platform/grid/CUGGridGeometry.h"

#include "platform/grid/CUGGridModel.h"

#include <algorithm>

CUGGridGeometry::CUGGridGeometry(const CUGGridModel& grid, int leftCol, long topRow, QSize viewport)
    : m_grid(grid), m_painter(grid, 1.0, false), m_viewport(viewport)
{
    // The scrolled part cannot start inside the locked one: with 2 locked columns a leftCol of 0
    // becomes 2, otherwise the locked columns would show twice.
    m_leftCol = std::max(leftCol, grid.GetLockedColumns());
    m_topRow = std::max(topRow, grid.GetLockedRows());
    m_shWidth = grid.GetSH_Width();
    m_thHeight = grid.GetTH_Height();
    m_lockedWidth = int(grid.GetColPos(grid.GetLockedColumns()));
    m_lockedHeight = int(grid.GetRowPos(grid.GetLockedRows()));
}

std::vector<CUGPainter::Region> CUGGridGeometry::Regions() const
{
    const QRect window(QPoint(0, 0), m_viewport);
    const int lockCols = m_grid.GetLockedColumns();
    const long lockRows = m_grid.GetLockedRows();
    const int lastCol = LastVisibleCol();
    const long lastRow = LastVisibleRow();
    const int xLocked = m_shWidth, xScroll = m_shWidth + m_lockedWidth;
    const int yLocked = m_thHeight, yScroll = m_thHeight + m_lockedHeight;

    struct Span {
        long start, end;
        int pos;
    };
    // Ends are inclusive; index 0 is the heading, 1 the locked and 2 the scrolled part. With
    // nothing locked the middle span runs from 0 to -1, and the test in the loop drops it.
    const Span colSpans[] = {{-1, -1, 0}, {0, lockCols - 1, xLocked}, {m_leftCol, lastCol, xScroll}};
    const Span rowSpans[] = {{-1, -1, 0}, {0, lockRows - 1, yLocked}, {m_topRow, lastRow, yScroll}};
    std::vector<CUGPainter::Region> regions;
    for (int ri = 0; ri < 3; ++ri) {
        for (int ci = 0; ci < 3; ++ci) {
            const Span& cs = colSpans[ci];
            const Span& rs = rowSpans[ri];
            if (cs.end < cs.start || rs.end < rs.start)
                continue;
            CUGPainter::Region region =
                m_painter.MakeRegion(int(cs.start), rs.start, int(cs.end), rs.end, QPoint(cs.pos, rs.pos));
            // Scrolled parts never reach over the locked ones.
            QRect clip = region.clip.intersected(window);
            if (ci == 2)
                clip.setLeft(std::max(clip.left(), xScroll));
            if (ri == 2)
                clip.setTop(std::max(clip.top(), yScroll));
            region.clip = clip;
            region.frozenCols = lockCols;
            if (!clip.isEmpty())
                regions.push_back(region);
        }
    }
    return regions;
}

const CUGJoinTable::Join* CUGGridGeometry::FrozenJoin(int col, long row) const
{
    const int lockCols = m_grid.GetLockedColumns();
    const CUGJoinTable::Join* j = lockCols > 0 ? m_grid.GetJoins().Find(col, row) : nullptr;
    // A join that begins in the side heading does not count, hence the test for a start of at
    // least 0.
    return j && j->startCol >= 0 && j->startCol < lockCols && j->endCol >= lockCols ? j : nullptr;
}

void CUGGridGeometry::Paint(QPainter* dc, const CUGPainter& painter) const
{
    for (const CUGPainter::Region& region : Regions())
        painter.DrawRegion(dc, region);
    const int lockCols = m_grid.GetLockedColumns();
    if (lockCols <= 0)
        return;
    const long lockRows = m_grid.GetLockedRows();
    const int yScroll = m_thHeight + m_lockedHeight;
    const QRect window(QPoint(0, 0), m_viewport);
    const CUGJoinTable::Join* previous = nullptr;
    // Each row span draws the join clipped to itself, as the regions do.
    auto drawRow = [&](long row, int top, int bottom) {
        // A join that crosses the edge always covers the last locked column, so probing that one
        // column finds it.
        const CUGJoinTable::Join* j = FrozenJoin(lockCols - 1, row);
        if (!j || j == previous || (row >= 0 && m_grid.GetRowHeight(row) == 0))
            return;
        // Set after the tests above: a hidden row leaves it alone, so the next visible row of the
        // same join still draws it.
        previous = j;
        const QRect rect = CellRect(j->startCol, j->startRow);
        const QRect clip = rect.intersected(window).intersected(QRect(QPoint(m_shWidth, top), QPoint(window.right(), bottom)));
        painter.DrawCellAt(dc, rect, clip, j->startCol, j->startRow);
    };
    if (m_thHeight > 0)
        drawRow(-1, 0, m_thHeight - 1);
    previous = nullptr;
    for (long row = 0; row < lockRows; ++row)
        drawRow(row, m_thHeight, yScroll - 1);
    // Forgetting the join lets one that spans locked and scrolled rows be drawn again here, under
    // this part's own clip.
    previous = nullptr;
    const long lastRow = LastVisibleRow();
    for (long row = m_topRow; row <= lastRow; ++row)
        drawRow(row, yScroll, window.bottom());
}

int CUGGridGeometry::ColAt(int x) const
{
    if (x < m_shWidth)
        return -1;
    const int lockCols = m_grid.GetLockedColumns();
    long pos = m_shWidth;
    // A hidden column adds nothing to pos, so no x can fall on it.
    for (int c = 0; c < lockCols; ++c) {
        pos += m_grid.GetColWidth(c);
        if (x < pos)
            return c;
    }
    // Columns between the locked ones and m_leftCol are scrolled away and skipped. With a heading
    // of 30, one locked column, widths of 75 and m_leftCol 3, x = 110 lies past the locked edge at
    // 105 and gives column 3.
    for (int c = m_leftCol; c < m_grid.GetNumberCols(); ++c) {
        pos += m_grid.GetColWidth(c);
        if (x < pos)
            return c;
    }
    return -2;
}

long CUGGridGeometry::RowAt(int y) const
{
    if (y < m_thHeight)
        return -1;
    const long lockRows = m_grid.GetLockedRows();
    long pos = m_thHeight;
    for (long r = 0; r < lockRows; ++r) {
        pos += m_grid.GetRowHeight(r);
        if (y < pos)
            return r;
    }
    for (long r = m_topRow; r < m_grid.GetNumberRows(); ++r) {
        pos += m_grid.GetRowHeight(r);
        if (y < pos)
            return r;
    }
    return -2;
}

int CUGGridGeometry::HitTest(QPoint point, int* col, long* row) const
{
    if (point.x() < 0 || point.y() < 0)
        return 0;
    const int c = ColAt(point.x());
    const long r = RowAt(point.y());
    // The outputs are left as they were when the point hits nothing.
    if (c == -2 || r == -2)
        return 0;
    *col = c;
    *row = r;
    if (c == -1 && r == -1)
        return UG_CORNERBUTTON;
    if (r == -1)
        return UG_TOPHEADING;
    if (c == -1)
        return UG_SIDEHEADING;
    return UG_GRID;
}

QRect CUGGridGeometry::CellRect(int col, long row) const
{
    int startCol = col;
    long startRow = row;
    // A join is placed by its first cell, so that cell, not the one asked for, decides between the
    // locked and the scrolled origin.
    m_grid.GetJoinStartCell(&startCol, &startRow);
    int originX = 0, originY = 0;
    int regionCol = -1;
    long regionRow = -1;
    if (startCol >= 0) {
        const bool locked = startCol < m_grid.GetLockedColumns();
        regionCol = locked ? 0 : m_leftCol;
        originX = m_shWidth + (locked ? 0 : m_lockedWidth);
    }
    if (startRow >= 0) {
        const bool locked = startRow < m_grid.GetLockedRows();
        regionRow = locked ? 0 : m_topRow;
        originY = m_thHeight + (locked ? 0 : m_lockedHeight);
    }
    CUGPainter::Region region;
    region.startCol = regionCol;
    region.startRow = regionRow;
    region.origin = QPoint(originX, originY);
    QRect rect = m_painter.CellRect(region, col, row);
    if (const CUGJoinTable::Join* j = FrozenJoin(col, row)) {
        const int xScroll = m_shWidth + m_lockedWidth;
        rect.setLeft(m_shWidth + int(m_grid.GetColPos(j->startCol)));
        // The right edge is inclusive, hence the -1. With a heading of 30, widths of 75, 2 locked
        // columns and m_leftCol 4, a join over columns 1 to 5 runs from 105 to 180 + (450 - 300) -
        // 1 = 329; one ending at column 3 stops at 179.
        rect.setRight(j->endCol >= m_leftCol
                          ? xScroll + int(m_grid.GetColPos(j->endCol + 1) - m_grid.GetColPos(m_leftCol)) - 1
                          : xScroll - 1);
    }
    return rect;
}

int CUGGridGeometry::LastVisibleCol() const
{
    long pos = m_shWidth + m_lockedWidth;
    int c = m_leftCol;
    for (; c < m_grid.GetNumberCols() - 1; ++c) {
        pos += m_grid.GetColWidth(c);
        // A column cut by the window's edge still counts as visible; the walk stops once the next
        // one would start outside.
        if (pos >= m_viewport.width())
            break;
    }
    // When every column is locked, m_leftCol may equal the column count; the result then lies
    // below m_leftCol and Regions drops the empty span.
    return std::min(c, m_grid.GetNumberCols() - 1);
}

long CUGGridGeometry::LastVisibleRow() const
{
    long pos = m_thHeight + m_lockedHeight;
    long r = m_topRow;
    for (; r < m_grid.GetNumberRows() - 1; ++r) {
        pos += m_grid.GetRowHeight(r);
        if (pos >= m_viewport.height())
            break;
    }
    return std::min(r, m_grid.GetNumberRows() - 1);
}

int CUGGridGeometry::MaxLeftCol() const
{
    const int lockCols = m_grid.GetLockedColumns();
    const long room = m_viewport.width() - m_shWidth - m_lockedWidth;
    int c = m_grid.GetNumberCols();
    long used = 0;
    // Counts back from the last column while whole columns fit. Ten columns of 75 with room for
    // 270 give 7, as three take 225 and a fourth would need 300.
    while (c > lockCols && used + m_grid.GetColWidth(c - 1) <= room) {
        used += m_grid.GetColWidth(c - 1);
        --c;
    }
    // If not even the last column fits, c is still the column count and is pulled back to the last
    // column. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    return std::clamp(c, lockCols, std::max(lockCols, m_grid.GetNumberCols() - 1));
}

long CUGGridGeometry::MaxTopRow() const
{
    const long lockRows = m_grid.GetLockedRows();
    const long room = m_viewport.height() - m_thHeight - m_lockedHeight;
    long r = m_grid.GetNumberRows();
    long used = 0;
    while (r > lockRows && used + m_grid.GetRowHeight(r - 1) <= room) {
        used += m_grid.GetRowHeight(r - 1);
        --r;
    }
    return std::clamp(r, lockRows, std::max(lockRows, m_grid.GetNumberRows() - 1));
}

int CUGGridGeometry::LeftColToShow(int col) const
{
    if (col < m_grid.GetLockedColumns())
        return m_leftCol;
    if (col < m_leftCol)
        return col;
    const long room = m_viewport.width() - m_shWidth - m_lockedWidth;
    int left = m_leftCol;
    // Moves on only until the right edge of col fits: with widths of 75, room for 270 and
    // m_leftCol 0, column 5 gives 3. A column wider than the room ends up first, as left stops at
    // col.
    while (left < col && m_grid.GetColPos(col + 1) - m_grid.GetColPos(left) > room)
        ++left;
    return left;
}

long CUGGridGeometry::TopRowToShow(long row) const
{
    if (row < m_grid.GetLockedRows())
        return m_topRow;
    if (row < m_topRow)
        return row;
    const long room = m_viewport.height() - m_thHeight - m_lockedHeight;
    long top = m_topRow;
    // Stops at the row itself, so a row taller than the room shows from its top.
    while (top < row && m_grid.GetRowPos(row + 1) - m_grid.GetRowPos(top) > room)
        ++top;
    return top;
}
