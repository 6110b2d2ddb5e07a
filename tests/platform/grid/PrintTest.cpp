#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGPainter.h"
#include "platform/grid/CUGPrintLayout.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double kDpi = 300.0;

// A table of 5 columns and 40 rows of 20 grid pixels (5 mm each when printed).
void FillTable(CUGGridModel& m, long rows = 40)
{
    m.SetNumberCols(5);
    m.SetNumberRows(rows);
    m.SetDefColWidth(75);
    m.SetDefRowHeight(20);
    m.SetDefFont(m.AddFont("Arial", 15, 400));
    m.SetGridLines(0);
    for (long r = 0; r < rows; ++r) {
        m.EditCell(0, r)->SetText(QString("row %1").arg(r));
        m.EditCell(1, r)->SetBorder(UG_BDR_LTHIN | UG_BDR_TTHIN);
    }
    m.PrintSetOption(UG_PRINT_LEFTMARGIN, 10);
    m.PrintSetOption(UG_PRINT_TOPMARGIN, 22);
    m.PrintSetOption(UG_PRINT_RIGHTMARGIN, 0);
    m.PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);
}

// A4 landscape at 300 dpi without page margins: 3508 x 2480 device pixels.
constexpr int kLandscapeW = 3508;
constexpr int kLandscapeH = 2480;

int Ink(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

// A page drawn by draw into a PDF at a printer's 1200 dpi, rendered by pdftoppm at dpi.
QImage RenderedPage(const QString& name, int dpi, const std::function<void(QPainter&)>& draw)
{
    const QString dir = vt::test::artifactDir();
    const QString pdf = dir + "/" + name + ".pdf";
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter dc(&writer);
        draw(dc);
    }
    const QString prefix = dir + "/" + name + QString("-%1dpi").arg(dpi);
    QProcess render;
    render.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, prefix});
    if (!vt::test::waitForEnd(render, 60000) || vt::test::exitCodeOf(render) != 0)
        return QImage();
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(GridPrintLayout, FortyRowsSplitAtCellBoundariesAcrossTwoPages)
{
    CUGGridModel m;
    FillTable(m);
    CUGPrintLayout layout;
    // 188 mm below the 22 mm top margin hold 37 rows of 5 mm.
    ASSERT_EQ(layout.Init(m, kLandscapeW, kLandscapeH, kDpi, kDpi, 0, 0, 4, 39), 2);
    EXPECT_NEAR(layout.GetScale(), 0.25 * kDpi / 25.4, 1e-9);
    EXPECT_EQ(layout.GetPages()[0].startRow, 0);
    EXPECT_EQ(layout.GetPages()[0].endRow, 36);
    EXPECT_EQ(layout.GetPages()[1].startRow, 37);
    EXPECT_EQ(layout.GetPages()[1].endRow, 39);

    // A hidden row takes no room: row 37 moves onto the first page.
    m.SetRowHeight(10, 0);
    ASSERT_EQ(layout.Init(m, kLandscapeW, kLandscapeH, kDpi, kDpi, 0, 0, 4, 39), 2);
    EXPECT_EQ(layout.GetPages()[0].endRow, 37);
    EXPECT_EQ(layout.GetPages()[1].startRow, 38);
}

TEST(GridPrintLayout, WideRangesGoDownThenAcross)
{
    CUGGridModel m;
    FillTable(m);
    m.SetNumberCols(30);
    m.SetColWidth(29, 0);
    CUGPrintLayout layout;
    // 287 mm of width hold 15 columns of 18.75 mm; 29 visible columns need 2 chunks.
    ASSERT_EQ(layout.Init(m, kLandscapeW, kLandscapeH, kDpi, kDpi, 0, 0, 29, 39), 4);
    const auto& p = layout.GetPages();
    EXPECT_EQ(std::make_tuple(p[0].startCol, p[0].endCol, p[0].startRow), std::make_tuple(0, 14, 0L));
    EXPECT_EQ(std::make_tuple(p[1].startCol, p[1].endCol, p[1].startRow), std::make_tuple(0, 14, 37L));
    EXPECT_EQ(std::make_tuple(p[2].startCol, p[2].endCol, p[2].startRow), std::make_tuple(15, 28, 0L));
    EXPECT_EQ(layout.Init(m, kLandscapeW, kLandscapeH, kDpi, kDpi, 29, 0, 29, 39), 0) << "only hidden cells";
    EXPECT_EQ(layout.Init(m, kLandscapeW, kLandscapeH, kDpi, kDpi, 40, 0, 50, 39), 0) << "outside the grid";
    EXPECT_EQ(layout.DrawPage(m, nullptr, 1), UG_ERROR);
}

