#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGPrintLayout.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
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
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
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
