// One full repaint of a 1/3-octave level table (36 rows x 60 columns) offscreen.
#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGPainter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Frequency column, average columns and eleven five-column measurement groups,
// filled the way the level tables fill theirs.
void BuildLevelTable(CUGGridModel& m)
{
    // Column 0 holds the frequency, columns 1 to 3 the averages, and 4 to 58 the eleven groups of
    // five (4 + 11 * 5 = 59). Column 59 is left over: it gets a width and values but no heading.
    const int cols = 60;
    const long rows = 36;
    m.SetNumberCols(cols);
    m.SetNumberRows(rows);
    m.SetGridLines(0);
    m.SetDefRowHeight(20);
    m.SetDefFont(m.AddFont("Arial", 15, 400));
    const int bold = m.AddFont("Arial", 16, 600);
    const int heading = m.AddFont("Arial", 15, 600);
    CUGCell def;
    def.SetReadOnly(1);
    def.SetAlignment(UG_ALIGNRIGHT);
    m.SetGridDefault(&def);
    // The fifth column of a group has width 0, so a group is 45 + 30 + 30 + 45 = 150 wide.
    const int widths[5] = {45, 30, 30, 45, 0};
    m.SetColWidth(0, 80);
    for (int c = 1; c < cols; ++c)
        m.SetColWidth(c, c < 4 ? 50 : widths[(c - 4) % 5]);
    m.SetRowHeight(0, 30);
    m.SetRowHeight(1, 30);
    // Both locks must match the layout: groups start at column 4, and values start at row 2, below
    // the two heading rows.
    m.LockColumns(4);
    m.LockRows(2);
    // The bound admits only whole groups, so c takes 4, 9, ... 54. Integer division then numbers
    // the titles 0 (4 / 5) to 10 (54 / 5).
    for (int c = 4; c + 4 < cols; c += 5) {
        m.JoinCells(c, 0, c + 4, 0);
        m.JoinCells(c, -1, c + 4, -1);
        CUGCell* title = m.EditCell(c, 0);
        title->SetText(QString("Measurement %1").arg(c / 5));
        title->SetFont(bold);
        title->SetAlignment(UG_ALIGNLEFT | UG_ALIGNVCENTER);
        const char* heads[5] = {"L", "S", "N", "Corr.", "S/N"};
        for (int k = 0; k < 5; ++k) {
            CUGCell* h = m.EditCell(c + k, 1);
            h->SetText(heads[k]);
            h->SetFont(heading);
            h->SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
            h->SetBorder(3);
        }
    }
    for (long r = 2; r < rows; ++r) {
        CUGCell* f = m.EditCell(0, r);
        // Row 2 gives 20 and row 35 gives 680.
        f->SetNumber(20.0 * (r - 1));
        f->SetNumberDecimals(0);
        f->SetBorder(1);
        for (int c = 1; c < cols; ++c) {
            CUGCell* cell = m.EditCell(c, r);
            // Position within the group: columns 1 to 3 give 0 to 2, column 4 gives 0 again and
            // column 8 gives 4, the zero-width column that stays without text.
            const int kind = c < 4 ? c - 1 : (c - 4) % 5;
            cell->SetBorder(kind == 0 ? 1 : 0);
            switch (kind) {
            // Varies the text from cell to cell but not from run to run: row 2, column 4 gives
            // 40.0 + 18 / 10.0 = 41.8.
            case 0: cell->SetText(QString::number(40.0 + (r * 7 + c) % 500 / 10.0, 'f', 1)); break;
            case 1: cell->SetText(r % 7 == 0 ? "H" : ""); break;
            case 2: cell->SetText("16"); break;
            case 3: cell->SetText(QString::number(((r + c) % 30) / 10.0, 'f', 1)); break;
            default: break;
            }
        }
    }
}

void BM_PaintFullLevelTable(benchmark::State& state)
{
    // Model, painter and image are set up once, outside the timed loop; clearing the image is
    // timed with the drawing.
    CUGGridModel m;
    BuildLevelTable(m);
    CUGPainter painter(m, 1.0, false);
    painter.SetShowSelection(true);
    // The last column and row are inclusive, hence the - 1.
    const CUGPainter::Region region = painter.MakeRegion(0, 0, m.GetNumberCols() - 1, m.GetNumberRows() - 1, QPoint());
    QImage image(region.clip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter dc(&image);
        painter.DrawRegion(&dc, region);
    }
    state.counters["cells"] = double(m.GetNumberCols()) * double(m.GetNumberRows());
}
BENCHMARK(BM_PaintFullLevelTable)->Unit(benchmark::kMillisecond);

// The grid window's repaint (its cell area, as an update paints it) of a window
// that shows the whole table.
void BM_RepaintGridWindow(benchmark::State& state)
{
    // A widget, so a QApplication must exist before this runs.
    CUGCtrl grid;
    BuildLevelTable(grid.GetModel());
    // 60 and 36 are one past the last column and row; they must change together with the counts in
    // BuildLevelTable.
    const long w = grid.GetModel().GetColPos(60) + grid.GetSH_Width() + 2;
    const long h = grid.GetModel().GetRowPos(36) + grid.GetTH_Height() + 2;
    grid.resize(int(w), int(h));
    grid.RedrawAll();
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter dc(&image);
        // DrawChildren alone replaces the default flags, so render() does not paint the window
        // background first.
        grid.viewport()->render(&dc, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}
BENCHMARK(BM_RepaintGridWindow)->Unit(benchmark::kMillisecond);

} // namespace