TEST(GridPrintLayout, OnePageFormShrinksToFit)
{
    CUGGridModel m;
    m.SetNumberCols(71);
    m.SetNumberRows(80);
    m.SetDefColWidth(10);
    m.SetDefRowHeight(17);
    m.PrintSetOption(UG_PRINT_FITTOPAGE, 1);
    m.PrintSetOption(UG_PRINT_TOPMARGIN, 20);
    m.PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);
    CUGPrintLayout layout;
    // A4 portrait: 2480 x 3508; the 1360 grid pixels of height must fit 277 mm.
    ASSERT_EQ(layout.Init(m, 2480, 3508, kDpi, kDpi, 0, 0, 70, 79), 1);
    const double availH = 3508 - 20 * kDpi / 25.4;
    EXPECT_NEAR(layout.GetScale(), availH / 1360.0, 1e-9);
    // A form that fits keeps the table scale.
    m.SetNumberRows(40);
    ASSERT_EQ(layout.Init(m, 2480, 3508, kDpi, kDpi, 0, 0, 70, 39), 1);
    EXPECT_NEAR(layout.GetScale(), 0.25 * kDpi / 25.4, 1e-9);
}

TEST(GridPrinting, TablePrintsIntoAPdfThatPdftoppmRenders)
{
    CUGCtrl grid;
    FillTable(grid.GetModel());
    const QString dir = vt::test::artifactDir();
    const QString pdf = dir + "/grid_print.pdf";
    QFile::remove(pdf);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(int(kDpi));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter dc(&writer);
        const int pages = grid.PrintInit(&dc, 0, 0, 4, 39);
        ASSERT_EQ(pages, 2);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                writer.newPage();
            ASSERT_EQ(grid.PrintPage(&dc, page), UG_SUCCESS);
        }
        EXPECT_EQ(grid.PrintPage(&dc, 3), UG_ERROR);
    }
    const QString prefix = dir + "/grid_print_page";
    QProcess render;
    render.start("pdftoppm", {"-r", "30", "-png", pdf, prefix});
    ASSERT_TRUE(vt::test::waitForEnd(render, 60000));
    ASSERT_EQ(vt::test::exitCodeOf(render), 0)
        << vt::test::describeEnd(render).toStdString() << ' ' << render.readAllStandardError().toStdString();
    const QImage page1(prefix + "-1.png");
    const QImage page2(prefix + "-2.png");
    ASSERT_FALSE(page1.isNull());
    ASSERT_FALSE(page2.isNull());
    EXPECT_FALSE(QFile::exists(prefix + "-3.png"));
    // At 30 dpi a mm is 1.18 pixels: the table starts 22 mm down and 10 mm in.
    const double px = 30 / 25.4;
    EXPECT_EQ(Ink(page1, QRect(0, 0, page1.width(), int(21 * px))), 0) << "top margin stays empty";
    EXPECT_EQ(Ink(page1, QRect(0, 0, int(9 * px), page1.height())), 0) << "left margin stays empty";
    EXPECT_GT(Ink(page1, QRect(int(10 * px), int(22 * px), int(20 * px), int(10 * px))), 0);
    EXPECT_GT(Ink(page1, QRect(0, int(200 * px), page1.width(), int(8 * px))), 0) << "row 36 at the bottom";
    // Page 2 holds rows 37 to 39 only: 15 mm under the margin.
    EXPECT_GT(Ink(page2, QRect(int(10 * px), int(22 * px), int(20 * px), int(10 * px))), 0);
    EXPECT_EQ(Ink(page2, QRect(0, int(39 * px), page2.width(), page2.height())), 0);
}

