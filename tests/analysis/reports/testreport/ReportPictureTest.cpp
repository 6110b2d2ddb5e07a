// The picture cell: an SVG drawn into a cell from a file that the first paint reads and
// deletes, kept for later paints; its own size at the cell's bottom-left corner on
// screen, stretched over the cell when printed. Drawn offscreen into images that are
// kept as PNG files beside the build.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CQelWmfCellType.h"
#include "platform/grid/CUGPainter.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report_picture_test {

using namespace vt::reporttest;

namespace {

// 100 x 50: red left half, blue right half.
const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
                        "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
                        "<rect x='50' y='0' width='50' height='50' fill='#0000ff'/></svg>";
// 40 x 40 green.
const QByteArray kGreenSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                             "<rect width='40' height='40' fill='#00ff00'/></svg>";
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);
const QColor kBack(255, 255, 200), kHighlight(0, 120, 215), kCanvas(255, 0, 255);

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A grid with one field of 200 x 160 pixels (4 x 4 cells) drawn by the picture cell.
class PictureGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_grid.SetDefColWidth(50);
        m_grid.SetDefRowHeight(40);
        m_grid.SetNumberCols(5, 0);
        m_grid.SetNumberRows(5, 0);
        m_grid.SetTH_Height(0);
        m_grid.SetSH_Width(0);
        m_grid.SetGridLines(0);
        m_grid.JoinCells(0, 0, 3, 3);
        const int type = m_grid.AddCellType(&m_type);
        m_grid.QuickSetCellType(0, 0, type);
        m_grid.QuickSetBackColor(0, 0, kBack);
        m_grid.QuickSetText(0, 0, QStringLiteral("never drawn"));
        m_path = QDir(m_dir.path()).filePath(QStringLiteral("graph.svg"));
        m_type.SetPath(m_path);
        m_type.GetMetaFile().SetScreenMetrics({254, 254, 960, 960}); // 96 dpi
    }

    // The field drawn at a scale into an image prefilled with magenta.
    QImage draw(double scale, bool printing, bool selected, const char* name)
    {
        QImage image(int(210 * scale), int(170 * scale), QImage::Format_RGB32);
        image.fill(kCanvas);
        QPainter dc(&image);
        CUGPainter painter(m_grid.GetModel(), scale, printing);
        if (selected) {
            m_grid.SelectRange(0, 0, 0, 0);
            painter.SetShowSelection(true);
        }
        painter.DrawRegion(&dc, painter.MakeRegion(0, 0, 3, 3, QPoint(0, 0)));
        dc.end();
        image.save(QDir(vt::test::artifactDir()).filePath(QStringLiteral("picture-%1.png").arg(name)));
        return image;
    }

    QTemporaryDir m_dir;
    QString m_path;
    CQelWmfCellType m_type;
    CUGCtrl m_grid;
};

TEST_F(PictureGrid, FirstPaintTakesTheFileAndLaterPaintsKeepThePicture)
{
    writeFile(m_path, kSvg);
    QImage img = draw(1.0, false, false, "screen");
    EXPECT_FALSE(QFile::exists(m_path)) << "the file is deleted once it was read";
    ASSERT_TRUE(m_type.HasPicture());
    EXPECT_EQ(m_type.GetPictureSize(), QSize(100, 50));
    // Its own size at the bottom-left corner (rows 110 to 159), background around it.
    EXPECT_TRUE(near(img.pixelColor(10, 150), kRed));
    EXPECT_TRUE(near(img.pixelColor(90, 115), kBlue));
    EXPECT_TRUE(near(img.pixelColor(10, 100), kBack)) << "above the picture";
    EXPECT_TRUE(near(img.pixelColor(150, 150), kBack)) << "right of the picture";
    EXPECT_TRUE(near(img.pixelColor(205, 100), kCanvas)) << "outside the field nothing is drawn";

    QImage again = draw(1.0, false, false, "screen-again");
    EXPECT_TRUE(near(again.pixelColor(10, 150), kRed));
    EXPECT_TRUE(near(again.pixelColor(90, 115), kBlue));

    // A new file replaces the picture at the next paint.
    writeFile(m_path, kGreenSvg);
    QImage next = draw(1.0, false, false, "screen-new");
    EXPECT_TRUE(near(next.pixelColor(10, 150), kGreen));
    EXPECT_TRUE(near(next.pixelColor(60, 150), kBack));
    EXPECT_FALSE(QFile::exists(m_path));
}

