// The header and footer of printed pages: the codes, the blank of an empty text, and
// where the six texts stand on the printable area for a left margin.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "analysis/reports/printing/CPrintHeader.h"
#include "tests/common/TestSupport.h"

namespace {

CPrintHeader::Codes codes()
{
    CPrintHeader::Codes c;
    c.sDate = QStringLiteral("2024-05-17");
    c.sPath = QStringLiteral("/data/lab/Machines.vqa");
    c.sFile = QStringLiteral("Machines.vqa");
    c.sVersion = QStringLiteral("Vantora Version 3.2 (test)");
    c.sWindowTitle = QStringLiteral("Pump A - Surface data");
    return c;
}

struct ExpandCase {
    const char* text;
    const char* expanded;
};

class Expand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(Expand, ReplacesTheCodes)
{
    const ExpandCase& c = GetParam();
    EXPECT_EQ(CPrintHeader::Expand(QString::fromUtf8(c.text), codes()), QString::fromUtf8(c.expanded));
}

INSTANTIATE_TEST_SUITE_P(Texts, Expand,
                         ::testing::Values(ExpandCase{"", " "}, ExpandCase{"plain", "plain"},
                                           ExpandCase{"Project &F, &D", "Project Machines.vqa, 2024-05-17"},
                                           ExpandCase{"&V", "Vantora Version 3.2 (test)"},
                                           ExpandCase{"&P|&T", "/data/lab/Machines.vqa|Pump A - Surface data"},
                                           ExpandCase{"a&Xb", "ab"}, ExpandCase{"&&", ""}, ExpandCase{"&d&f", ""},
                                           ExpandCase{"end&", "end"}, ExpandCase{"&", ""},
                                           ExpandCase{"&D&D", "2024-05-172024-05-17"}));

TEST(PrintHeaderPlace, CentreMovesWithTheLeftMargin)
{
    // 0.1 mm units on a printable area 2000 wide; a text 300 wide.
    EXPECT_EQ(CPrintHeader::TextX(1, 2000, 2, 300), 850) << "margin 2: the middle";
    EXPECT_EQ(CPrintHeader::TextX(1, 2000, 12, 300), 900) << "margin 12: 5 mm to the right";
    EXPECT_EQ(CPrintHeader::TextX(1, 2000, 12, 301), 900) << "half the width rounded toward zero";
    EXPECT_EQ(CPrintHeader::TextX(0, 2000, 12, 300), 120);
    EXPECT_EQ(CPrintHeader::TextX(2, 2000, 12, 300), 1680) << "2 mm before the right edge";
}

// Dark pixels' box in a band of rows.
QRect ink(const QImage& image, int top, int bottom, int left, int right)
{
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(PrintHeaderDraw, TextsStandOnThePrintableArea)
{
    // 254 dpi: 10 pixels per mm. A 200 x 100 mm printable area.
    QImage page(2000, 1000, QImage::Format_RGB32);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    CPageSetup record;
    record.m_nLeftMargin = 12;
    record.m_sHeaderLeft = QStringLiteral("HHH");
    record.m_sHeaderCenter = QStringLiteral("HHHH");
    record.m_sHeaderRight = QStringLiteral("HH");
    record.m_sFooterLeft = QStringLiteral("HHH");
    record.m_sFooterCenter = QStringLiteral("HHHH");
    record.m_sFooterRight = QStringLiteral("HH");
    {
        QPainter dc(&page);
        dc.setFont(QFont(QStringLiteral("Arial"), 40));
        CPrintHeader::Draw(&dc, record, 400, codes());
        EXPECT_EQ(dc.font().pointSize(), 40) << "the painter's font is kept";
    }
    page.save(QDir(vt::test::artifactDir()).filePath(QStringLiteral("print-header.png")));
    const QRect headLeft = ink(page, 0, 100, 0, 700);
    const QRect headCentre = ink(page, 0, 100, 700, 1400);
    const QRect headRight = ink(page, 0, 100, 1400, 2000);
    const QRect footLeft = ink(page, 900, 1000, 0, 700);
    const QRect footCentre = ink(page, 900, 1000, 700, 1400);
    const QRect footRight = ink(page, 900, 1000, 1400, 2000);
    for (const QRect& r : {headLeft, headCentre, headRight, footLeft, footCentre, footRight})
        ASSERT_FALSE(r.isEmpty());
    // Left texts 12 mm in, right texts end 2 mm before the edge (a glyph's side bearing
    // is under 1 mm), the centre texts 5 mm right of the middle.
    EXPECT_NEAR(headLeft.left(), 120, 8);
    EXPECT_NEAR(footLeft.left(), 120, 8);
    EXPECT_NEAR(headRight.right(), 1980, 8);
    EXPECT_NEAR(footRight.right(), 1980, 8);
    EXPECT_NEAR(headCentre.center().x(), 1050, 6);
    EXPECT_NEAR(footCentre.center().x(), 1050, 6);
    // Capitals of a 3 mm line: about 2 mm high; headers 35 device units below the top
    // (the capitals a little lower), footers standing on the bottom edge.
    EXPECT_NEAR(headLeft.height(), 20, 5);
    EXPECT_GE(headLeft.top(), 35);
    EXPECT_LE(headLeft.top(), 45);
    EXPECT_GT(footLeft.bottom(), 960);
    EXPECT_EQ(headLeft.top(), headRight.top());
}

TEST(PrintHeaderDraw, EmptyTextsDrawNothingVisible)
{
    QImage page(800, 400, QImage::Format_RGB32);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        QPainter dc(&page);
        CPrintHeader::Draw(&dc, CPageSetup(), 500, codes());
    }
    EXPECT_TRUE(ink(page, 0, 400, 0, 800).isEmpty());
}

} // namespace
