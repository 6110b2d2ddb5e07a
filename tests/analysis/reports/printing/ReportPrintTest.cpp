// A test report printed through the grid's page layout: one portrait page, editable
// fields white on paper and grey again on screen, the graph stretched over its field.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include "tests/analysis/reports/ReportTest.h"
#include "analysis/reports/testreport/CReportGrid_3741.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace report_print_test {

using namespace vt::reporttest;
using vt::surfacetest::Flat;

namespace {

const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
                        "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
                        "<rect x='50' y='0' width='50' height='50' fill='#0000ff'/></svg>";

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
}

class ReportPrint : public ReportTest {
protected:
    CReportGrid& report()
    {
        CVantoraDoc& doc = titled(newProject(4));
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dTestRoom_Length = 7.0;
        ri.m_dTestRoom_Width = 5.0;
        ri.m_dTestRoom_Height = 4.0;
        ri.m_dTemperature = 21.0;
        ri.m_dBaroPressure = 101.3;
        ri.m_dHumidity = 45.0;
        CReportGrid& g = open(doc);
        g.SetGraphPicture(kSvg);
        return g;
    }
};

TEST_F(ReportPrint, OnePagePdf)
{
    CReportGrid& g = report();
    const QString path = QDir(vt::test::artifactDir()).filePath(QStringLiteral("test-report-3741.pdf"));
    QFile::remove(path);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPainter dc(&printer);
        EXPECT_EQ(g.PrintForm(&dc), 1);
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    const qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(Back(g, 8, 4), kGrey) << "grey again on screen after printing";
    EXPECT_EQ(Back(g, 36, 16), kGrey);
}

TEST_F(ReportPrint, PaperShowsWhiteFieldsAndTheStretchedGraph)
{
    CReportGrid& g = report();
    // A4 at 300 dpi; the sheet of 0.25 mm per grid pixel from the margins 13 and 18 mm.
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    {
        QPainter dc(&page);
        ASSERT_EQ(g.PrintForm(&dc), 1);
    }
    page.save(QDir(vt::test::artifactDir()).filePath(QStringLiteral("test-report-3741-page.png")));
    const double s = 300.0 / 25.4 * 0.25;
    auto at = [&](double x, double y) {
        return page.pixelColor(int(13.0 / 25.4 * 300 + x * s), int(18.0 / 25.4 * 300 + y * s));
    };
    // The client field (columns 8-47 of row 4) right of its text, and the length value.
    EXPECT_TRUE(near(at(440, 4 * 17 + 8), Qt::white));
    EXPECT_TRUE(near(at(362, 16 * 17 + 3), Qt::white));
    // The graph field spans x 250..700 and y 391..884 grid pixels: stretched picture.
    EXPECT_TRUE(near(at(260, 400), Qt::red));
    EXPECT_TRUE(near(at(470, 870), Qt::red));
    EXPECT_TRUE(near(at(480, 400), Qt::blue));
    EXPECT_TRUE(near(at(690, 870), Qt::blue));
    // The page frame: column 0's left line.
    EXPECT_TRUE(near(at(0.3, 300), Qt::black));
    // On screen the same fields are grey.
    EXPECT_EQ(Back(g, 8, 4), kGrey);
}

} // namespace

}  // namespace report_print_test
