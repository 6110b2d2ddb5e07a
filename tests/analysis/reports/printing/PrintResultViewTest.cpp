// Printing the result view: the result sheet on one portrait page with its remarks
// field white and the screen state back afterwards, the narrow correction tables on one
// portrait job, the directivity table in landscape chunks with its legend page, and the
// header and footer of the results' page set-up.
#include "tests/analysis/reports/PrintFixture.h"

#include "analysis/reports/printing/CPrintChunks.h"
#include "analysis/reports/printing/CPrintRunResultView.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/tables/directivity/CDIGridLayout.h"

using namespace vt::printtest;
using vt::surfacetest::Flat;

namespace {

// Prints the result view's sheets and tables into a PDF and compares them with the grid they came
// from. The tests build a calculated project, open one of its views, print it and then read the
// pages back as text or as an image. Expected page counts are not fixed numbers but come from
// LayoutPages on the same grid, so they follow its column widths and rows. Widths that printing
// may change are noted before the print and compared after it.
class PrintResultView : public PrintTest {
protected:
    // A calculated ISO 3744 project with n surface measurements and a background one.
    CVantoraDoc& calculated(int n)
    {
        CVantoraDoc& doc = titled(project(1));
        doc.SetTitle(QStringLiteral("Fan B"));
        // The levels run 70, 71, 72, 73 and start again, so neighbouring measurements differ and
        // the directivity table has something to show.
        for (int i = 0; i < n; ++i)
            add(doc, CVantoraDoc::LIST_SURFACE, Flat(70 + i % 4));
        add(doc, CVantoraDoc::LIST_BACKGROUND, Flat(40));
        // The lists are filled first, as the results are calculated from what they hold at this
        // moment.
        doc.Recalc(0);
        return doc;
    }
    // Counts the pixels of exactly the screen's remarks grey; blended edge pixels of another shade
    // do not count.
    static int greyPixels(const QImage& page)
    {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += page.pixel(x, y) == qRgb(220, 220, 220);
        return n;
    }
};

} // namespace

