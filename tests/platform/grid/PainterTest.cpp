/*
 * Draws a small grid model into an in-memory image and checks single pixels or counts pixels of a
 * colour, so the tests judge what appears rather than how it is drawn. SetUp fills the model
 * before each test; Render then makes a white image, puts a painter over the model, turns a block
 * of cells into a region and draws it. A test may change the model between pictures, because
 * Render builds a new painter and region per call. Expected coordinates follow from columns of 40
 * and rows of 20 grid pixels, multiplied by the scale, with hidden ones taking no room.
 */
#include "platform/grid/CQelMultiFontType.h"
#include "platform/grid/CUGGridModel.h"
#include "platform/grid/CUGNoteType.h"
#include "platform/grid/CUGPainter.h"
#include "tests/common/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A small table: a joined title with a frame, a markup heading, thin lines in the
// body, a hidden red column and a hidden red row.
class PainterTest : public ::testing::Test {
protected:
    // With column 2 and row 3 hidden, columns 0, 1, 3 and 4 start at x 0, 40, 80 and 120, and rows
    // 0, 1, 2 and 4 at y 0, 20, 40 and 60, at scale 1. The pixel positions in the tests depend on
    // these sizes.
    void SetUp() override
    {
        m.SetNumberCols(5);
        m.SetNumberRows(5);
        m.SetDefColWidth(40);
        m.SetDefRowHeight(20);
        m.SetGridLines(0);
        m.SetDefFont(m.AddFont("Arial", 15, 400));
        const int markup = m.AddCellType(&multiFont);

        m.JoinCells(0, 0, 1, 0);
        CUGCell* title = m.EditCell(0, 0);
        title->SetText("Joined title");
        title->SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
        title->SetBorder(UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN | UG_BDR_BTHIN);
        m.EditCell(1, 0)->SetText("hidden by the join");

        CUGCell* heading = m.EditCell(3, 0);
        heading->SetText("L<:F,Arial,12,400><:S,-1>W");
        heading->SetCellType(markup);

        m.EditCell(0, 1)->SetBorder(UG_BDR_LTHIN | UG_BDR_TTHIN);
        m.EditCell(0, 1)->SetNumber(31.5);
        m.EditCell(0, 1)->SetNumberDecimals(1);

        m.SetColWidth(2, 0);
        m.SetRowHeight(3, 0);
        // The table uses red nowhere else, so a single red pixel in a picture shows that a hidden
        // cell was painted.
        for (long r = 0; r < 5; ++r)
            m.EditCell(2, r)->SetBackColor(Qt::red);
        for (int c = 0; c < 5; ++c)
            m.EditCell(c, 3)->SetBackColor(Qt::red);
    }