TEST_F(PictureGrid, PrintedThePictureFillsTheCell)
{
    ASSERT_TRUE(m_type.SetPicture(kSvg));
    QImage img = draw(2.0, true, false, "printed");
    // The field is 400 x 320 device pixels: red left half, blue right half, no background.
    EXPECT_TRUE(near(img.pixelColor(5, 5), kRed));
    EXPECT_TRUE(near(img.pixelColor(190, 310), kRed));
    EXPECT_TRUE(near(img.pixelColor(210, 5), kBlue));
    EXPECT_TRUE(near(img.pixelColor(395, 315), kBlue));
    EXPECT_TRUE(near(img.pixelColor(405, 100), kCanvas));
}

TEST_F(PictureGrid, SelectedCellGetsTheHighlightAroundThePicture)
{
    ASSERT_TRUE(m_type.SetPicture(kSvg));
    QImage img = draw(1.0, false, true, "selected");
    EXPECT_TRUE(near(img.pixelColor(150, 60), kHighlight));
    EXPECT_TRUE(near(img.pixelColor(10, 150), kRed));
}

TEST_F(PictureGrid, WithoutPathOrPictureNothingIsDrawn)
{
    m_type.SetPath(QString());
    QImage img = draw(1.0, false, false, "no-path");
    for (QPoint p : {QPoint(5, 5), QPoint(100, 80), QPoint(190, 150)})
        EXPECT_TRUE(near(img.pixelColor(p), kCanvas)) << p.x() << "," << p.y();
}

TEST_F(PictureGrid, MissingOrUnreadableFiles)
{
    // No file yet: the background only.
    QImage empty = draw(1.0, false, false, "no-file");
    EXPECT_TRUE(near(empty.pixelColor(10, 150), kBack));
    EXPECT_FALSE(m_type.HasPicture());

    // A file that holds no picture is taken and leaves no outdated picture behind.
    ASSERT_TRUE(m_type.SetPicture(kSvg));
    writeFile(m_path, "<svg garbage");
    QImage bad = draw(1.0, false, false, "bad-file");
    EXPECT_FALSE(QFile::exists(m_path));
    EXPECT_FALSE(m_type.HasPicture());
    EXPECT_TRUE(near(bad.pixelColor(10, 150), kBack));

    EXPECT_FALSE(m_type.SetPicture(QByteArray("not a picture")));
    EXPECT_FALSE(m_type.SetPicture(QByteArray()));
    EXPECT_TRUE(m_type.RenderImage().isNull());
}

// The report's graph field shows the graph file of the data folder and deletes it.
class ReportPicture : public ReportTest {};

TEST_F(ReportPicture, GraphFieldOfTheReport)
{
    CVantoraDoc& doc = titled(project(1));
    const QString path = QDir(m_dataDir.path()).filePath(CReportGrid::GraphFileName());
    writeFile(path, kSvg);
    CReportGrid& g = open(doc);
    EXPECT_EQ(g.GetPictureType().GetPath(), path);
    QWidget* frame = g.parentWidget();
    frame->show();
    const QImage img = g.viewport()->grab().toImage();
    img.save(QDir(vt::test::artifactDir()).filePath(QStringLiteral("report-graph.png")));
    EXPECT_FALSE(QFile::exists(path));
    const QRect rc = g.GetGraphRange();
    EXPECT_TRUE(near(img.pixelColor(rc.left() + 10, rc.bottom() - 10), kRed));
    EXPECT_TRUE(near(img.pixelColor(rc.left() + 90, rc.bottom() - 45), kBlue));
    EXPECT_TRUE(near(img.pixelColor(rc.left() + 200, rc.top() + 20), kWhite));

    // The view may name a file of its own.
    const QString own = QDir(m_dataDir.path()).filePath(QStringLiteral("vantoragraph-1.svg"));
    writeFile(own, kGreenSvg);
    g.SetGraphFile(own);
    const QImage next = g.viewport()->grab().toImage();
    EXPECT_TRUE(near(next.pixelColor(rc.left() + 10, rc.bottom() - 10), kGreen));
    EXPECT_FALSE(QFile::exists(own));
}

} // namespace

}  // namespace report_picture_test