TEST_F(PrintResultView, ResultSheetOnOnePortraitPage)
{
    CVantoraDoc& doc = calculated(4);
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    // Noted before the print, which may change this column for the paper.
    const int edge = t.GetColWidth(CResultTabGrid::kEdgeCol);
    setTexts(CPageSetup::recResult, QStringLiteral("&T"), QString(), QStringLiteral("&V"), QStringLiteral("&F"));
    setLegend(CPageSetup::recResult, true); // the result sheet has no legend page

    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT));
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_FALSE(IsLandscape(pdf(), 1));
    EXPECT_EQ(m_destination.m_aDialogMax, QList<int>{1}) << "the dialog counts the job's pages";
    const QString text = PdfText(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Fan B - Result table")));
    EXPECT_TRUE(text.contains(QStringLiteral("Vantora Version 1.0 (test)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Machines.vqa")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sound power levels according to ISO")));
    // The sheet stands at the results' margins, 13 and 18 mm, whole on the page.
    const QImage page = PdfImage(pdf(), 1, 100);
    // Cuts 60 pixels, about 15 mm at 100 dpi, off the top and bottom so that header and footer do
    // not count as ink. The top margin of 18 mm is about 71 pixels, so the sheet itself starts
    // below the cut.
    const QRect ink = InkBox(page, QRect(0, 60, page.width(), page.height() - 120));
    EXPECT_NEAR(ink.left(), PaperPixels(13), 4.0);
    EXPECT_NEAR(ink.top(), PaperPixels(18), 4.0);
    EXPECT_LT(greyPixels(page), 100) << "the remarks print white";

    // The screen state is back: grey remarks, the page edge 2 pixels wide.
    EXPECT_EQ(vt::resulttest::Cell(t, 0, 51).GetBackColor(), QColor(220, 220, 220));
    EXPECT_EQ(t.GetColWidth(CResultTabGrid::kEdgeCol), edge);
}

TEST_F(PrintResultView, PageRangeOfTheSingleJob)
{
    CVantoraDoc& doc = calculated(4);
    CResultView& view = openView(doc);
    // The range counts jobs, and the sheet is job 1 alone: 2 to 3 selects nothing. The print still
    // counts as confirmed, since the dialog was accepted, but no file appears.
    m_destination.m_range = CPrintRange{false, 2, 3};
    view.OnFilePrint();
    EXPECT_TRUE(view.IsPrintConfirmed());
    EXPECT_FALSE(QFile::exists(pdf())) << "the sheet has page 1 only";
    m_destination.m_range = CPrintRange{false, 1, 1};
    view.OnFilePrint();
    EXPECT_EQ(PdfPages(pdf()), 1);
}

TEST_F(PrintResultView, NarrowCorrectionTablePrintsPortraitInOneJob)
{
    CVantoraDoc& doc = calculated(4);
    // The correction is switched on after the first calculation, so the project is calculated
    // again before the view opens.
    bgnCorrection(true);
    doc.Recalc(0);
    CResultView& view = openView(doc, CVantoraDoc::VIEW_K1);
    EXPECT_FALSE(CResultView::IsWideTable(CVantoraDoc::VIEW_K1, StandardCode::FromStored(1)));
    setLegend(CPageSetup::recResult, true);
    CUGCtrl& grid = *view.GetGrid();
    // LayoutPages takes the last column and row as indexes, hence the count less one; the paper is
    // A4 upright in mm.
    const int expected = LayoutPages(grid, 0, grid.GetNumberCols() - 1, grid.GetNumberRows() - 1, QSizeF(210, 297));
    view.OnFilePrint();
    ASSERT_EQ(PdfPages(pdf()), expected) << "the whole grid, its own legend rows included, and no legend page";
    for (int p = 1; p <= expected; ++p)
        EXPECT_FALSE(IsLandscape(pdf(), p));
}

TEST_F(PrintResultView, DirectivityTableInLandscapeChunksAndItsLegend)
{
    CVantoraDoc& doc = calculated(30);
    CResultView& view = openView(doc, CVantoraDoc::VIEW_DI);
    CUGCtrl& grid = *view.GetGrid();
    const int last = grid.GetNumberCols() - 1;
    const QList<CPrintChunk> chunks = CPrintChunks::ResultView(last, true);
    ASSERT_GE(chunks.size(), 2) << last;
    EXPECT_EQ(chunks[0], (CPrintChunk{0, 20}));
    // Column 20 ends the first chunk and starts the second, so the two overlap by one column.
    EXPECT_EQ(chunks[1].nStartCol, 20);
    // The end columns' widths before printing, in chunk order, to be compared at the end of the
    // test.
    QList<int> widths;
    for (const CPrintChunk& c : chunks)
        widths.append(grid.GetColWidth(c.nEndCol));

    setTexts(CPageSetup::recResult, QStringLiteral("&T"), QString(), QString());
    setLegend(CPageSetup::recResult, true);
    view.OnFilePrint();
    // Each chunk on as many landscape pages as its columns need, then the legend page.
    int pages = 1;
    // The last row passed here is 20 rows above the grid's last one, unlike the narrow table,
    // which is counted to its end.
    for (const CPrintChunk& c : chunks)
        pages += LayoutPages(grid, c.nStartCol, c.nEndCol, grid.GetNumberRows() - 21, QSizeF(297, 210));
    ASSERT_EQ(PdfPages(pdf()), pages);
    // The dialog's maximum is the number of chunks, not of pages: neither a chunk's further pages
    // nor the legend page count.
    EXPECT_EQ(m_destination.m_aDialogMax, QList<int>{int(chunks.size())});
    for (int p = 1; p <= pages; ++p) {
        EXPECT_TRUE(IsLandscape(pdf(), p)) << p;
        EXPECT_TRUE(PdfText(pdf(), p).contains(QStringLiteral("Fan B - "))) << p;
    }
    // The space after M1 keeps M10 to M19 from matching.
    EXPECT_TRUE(PdfText(pdf(), 1).contains(QStringLiteral("M1 ")));
    // The legend is the last page, so the page before it is the last of the table and must hold
    // the last measurement.
    EXPECT_TRUE(PdfText(pdf(), pages - 1).contains(QStringLiteral("M30")));
    const QString legend = PdfText(pdf(), pages);
    EXPECT_TRUE(legend.contains(QStringLiteral("DI*max: Maximum directivity index")));
    for (qsizetype i = 0; i < chunks.size(); ++i)
        EXPECT_EQ(grid.GetColWidth(chunks[i].nEndCol), widths[i]) << "end column of chunk " << i + 1;
}

TEST_F(PrintResultView, LegendTextsOfTheWideTables)
{
    EXPECT_EQ(CPrintRunResultView::LegendTextOf(CVantoraDoc::VIEW_DI, StandardCode::FromStored(1), BandScale::ThirdOctave), CDIGridLayout::FreeFieldLegend(0));
    // For the free field legend the band scale selects the text: 0 for third octaves, 1 for
    // octaves.
    EXPECT_EQ(CPrintRunResultView::LegendTextOf(CVantoraDoc::VIEW_DI, StandardCode::FromStored(1), BandScale::Octave), CDIGridLayout::FreeFieldLegend(1));
    EXPECT_EQ(CPrintRunResultView::LegendTextOf(CVantoraDoc::VIEW_DI, StandardCode::FromStored(5), BandScale::ThirdOctave), CDIGridLayout::Iso3745Legend());
    // The same K1 view that is narrow under stored code 1 has a legend text under code 4.
    EXPECT_FALSE(CPrintRunResultView::LegendTextOf(CVantoraDoc::VIEW_K1, StandardCode::FromStored(4), BandScale::ThirdOctave).isEmpty());
}