// A print draws the texts of a region after its cells. The page renders as it does with
// every text drawn in its cell, one cell after the other: texts in colours over
// backgrounds and borders of others, a number drawn smaller to fit, texts whose letters
// come near their cell's lower or right edge before a cell with a border and a
// background, a text longer than its cell, a wrapped text, a joined field, and the
// region's edge cutting through texts.
TEST(GridPrinting, TextsDrawnAfterTheCellsRenderAsDrawnInEachCell)
{
    CUGCtrl grid;
    CUGGridModel& m = grid.GetModel();
    m.SetNumberCols(7);
    m.SetNumberRows(8);
    m.SetDefColWidth(70);
    m.SetDefRowHeight(20);
    m.SetDefFont(m.AddFont("Arial", 15, 400));
    m.SetGridLines(0);
    const short all = UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN | UG_BDR_BTHIN;
    for (long r = 0; r < 8; ++r) {
        m.EditCell(0, r)->SetText(QString("row %1").arg(r));
        m.EditCell(0, r)->SetBorder(UG_BDR_LTHIN | UG_BDR_TTHIN);
        CUGCell* number = m.EditCell(1, r);
        number->SetText(QString::number(40.5 + 7.25 * r, 'f', 2));
        number->SetAlignment(UG_ALIGNRIGHT | UG_ALIGNVCENTER);
        number->SetTextColor(QColor(200, 0, 0));
        number->SetBackColor(QColor(255, 255, 190));
        number->SetBorder(all);
        number->SetBorderColor(QColor(0, 0, 160));
        CUGCell* centred = m.EditCell(2, r);
        centred->SetText(r % 2 ? "Lw" : "dB(A)");
        centred->SetAlignment(UG_ALIGNCENTER);
        centred->SetTextColor(QColor(0, 0, 200));
        centred->SetBackColor(QColor(200, 220, 255));
        m.EditCell(3, r)->SetText("123456789.125");
        m.EditCell(3, r)->SetAlignment(UG_ALIGNRIGHT);
        CUGCell* low = m.EditCell(4, r);
        low->SetText(r % 2 ? "gjpqy" : "Qy");
        low->SetTextColor(QColor(220, 0, 0));
        low->SetBackColor(r % 2 ? QColor(255, 255, 255) : QColor(90, 160, 255));
        low->SetBorder(UG_BDR_TTHIN);
    }
    // The letters of column 4 come within a point of the lower edge of the odd rows, the
    // centred texts of column 5 (wider than the room its margins leave) as near to its
    // right edge.
    for (long r = 0; r < 8; ++r)
        m.SetRowHeight(r, r % 2 ? 18 : 20 + int(r));
    const QString wide = "MWMW";
    m.SetColWidth(5, int(std::ceil(m.GetFontTable().Shape(m.GetDefFont(), 1.0, wide).width)) + 2);
    for (long r = 0; r < 8; ++r) {
        m.EditCell(5, r)->SetText(wide);
        m.EditCell(5, r)->SetAlignment(UG_ALIGNCENTER);
        m.EditCell(5, r)->SetTextColor(QColor(0, 140, 0));
        m.EditCell(6, r)->SetBorder(UG_BDR_LTHIN);
        m.EditCell(6, r)->SetBackColor(QColor(60, 60, 200));
    }
    CUGCell* wrapped = m.EditCell(2, 6);
    wrapped->SetCellTypeEx(UGCT_NORMALMULTILINE);
    wrapped->SetText("two lines of text");
    m.SetRowHeight(6, 34);
    m.JoinCells(0, 4, 1, 5);
    m.EditCell(0, 4)->SetText("joined");
    m.EditCell(0, 4)->SetBackColor(QColor(230, 230, 230));
    // A text longer than its cell, whose end the next cell's background covers.
    m.EditCell(0, 3)->SetText("a text longer than its cell");

    const double scale = 0.25 * 1200 / 25.4; // a print's 0.25 mm per grid pixel
    CUGPainter painter(m, scale, true);
    CUGPainter::Region region = painter.MakeRegion(0, 0, 6, 7, QPoint(600, 700));
    // The region ends within its last row, whose texts it cuts.
    region.clip.setBottom(painter.RowY(region, 7) + 110);
    auto inRegion = [&](QPainter& dc) { painter.DrawRegion(&dc, region); };
    auto cellByCell = [&](QPainter& dc) {
        for (long r = 0; r <= 7; ++r)
            for (int c = 0; c <= 6; ++c) {
                const CUGJoinTable::Join* j = m.GetJoins().Find(c, r);
                if (!j || (j->startCol == c && j->startRow == r))
                    painter.DrawCellAt(&dc, painter.CellRect(region, c, r), region.clip, c, r);
            }
    };
    for (int dpi : {150, 72}) {
        const QImage queued = RenderedPage("grid_texts_after", dpi, inRegion);
        const QImage inPlace = RenderedPage("grid_texts_in_place", dpi, cellByCell);
        ASSERT_FALSE(queued.isNull());
        ASSERT_EQ(queued.size(), inPlace.size());
        EXPECT_GT(Ink(queued, queued.rect()), 0);
        int differing = 0;
        for (int y = 0; y < queued.height(); ++y)
            for (int x = 0; x < queued.width(); ++x)
                differing += queued.pixel(x, y) != inPlace.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "at " << dpi << " dpi";
        // Backgrounds of each colour, away from their texts, come out in their colours.
        auto at = [&](int col, long row) {
            const QRect cell = painter.CellRect(region, col, row);
            // Column 4's texts stand on the left, the others' on the right or centred.
            const int x = col == 4 ? cell.right() - int(5 * scale) : cell.left() + int(5 * scale);
            return QColor(queued.pixel(QPoint(x, cell.center().y()) * dpi / 1200));
        };
        for (long r : {0L, 2L}) {
            EXPECT_EQ(at(1, r), QColor(255, 255, 190)) << r << " at " << dpi << " dpi";
            EXPECT_EQ(at(2, r), QColor(200, 220, 255)) << r;
            EXPECT_EQ(at(4, r), QColor(90, 160, 255)) << r;
            EXPECT_EQ(at(6, r), QColor(60, 60, 200)) << r;
        }
    }
}

