/*
 * Cuts a cell range into printable pages and draws one page at a time. Init turns margins and cell
 * sizes into device pixels, picks the scale and fills m_pages; DrawPage then works from the pages,
 * scale, origin and heading flags that Init left, so Init has to run first. Only cell indices are
 * stored, so DrawPage needs the grid that was laid out, with its sizes unchanged. The painter does
 * the cell drawing, and the frame is added here on top of it.
 */
#include "platform/grid/CUGPrintLayout.h"

#include "platform/grid/CUGCellType.h"
#include "platform/grid/CUGGridModel.h"
#include "platform/grid/CUGPainter.h"

#include <algorithm>
#include <cmath>

namespace {
// At 600 dpi this gives 600 / 25.4 * 0.25 = 5.9 device pixels per grid pixel, so a column 80
// pixels wide prints 20 mm wide.
constexpr double kMmPerGridPixel = 0.25;
constexpr double kMmPerInch = 25.4;
} // namespace

// Fills each run greedily. With three cells of 100 at scale 2 and a length of 450, the first two
// use 400 and the third would need 600, so the runs are (0,1) and (2,2). Both ends are inclusive
// and visible; hidden indices may lie between them. The half pixel of tolerance keeps a cell that
// fits but for a small rounding difference.
template <typename Size>
std::vector<std::pair<long, long>> CUGPrintLayout::Split(const std::vector<long>& indices, Size size, double length,
                                                          double scale)
{
    std::vector<std::pair<long, long>> runs;
    size_t i = 0;
    while (i < indices.size()) {
        const size_t first = i;
        double used = size(indices[i]) * scale;
        ++i;
        // Always at least one cell per page; a cell larger than the page is cut off.
        while (i < indices.size() && used + size(indices[i]) * scale <= length + 0.5) {
            used += size(indices[i]) * scale;
            ++i;
        }
        runs.emplace_back(indices[first], indices[i - 1]);
    }
    return runs;
}

int CUGPrintLayout::Init(const CUGGridModel& grid, int deviceWidth, int deviceHeight, double dpiX, double dpiY,
                         int startCol, long startRow, int endCol, long endRow)
{
    // Cleared before the range is checked, so a rejected range leaves no pages and DrawPage
    // refuses every page number.
    m_pages.clear();
    if (startCol > endCol)
        std::swap(startCol, endCol);
    if (startRow > endRow)
        std::swap(startRow, endRow);
    // Clamping follows the swap: columns 5 to -3 become -3 to 5 and then 0 to 5. A range wholly
    // outside the grid ends up reversed here and is rejected below.
    startCol = std::max(startCol, 0);
    startRow = std::max(startRow, 0L);
    endCol = std::min(endCol, grid.GetNumberCols() - 1);
    endRow = std::min(endRow, grid.GetNumberRows() - 1);
    if (startCol > endCol || startRow > endRow || deviceWidth <= 0 || deviceHeight <= 0 || dpiX <= 0 || dpiY <= 0)
        return 0;

    std::vector<long> cols, rows;
    for (int c = startCol; c <= endCol; ++c)
        if (grid.GetColWidth(c) > 0)
            cols.push_back(c);
    for (long r = startRow; r <= endRow; ++r)
        if (grid.GetRowHeight(r) > 0)
            rows.push_back(r);
    // From here on both lists have an entry, which front(), back() and the divisions by the totals
    // rely on.
    if (cols.empty() || rows.empty())
        return 0;

    m_topHeading = grid.PrintGetOption(UG_PRINT_TOPHEADING) != 0 && grid.GetTH_Height() > 0;
    m_sideHeading = grid.PrintGetOption(UG_PRINT_SIDEHEADING) != 0 && grid.GetSH_Width() > 0;
    m_frame = grid.PrintGetOption(UG_PRINT_FRAME) != 0;
    const double pxPerMmX = dpiX / kMmPerInch;
    const double pxPerMmY = dpiY / kMmPerInch;
    const double left = grid.PrintGetOption(UG_PRINT_LEFTMARGIN) * pxPerMmX;
    const double top = grid.PrintGetOption(UG_PRINT_TOPMARGIN) * pxPerMmY;
    const double right = grid.PrintGetOption(UG_PRINT_RIGHTMARGIN) * pxPerMmX;
    const double bottom = grid.PrintGetOption(UG_PRINT_BOTTOMMARGIN) * pxPerMmY;
    m_origin = QPoint(int(std::lround(left)), int(std::lround(top)));
    const double headW = m_sideHeading ? grid.GetSH_Width() : 0;
    const double headH = m_topHeading ? grid.GetTH_Height() : 0;
    // At least one pixel, so that margins wider than the page still give a positive scale when
    // fitting.
    const double availW = std::max(1.0, deviceWidth - left - right);
    const double availH = std::max(1.0, deviceHeight - top - bottom);

    m_scale = kMmPerGridPixel * pxPerMmX;
    auto colWidth = [&](long c) { return double(grid.GetColWidth(int(c))); };
    auto rowHeight = [&](long r) { return double(grid.GetRowHeight(r)); };
    if (grid.PrintGetOption(UG_PRINT_FITTOPAGE)) {
        double totalW = headW, totalH = headH;
        for (long c : cols)
            totalW += colWidth(c);
        for (long r : rows)
            totalH += rowHeight(r);
        // Taking the minimum means fitting only shrinks. If the normal scale is 5.9, 4000 pixels
        // are available and the columns with heading total 1000, the width allows 4.0; the height
        // may lower it further.
        m_scale = std::min({m_scale, availW / totalW, availH / totalH});
        m_pages.push_back(Page{int(cols.front()), int(cols.back()), rows.front(), rows.back()});
        return GetPageCount();
    }
    // The headings are drawn on every page, so their scaled size is taken off the length of each
    // run.
    const auto colRuns = Split(cols, colWidth, availW - headW * m_scale, m_scale);
    const auto rowRuns = Split(rows, rowHeight, availH - headH * m_scale, m_scale);
    // With two column runs and three row runs, pages 1 to 3 go down the first columns and pages 4
    // to 6 down the second.
    for (const auto& cr : colRuns)
        for (const auto& rr : rowRuns)
            m_pages.push_back(Page{int(cr.first), int(cr.second), rr.first, rr.second});
    return GetPageCount();
}

