// A number never shows as other digits: one too wide for its cell is drawn smaller, on
// screen as "###" below 6 pt with the whole number in the cell's tip, and in a print
// always whole.
#include "platform/grid/CUGCtrl.h"
#include "tests/common/TestSupport.h"
#include "tests/common/ToolTip.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Shown { Whole, Smaller, Mark };

struct NumberCase {
    const char* name;
    double number;
    int decimals;
    int width; // grid pixels of its column
    Shown screen;
    const char* text;
};

// The values of the test report's cells that lost their first digits, in columns as
// narrow as the report's and narrower.
const NumberCase kCases[] = {
    {"surface area in a wide cell", 1608.5, 2, 120, Shown::Whole, "1608.50"},
    {"surface area", 1608.5, 2, 40, Shown::Smaller, "1608.50"},
    {"room volume", 999999.0, 1, 45, Shown::Smaller, "999999.0"},
    {"radius", 100000.0, 2, 50, Shown::Smaller, "100000.00"},
    {"room volume, narrower", 999999.0, 1, 26, Shown::Mark, "999999.0"},
    {"radius, narrower", 100000.0, 2, 26, Shown::Mark, "100000.00"},
};
constexpr int kCount = int(std::size(kCases));
constexpr int kReferenceWidth = 150;

// Columns 0 .. kCount - 1 hold the cases in row 0; column kCount + i holds what case i
// is compared with: the number in a wide cell, or "###" in the 6-pt font (8 px).
class NumberFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1400, 200);
        grid = new CUGCtrl;
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 1400, 200), &window, 107);
        grid->SetNumberCols(2 * kCount);
        grid->SetNumberRows(2);
        grid->SetDefRowHeight(20);
        grid->SetGridLines(0);
        grid->SetDefFont(grid->AddFont("Arial", 15, 400));
        const int leastFont = grid->AddFont("Arial", 9, 400);
        ASSERT_EQ(CUGFont::PixelSize(9), 8);
        for (int i = 0; i < kCount; ++i) {
            const NumberCase& c = kCases[i];
            grid->SetColWidth(i, c.width);
            grid->QuickSetNumber(i, 0, c.number, c.decimals);
            grid->QuickSetAlignment(i, 0, UG_ALIGNRIGHT | UG_ALIGNVCENTER);
            grid->QuickSetBorder(i, 0, UG_BDR_LTHIN);
            const int ref = kCount + i;
            grid->QuickSetAlignment(ref, 0, UG_ALIGNRIGHT | UG_ALIGNVCENTER);
            grid->QuickSetBorder(ref, 0, UG_BDR_LTHIN);
            if (c.screen == Shown::Mark) {
                grid->SetColWidth(ref, c.width);
                grid->QuickSetText(ref, 0, "###");
                grid->QuickSetFont(ref, 0, leastFont);
            } else {
                grid->SetColWidth(ref, kReferenceWidth);
                grid->QuickSetNumber(ref, 0, c.number, c.decimals);
            }
        }
        // The current cell out of the way, in the empty row.
        grid->GotoCell(0, 1);
        grid->PrintSetOption(UG_PRINT_LEFTMARGIN, 10);
        grid->PrintSetOption(UG_PRINT_TOPMARGIN, 10);
        window.show();
        QApplication::processEvents();
    }

    QRect cellRect(int col) const
    {
        QRect r;
        grid->GetCellRect(col, 0, &r);
        return r;
    }

    vt::test::LocaleGuard locale{QLocale::c()};
    QWidget window;
    CUGCtrl* grid = nullptr;
};

// The box of the dark pixels inside area, in the area's coordinates.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 140)
                box |= QRect(x - area.left(), y - area.top(), 1, 1);
    return box;
}

} // namespace

TEST_F(NumberFitTest, ScreenShowsANumberWholeSmallerOrAsMarks)
{
    const QImage screen = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < kCount; ++i) {
        const NumberCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        const QRect cell = cellRect(i);
        const QRect ref = cellRect(kCount + i);
        // Inside the left line: the cell, and the reference placed at its right edge.
        const QRect inner = cell.adjusted(1, 0, 0, 0);
        const QRect refInner = QRect(ref.right() + 1 - inner.width(), ref.top(), inner.width(), ref.height());
        const QRect ink = InkBox(screen, inner);
        const QRect refInk = InkBox(screen, c.screen == Shown::Mark ? ref.adjusted(1, 0, 0, 0) : ref);
        ASSERT_FALSE(ink.isEmpty());
        switch (c.screen) {
        case Shown::Whole:
            EXPECT_EQ(screen.copy(inner), screen.copy(refInner)) << "a number that fits is drawn as before";
            break;
        case Shown::Smaller:
            EXPECT_GE(ink.left(), 3) << "nothing is cut on the left";
            EXPECT_LT(ink.height(), refInk.height());
            // Whole digits drawn smaller narrow as much as they lower.
            EXPECT_NEAR(double(ink.width()) / refInk.width(), double(ink.height()) / refInk.height(), 0.15);
            break;
        case Shown::Mark:
            EXPECT_EQ(screen.copy(cell), screen.copy(ref)) << "\"###\" in the 6-pt font";
            break;
        }

        // The tip over the cell gives the whole number only where the cell shows marks.
        EXPECT_EQ(vt::test::ToolTipAt(grid->viewport(), cell.center()),
                  c.screen == Shown::Mark ? QString(c.text) : QString());
    }
}

// A print never shows marks: each number prints whole inside its cell, however narrow
// (read back by pdftotext with the words' boxes).
TEST_F(NumberFitTest, PrintShowsEveryNumberWholeInsideItsCell)
{
    const QString pdf = vt::test::artifactDir() + "/number_fit.pdf";
    QFile::remove(pdf);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter dc(&writer);
        ASSERT_EQ(grid->PrintInit(&dc, 0, 0, kCount - 1, 0), 1);
        ASSERT_EQ(grid->PrintPage(&dc, 1), UG_SUCCESS);
    }
    QProcess text;
    text.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(vt::test::waitForEnd(text, 60000));
    ASSERT_EQ(vt::test::exitCodeOf(text), 0)
        << vt::test::describeEnd(text).toStdString() << ' ' << text.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_FALSE(html.contains("#")) << html.toStdString();

    static const QRegularExpression wordPattern(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    struct Word {
        double xMin, xMax;
        QString text;
    };
    std::vector<Word> words;
    for (const QRegularExpressionMatch& m : wordPattern.globalMatch(html))
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    ASSERT_EQ(int(words.size()), kCount) << html.toStdString();

    // The table's scale is a quarter millimetre a grid pixel, from the 10 mm margin.
    const double ptPerPx = 0.25 * 72.0 / 25.4;
    double left = 10 * 72.0 / 25.4;
    for (int i = 0; i < kCount; ++i) {
        const NumberCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        const double right = left + c.width * ptPerPx;
        EXPECT_EQ(words[size_t(i)].text, c.text);
        EXPECT_GE(words[size_t(i)].xMin, left);
        EXPECT_LE(words[size_t(i)].xMax, right);
        left = right;
    }
}
