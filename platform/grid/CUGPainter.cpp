/*
 * Paints a rectangular part of the grid, turning grid positions into scaled pixels. DrawRegion
 * walks the visible cells and hands each one, or each join once, to DrawCell, which fetches the
 * cell's data and lets its cell type draw it. Texts may be queued on the way and are drawn after
 * all cells of the region. The painter only reads the grid, and join pointers are held during a
 * region, so the joins must not change while it draws.
 */
#include "platform/grid/CUGPainter.h"

#include "platform/grid/CUGCellType.h"
#include "platform/grid/CUGGridModel.h"

#include <cmath>
#include <unordered_set>

CUGPainter::CUGPainter(const CUGGridModel& grid, double scale, bool printing)
    : m_grid(grid), m_scale(scale > 0 ? scale : 1.0), m_printing(printing)
{
}

int CUGPainter::ColX(const Region& region, int col) const
{
    // The summed offset is rounded, not each width, so errors don't add up and neighbours meet
    // without gaps: at scale 1.5, columns 25 wide start at 0, 38 and 75.
    const long offset = m_grid.GetColPos(col) - m_grid.GetColPos(region.startCol);
    return region.origin.x() + int(std::lround(offset * m_scale));
}

int CUGPainter::RowY(const Region& region, long row) const
{
    const long offset = m_grid.GetRowPos(row) - m_grid.GetRowPos(region.startRow);
    return region.origin.y() + int(std::lround(offset * m_scale));
}

CUGPainter::Region CUGPainter::MakeRegion(int startCol, long startRow, int endCol, long endRow, QPoint origin) const
{
    Region region;
    region.startCol = startCol;
    region.startRow = startRow;
    region.endCol = endCol;
    region.endRow = endRow;
    region.origin = origin;
    // QRect includes its bottom right point, hence the -1: the clip ends one pixel before the next
    // column and row begin.
    region.clip = QRect(QPoint(origin), QPoint(ColX(region, endCol + 1) - 1, RowY(region, endRow + 1) - 1));
    return region;
}

QRect CUGPainter::CellRect(const Region& region, int col, long row) const
{
    int c2 = col;
    long r2 = row;
    if (const CUGJoinTable::Join* j = m_grid.GetJoins().Find(col, row)) {
        col = j->startCol;
        row = j->startRow;
        c2 = j->endCol;
        r2 = j->endRow;
    }
    return QRect(QPoint(ColX(region, col), RowY(region, row)),
                 QPoint(ColX(region, c2 + 1) - 1, RowY(region, r2 + 1) - 1));
}

void CUGPainter::DrawRegion(QPainter* dc, const Region& region) const
{
    if (region.clip.isEmpty() || region.endCol < region.startCol || region.endRow < region.startRow)
        return;
    dc->save();
    dc->setClipRect(region.clip, Qt::IntersectClip);
    CUGTextQueue texts;
    const CUGJoinTable& joins = m_grid.GetJoins();
    std::unordered_set<const CUGJoinTable::Join*> drawn;
    for (long row = region.startRow; row <= region.endRow; ++row) {
        const int y = RowY(region, row);
        if (y > region.clip.bottom())
            break;
        const int yNext = RowY(region, row + 1);
        if (yNext <= region.clip.top() || m_grid.GetRowHeight(row) == 0)
            continue;
        for (int col = region.startCol; col <= region.endCol; ++col) {
            const int x = ColX(region, col);
            if (x > region.clip.right())
                break;
            const int xNext = ColX(region, col + 1);
            if (m_grid.GetColWidth(col) == 0)
                continue;
            if (const CUGJoinTable::Join* j = joins.Find(col, row)) {
                // A join is met again at each of its visible cells; only the first one draws it.
                if (!drawn.insert(j).second)
                    continue;
                // A join across the frozen edge is left out here: with 2 frozen columns, one over
                // 1..3 is skipped while one over 0..1 is drawn.
                if (j->startCol < region.frozenCols && j->endCol >= region.frozenCols)
                    continue;
                // The full rectangle of the join, which may begin outside the region; the clip
                // cuts it. This comes before the left edge test below because a join can reach
                // into the clip when this cell doesn't.
                const QRect rect = CellRect(region, col, row);
                if (rect.intersects(region.clip))
                    DrawCell(dc, rect, j->startCol, j->startRow, &texts);
                continue;
            }
            if (xNext <= region.clip.left())
                continue;
            DrawCell(dc, QRect(QPoint(x, y), QPoint(xNext - 1, yNext - 1)), col, row, &texts);
        }
    }
    // Must come before restore, so that the queued texts are still cut to the region.
    texts.Draw(dc);
    dc->restore();
}

void CUGPainter::DrawCellAt(QPainter* dc, const QRect& rect, const QRect& clip, int col, long row) const
{
    if (clip.isEmpty())
        return;
    dc->save();
    dc->setClipRect(clip, Qt::IntersectClip);
    DrawCell(dc, rect, col, row);
    dc->restore();
}

void CUGPainter::DrawCell(QPainter* dc, const QRect& rect, int col, long row, CUGTextQueue* texts) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    CUGCell cell;
    m_grid.GetCellIndirect(col, row, &cell);
    const bool heading = col < 0 || row < 0;
    // A join arrives by its top-left cell, so that cell alone decides whether it shows as current
    // or selected.
    const bool current = m_showSelection && !heading && col == m_grid.GetCurrentCol() && row == m_grid.GetCurrentRow();
    const bool selected = m_showSelection && !heading && m_grid.GetMultiSelect().IsSelected(col, row);
    CUGCellType* type = m_grid.GetCellType(cell.GetCellType());
    const bool gridLines = m_grid.GetGridLines() && !heading;
    const bool focus = current && (m_grid.GetCurrentCellMode() & UG_CELLMODE_FOCUS);
    // Grid lines and the focus frame are drawn over the cell after its text, which must
    // then not wait.
    type->SetDrawState(m_scale, m_printing, gridLines || focus ? nullptr : texts);
    // OnDraw gets a copy it may change; grid lines and focus frame still need the full rectangle.
    QRect r = rect;
    type->OnDraw(dc, &r, col, row, &cell, selected ? 1 : 0, current ? 1 : 0);
    // The type object belongs to the grid's side and outlives the queue, which is local to
    // DrawRegion.
    type->SetDrawState(m_scale, m_printing);
    if (gridLines) {
        // At least one pixel, so lines don't vanish at small scales: 0.4 gives 1, 2.4 gives 2.
        // They lie inside the cell, along its right and bottom edges.
        const int w = std::max(1, int(std::lround(m_scale)));
        const QColor line(192, 192, 192);
        CUGCellType::FillRect(dc, QRect(rect.right() + 1 - w, rect.top(), w, rect.height()), line);
        CUGCellType::FillRect(dc, QRect(rect.left(), rect.bottom() + 1 - w, rect.width(), w), line);
    }
    if (focus) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        pen.setCosmetic(true);
        dc->setPen(pen);
        dc->setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen reaches one pixel past the QRect, so -2 on the far
        // sides matches the 1 on the near ones: in a cell over 0..99 the frame runs from 1 to 98.
        dc->drawRect(rect.adjusted(1, 1, -2, -2));
    }
}