    QImage Render(double scale, bool printing, bool selection = false)
    {
        QImage image(int(200 * scale), int(100 * scale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter dc(&image);
        CUGPainter painter(m, scale, printing);
        painter.SetShowSelection(selection);
        painter.DrawRegion(&dc, painter.MakeRegion(0, 0, 4, 4, QPoint(0, 0)));
        return image;
    }

    static int Count(const QImage& image, const QRect& area, bool (*match)(QRgb))
    {
        int n = 0;
        // A QRect's bottom and right are its last pixels, hence the inclusive bounds. The area
        // must lie inside the image.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += match(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    static bool Red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }
    static bool Dark(QRgb p) { return qGray(p) < 100; }

    CUGGridModel m;
    // SetUp registers this object by address, so it has to live as long as the model draws with
    // it.
    CQelMultiFontType multiFont;
};

} // namespace

TEST_F(PainterTest, RendersJoinsBordersAndMarkupAndSkipsHiddenCells)
{
    const QImage image = Render(1.0, false);
    ASSERT_TRUE(image.save(vt::test::artifactDir() + "/grid_painter.png"));

    EXPECT_EQ(Count(image, image.rect(), Red), 0) << "hidden column and row are not drawn";
    // The join is one field 80 pixels wide: its frame runs along the field's edges.
    EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(79, 10), qRgb(0, 0, 0)) << "right line at the join's right edge";
    EXPECT_NE(image.pixel(39, 10), qRgb(0, 0, 0)) << "no line between the joined cells";
    EXPECT_EQ(image.pixel(40, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(40, 19), qRgb(0, 0, 0));
    // Its centred text crosses the boundary of the two columns; the text of the
    // covered cell is not shown, so nothing is drawn twice.
    EXPECT_GT(Count(image, QRect(30, 3, 10, 14), Dark), 0);
    EXPECT_GT(Count(image, QRect(40, 3, 10, 14), Dark), 0);
    // Only the borders set are drawn: cell (0, 1) has left and top lines, (1, 1) none.
    EXPECT_EQ(image.pixel(0, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
    // Pixel (40, 30) is where a left line of cell (1, 1) would run, and (60, 39) lies on the
    // cell's last pixel row.
    EXPECT_EQ(image.pixel(40, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(60, 39), qRgb(255, 255, 255));
    // Column 3 follows column 1 directly; its markup heading draws there.
    EXPECT_GT(Count(image, QRect(80, 0, 40, 20), Dark), 0);
    // Row 4 follows row 2 directly.
    m.EditCell(0, 4)->SetBorder(UG_BDR_TTHIN);
    const QImage again = Render(1.0, false);
    EXPECT_EQ(again.pixel(20, 60), qRgb(0, 0, 0));
}

TEST_F(PainterTest, ScaleEnlargesGeometryAndLines)
{
    const QImage image = Render(3.0, true);
    ASSERT_TRUE(image.save(vt::test::artifactDir() + "/grid_painter_x3.png"));
    EXPECT_EQ(Count(image, image.rect(), Red), 0);
    // A thin line is one grid pixel, so at scale 3 it covers x 0 to 2 and leaves x 3 free.
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(image.pixel(x, 30), qRgb(0, 0, 0)) << x;
    EXPECT_NE(image.pixel(3, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(239, 30), qRgb(0, 0, 0)) << "join's right line at 80 grid pixels";
    EXPECT_GT(Count(image, QRect(240, 0, 120, 60), Dark), 0);
}

TEST_F(PainterTest, SelectionShowsOnScreenOnly)
{
    m.SelectRange(1, 1, 1, 1);
    auto highlight = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 60; };
    // The area lies inside cell (1, 1), which spans x 40 to 79 and y 20 to 39. It has 300 pixels,
    // so more than 200 must be highlighted and letters or lines may take the rest.
    EXPECT_GT(Count(Render(1.0, false, true), QRect(45, 25, 30, 10), highlight), 200);
    EXPECT_EQ(Count(Render(1.0, true, false), QRect(45, 25, 30, 10), highlight), 0);
}

TEST_F(PainterTest, RegionsStartAnywhereAndClipTheirCells)
{
    // A region that starts inside the join still draws it as one field, clipped.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter dc(&image);
    CUGPainter painter(m, 1.0, false);
    const CUGPainter::Region region = painter.MakeRegion(1, 0, 4, 2, QPoint(100, 0));
    // Column 1 is placed at x 100, and the join begins one column of 40 pixels before it, so the
    // whole field starts at 60 and is 80 wide.
    EXPECT_EQ(painter.CellRect(region, 1, 0), QRect(60, 0, 80, 20));
    painter.DrawRegion(&dc, region);
    // The painter has to finish before the image is read.
    dc.end();
    EXPECT_EQ(Count(image, QRect(0, 0, 100, 100), Dark), 0) << "nothing outside the region";
    EXPECT_EQ(image.pixel(139, 10), qRgb(0, 0, 0));
    EXPECT_GT(Count(image, QRect(100, 3, 20, 14), Dark), 0) << "the right part of the title text";
}

TEST_F(PainterTest, NoteCellsMarkTheirNoteOnScreen)
{
    CUGNoteType note;
    const int index = m.AddCellType(&note);
    CUGCell* cell = m.EditCell(4, 1);
    cell->SetCellType(index);
    cell->SetText("Title");
    cell->SetLabelText("Title");
    EXPECT_EQ(note.GetNoteText(cell), "Title");
    auto mark = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 60; };
    // Cell (4, 1) spans x 120 to 159 from y 20 down, so the area counted is its top right corner.
    EXPECT_GT(Count(Render(1.0, false), QRect(150, 20, 10, 6), mark), 3);
    EXPECT_EQ(Count(Render(1.0, true), QRect(150, 20, 10, 6), mark), 0) << "not printed";
    EXPECT_EQ(multiFont.GetNoteText(cell), "");
}
