#pragma once
// Draws cell ranges of a grid onto any QPainter at a scale (device pixels per grid
// pixel), for the screen and for printing alike. Hidden rows and columns are
// skipped, a joined field is drawn as one cell governed by its top-left cell, and
// each cell is drawn by its cell type.
#include <QPainter>
#include <QPoint>
#include <QRect>

class CUGGridModel;
class CUGTextQueue;

class CUGPainter {
public:
    // A contiguous range of columns and rows (headings: -1) laid out from origin,
    // the device position of the range's top-left corner, and clipped to clip.
    struct Region {
        int startCol = 0;
        long startRow = 0;
        int endCol = -1;
        long endRow = -1;
        QPoint origin;
        QRect clip;
        // Joins that start before this column and reach beyond it are laid out by the
        // caller (a join from the locked columns into the scrolled ones), not here.
        int frozenCols = 0;
    };

    CUGPainter(const CUGGridModel& grid, double scale, bool printing);

    // Whether the selection and the current cell are drawn (not when printing).
    void SetShowSelection(bool show) { m_showSelection = show; }

    void DrawRegion(QPainter* dc, const Region& region) const;
    // Draws one cell (or join, by its top-left cell) into rect, clipped to clip.
    void DrawCellAt(QPainter* dc, const QRect& rect, const QRect& clip, int col, long row) const;
    // Device rectangle of a cell (or its join) laid out in a region.
    QRect CellRect(const Region& region, int col, long row) const;
    // The region of a range laid out from an origin, clipped to its own extent.
    Region MakeRegion(int startCol, long startRow, int endCol, long endRow, QPoint origin) const;
    int ColX(const Region& region, int col) const;
    int RowY(const Region& region, long row) const;

private:
    // texts: the region's queue for the texts that wait for the end of it; none for a
    // cell drawn alone.
    void DrawCell(QPainter* dc, const QRect& rect, int col, long row, CUGTextQueue* texts = nullptr) const;

    const CUGGridModel& m_grid;
    double m_scale;
    bool m_printing;
    bool m_showSelection = false;
};