int CUGPrintLayout::DrawPage(const CUGGridModel& grid, QPainter* dc, int page) const
{
    if (!dc || page < 1 || page > GetPageCount())
        return UG_ERROR;
    const Page& p = m_pages[size_t(page - 1)];
    CUGPainter painter(grid, m_scale, true);
    const int headW = m_sideHeading ? int(std::lround(grid.GetSH_Width() * m_scale)) : 0;
    const int headH = m_topHeading ? int(std::lround(grid.GetTH_Height() * m_scale)) : 0;
    const QPoint cellsOrigin = m_origin + QPoint(headW, headH);
    // Made before the headings are drawn because the frame below also needs its clip, whose bottom
    // right corner is the end of the printed cells.
    const CUGPainter::Region cells = painter.MakeRegion(p.startCol, p.startRow, p.endCol, p.endRow, cellsOrigin);
    dc->save();
    if (m_topHeading)
        painter.DrawRegion(dc, painter.MakeRegion(p.startCol, -1, p.endCol, -1, QPoint(cellsOrigin.x(), m_origin.y())));
    if (m_sideHeading)
        painter.DrawRegion(dc, painter.MakeRegion(-1, p.startRow, -1, p.endRow, QPoint(m_origin.x(), cellsOrigin.y())));
    if (m_topHeading && m_sideHeading)
        painter.DrawRegion(dc, painter.MakeRegion(-1, -1, -1, -1, m_origin));
    painter.DrawRegion(dc, cells);
    if (m_frame) {
        // One grid pixel thick, but at least one device pixel, so a strongly shrunk page keeps its
        // frame: scale 5.9 gives 6, scale 0.3 gives 1.
        const int w = std::max(1, int(std::lround(m_scale)));
        const QRect frame(m_origin, cells.clip.bottomRight());
        const QColor black(Qt::black);
        dc->setPen(Qt::NoPen);
        dc->setBrush(Qt::NoBrush);
        CUGCellType::FillRect(dc, QRect(frame.left(), frame.top(), frame.width(), w), black);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With top 10, height
        // 100 and w 6, bottom() is 109 and the line covers rows 104 to 109.
        CUGCellType::FillRect(dc, QRect(frame.left(), frame.bottom() + 1 - w, frame.width(), w), black);
        CUGCellType::FillRect(dc, QRect(frame.left(), frame.top(), w, frame.height()), black);
        CUGCellType::FillRect(dc, QRect(frame.right() + 1 - w, frame.top(), w, frame.height()), black);
    }
    dc->restore();
    return UG_SUCCESS;
}