// The texts a print draws after a region's cells in one colour and font along a line are
// written as one text: the page has fewer texts than the cells, and it renders as it does
// with every text drawn in its cell. Texts in colours of their own, in bold, on lines of
// other heights and far apart stay texts of their own.
TEST(GridPrinting, TextsAlongALineAreWrittenAsOneAndRenderAsDrawnInEachCell)
{
    CUGCtrl grid;
    CUGGridModel& m = grid.GetModel();
    m.SetNumberCols(8);
    m.SetNumberRows(12);
    m.SetDefColWidth(42);
    m.SetDefRowHeight(20);
    m.SetDefFont(m.AddFont("Arial", 15, 400));
    const int bold = m.AddFont("Arial", 15, 700);
    m.SetGridLines(0);
    const short frame = UG_BDR_LTHIN | UG_BDR_TTHIN;
    for (long r = 0; r < 12; ++r) {
        m.SetRowHeight(r, 18 + int(r % 3) * 3);
        for (int c = 0; c < 8; ++c) {
            CUGCell* cell = m.EditCell(c, r);
            cell->SetText(QString::number(40.5 + 7.3 * r + 1.7 * c, 'f', 1));
            cell->SetAlignment(c % 2 ? UG_ALIGNRIGHT | UG_ALIGNVCENTER : UG_ALIGNCENTER | UG_ALIGNVCENTER);
            cell->SetBorder(frame);
        }
        m.EditCell(5, r)->SetTextColor(QColor(200, 0, 0));
        if (r % 4 == 1)
            m.EditCell(2, r)->SetFont(bold);
    }
    // A wide column puts its neighbours' texts far apart.
    m.SetColWidth(6, 160);

    const double scale = 0.25 * 1200 / 25.4;
    CUGPainter painter(m, scale, true);
    const CUGPainter::Region region = painter.MakeRegion(0, 0, 7, 11, QPoint(600, 700));
    auto inRegion = [&](QPainter& dc) { painter.DrawRegion(&dc, region); };
    auto cellByCell = [&](QPainter& dc) {
        for (long r = 0; r <= 11; ++r)
            for (int c = 0; c <= 7; ++c)
                painter.DrawCellAt(&dc, painter.CellRect(region, c, r), region.clip, c, r);
    };
    for (int dpi : {150, 72}) {
        const QImage joined = RenderedPage("grid_texts_joined", dpi, inRegion);
        const QImage inPlace = RenderedPage("grid_texts_each", dpi, cellByCell);
        ASSERT_FALSE(joined.isNull());
        ASSERT_EQ(joined.size(), inPlace.size());
        EXPECT_GT(Ink(joined, joined.rect()), 0);
        int differing = 0;
        for (int y = 0; y < joined.height(); ++y)
            for (int x = 0; x < joined.width(); ++x)
                differing += joined.pixel(x, y) != inPlace.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "at " << dpi << " dpi";
    }
    // The page's texts (BT ... ET) in its deflated content.
    QFile file(vt::test::artifactDir() + "/grid_texts_joined.pdf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray opening("stream\n");
    int texts = 0;
    for (qsizetype at = bytes.indexOf(opening); at >= 0; at = bytes.indexOf(opening, at + 1)) {
        const qsizetype end = bytes.indexOf("endstream", at);
        if (bytes.at(at + opening.size()) != '\x78') // not deflated
            continue;
        // qUncompress takes the size it may grow to first.
        const QByteArray content = qUncompress(QByteArray("\x01\x00\x00\x00", 4) + bytes.mid(at + opening.size(), end - at - opening.size()));
        texts += int(content.count("BT\n"));
    }
    // Each line has a text of the black cells before the red one, the red one and one
    // after it, the bold lines two more; the wide column's texts may part from the next
    // where the engine could not write their distance exactly. Drawn alone, every cell's
    // text is one.
    EXPECT_GE(texts, 9 * 3 + 3 * 5);
    EXPECT_LE(texts, 9 * 3 + 3 * 5 + 12) << "of " << 12 * 8 << " cells";
}
