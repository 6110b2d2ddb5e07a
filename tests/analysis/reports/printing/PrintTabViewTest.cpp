// Printing a measurement table: column chunks in landscape, one page per chunk while
// the table fits the paper, the header and footer on every page, the legend page, the
// page range of the dialog counting chunks, Cancel, and the output's failures.
#include "tests/analysis/reports/PrintFixture.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/reports/printing/CPageSetupDlg.h"
#include "analysis/reports/printing/CPrintChunks.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "platform/meastool/MeasTime.h"

using namespace vt::printtest;

namespace {

class PrintTabView : public PrintTest {
protected:
    // Pages a chunk of the table takes on landscape paper of that size (mm).
    static int pagesPerChunk(const CTabGrid& grid, const CPrintChunk& chunk, QSizeF paper = QSizeF(297, 210))
    {
        return LayoutPages(grid, chunk.nStartCol, chunk.nEndCol, grid.m_nLastRow, paper);
    }
    CTabView& twelve()
    {
        CVantoraDoc& doc = levelProject(12);
        doc.SetTitle(QStringLiteral("Pump A"));
        return openTable(doc);
    }
    // The title of measurement n as the table shows it.
    static QString title(const CTabGrid& grid, int n) { return grid.QuickGetText(grid.GroupColumn(n), 0); }
};

} // namespace

TEST_F(PrintTabView, TwelveMeasurementsInThreeChunksWithHeaderFooterAndLegend)
{
    CTabView& view = twelve();
    CTabGrid& grid = *view.GetGrid();
    ASSERT_EQ(grid.GetNumberCols(), 65) << "4 fixed columns, 12 groups of 5, the closing column";
    const QList<CPrintChunk> chunks = CPrintChunks::TabView(64, false, true, true, true);
    ASSERT_EQ(chunks, (QList<CPrintChunk>{{0, 28}, {29, 58}, {59, 64}}));
    int expected = 1; // the legend page
    for (const CPrintChunk& c : chunks)
        expected += pagesPerChunk(grid, c);
    EXPECT_EQ(expected, 4) << "each chunk fits one landscape page with margins 30 and 12 mm";

    setTexts(CPageSetup::recMeasTab, QStringLiteral("&T"), QStringLiteral("Project &F, &D"), QStringLiteral("&V"),
             QStringLiteral("Footer &P"));
    setLegend(CPageSetup::recMeasTab, true);
    // The print's day, which may change while it prints.
    const QString dayBefore = DateToStr(QDateTime::currentDateTime(), false);
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT));

    ASSERT_EQ(PdfPages(pdf()), expected);
    EXPECT_EQ(m_destination.m_aDialogMax, QList<int>{3}) << "one dialog, its pages counting the chunks";
    EXPECT_TRUE(view.IsPrintConfirmed());
    const QString today = DateToStr(QDateTime::currentDateTime(), false);
    for (int page = 1; page <= expected; ++page) {
        const QString text = PdfText(pdf(), page);
        EXPECT_TRUE(IsLandscape(pdf(), page)) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Pump A - Surface data"))) << page << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Project Machines.vqa, ") + today)
                    || text.contains(QStringLiteral("Project Machines.vqa, ") + dayBefore))
            << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Vantora Version 1.0 (test)"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Footer /data/lab/Machines.vqa"))) << page;
    }
    // The chunks hold the groups in order; the legend page comes last.
    EXPECT_TRUE(PdfText(pdf(), 1).contains(title(grid, 5)));
    EXPECT_FALSE(PdfText(pdf(), 1).contains(title(grid, 6)));
    EXPECT_TRUE(PdfText(pdf(), 2).contains(title(grid, 6)));
    EXPECT_TRUE(PdfText(pdf(), 3).contains(title(grid, 12)));
    const QString legend = PdfText(pdf(), 4);
    EXPECT_TRUE(legend.contains(QStringLiteral("Legend:")));
    EXPECT_TRUE(legend.contains(QStringLiteral("SD: Standard deviation")));
    EXPECT_TRUE(legend.contains(QStringLiteral("1/3 octave")));
    EXPECT_FALSE(legend.contains(title(grid, 1)));

    // The narrowed end columns have their widths back.
    EXPECT_EQ(grid.GetColWidth(28), 0);
    EXPECT_EQ(grid.GetColWidth(58), 0);
    EXPECT_EQ(grid.GetColWidth(64), 1);
}

TEST_F(PrintTabView, PagesFollowThePaperTheMarginsAndTheTableSize)
{
    struct Case {
        QPageSize::PageSizeId paper;
        QSizeF mm; // landscape
        int top, left;
        int pages; // without the legend page
    };
    // On A4 every chunk fits one page, but at margins of 50 mm inside the printable area
    // the widest takes two; on A5 the wide chunks take two pages across and the rows two
    // down, unless the margins are 0.
    const Case cases[] = {
        {QPageSize::A4, {297, 210}, 30, 12, 3},
        {QPageSize::A4, {297, 210}, 50, 50, 4},
        {QPageSize::A5, {210, 148}, 30, 12, 10},
        {QPageSize::A5, {210, 148}, 0, 0, 5},
    };
    for (const Case& c : cases) {
        m_app.m_settings.m_PageSetup_MeasTab = CPageSetup::Margins(c.top, c.left);
        m_destination.m_paper = c.paper;
        CTabView& view = twelve();
        int expected = 0;
        for (const CPrintChunk& chunk : CPrintChunks::TabView(64, false, true, true, true))
            expected += pagesPerChunk(*view.GetGrid(), chunk, c.mm);
        EXPECT_EQ(expected, c.pages) << c.mm.width() << " " << c.top;
        QFile::remove(pdf());
        view.OnFilePrint();
        EXPECT_EQ(PdfPages(pdf()), c.pages) << c.mm.width() << " " << c.top;
    }
}

TEST_F(PrintTabView, MarginsOfThePageSetupMoveTheTable)
{
    CTabView& view = twelve();
    // The table's ink on page 1 (at 100 dpi), below the header and above the footer.
    auto tableBox = [&] {
        QFile::remove(pdf());
        view.OnFilePrint();
        const QImage page = PdfImage(pdf(), 1, 100);
        return InkBox(page, QRect(0, 60, page.width(), page.height() - 120));
    };
    const QRect before = tableBox();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_NEAR(before.left(), PaperPixels(12), 4.0) << "the table starts at the left margin";
    EXPECT_NEAR(before.top(), PaperPixels(30), 4.0) << "and at the top margin";

    const auto previous = CPageSetupDlg::SetRunner([](CPageSetupForm& form) {
        form.m_values.m_nLeftMargin = 32;
        form.m_values.m_nTopMargin = 40;
        return true;
    });
    view.ExecuteCommand(ID_FILE_PAGE_SETUP);
    CPageSetupDlg::SetRunner(previous);
    EXPECT_EQ(m_app.m_settings.m_PageSetup_MeasTab.m_nLeftMargin, 32);
    EXPECT_EQ(m_app.m_settings.m_PageSetup_MeasTab.m_nTopMargin, 40);

    const QRect after = tableBox();
    EXPECT_NEAR(after.left() - before.left(), 20 / 25.4 * 100, 1.5);
    EXPECT_NEAR(after.top() - before.top(), 10 / 25.4 * 100, 1.5);
    EXPECT_EQ(after.size(), before.size());
}

// The legend page is printed by the view's own legend table: the page set-up moves the
// table, the legend stays at the margins the view was made with.
TEST_F(PrintTabView, PageSetupMovesTheTableButNotTheLegendPage)
{
    CVantoraDoc& doc = levelProject(2);
    CTabView& view = openTable(doc);
    setLegend(CPageSetup::recMeasTab, true);
    ASSERT_NE(view.GetLegendGrid(), nullptr);
    EXPECT_EQ(view.GetLegendGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN), 12);
    const auto previous = CPageSetupDlg::SetRunner([](CPageSetupForm& form) {
        form.m_values.m_nLeftMargin = 40;
        form.m_values.m_nTopMargin = 45;
        return true;
    });
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PAGE_SETUP));
    CPageSetupDlg::SetRunner(previous);
    view.OnFilePrint();
    ASSERT_EQ(PdfPages(pdf()), 2);
    ASSERT_TRUE(PdfText(pdf(), 2).contains(QStringLiteral("Legend:")));
    auto inkOf = [&](int page) {
        const QImage image = PdfImage(pdf(), page, 100);
        return InkBox(image, QRect(0, 60, image.width(), image.height() - 120));
    };
    const QRect table = inkOf(1);
    const QRect legend = inkOf(2);
    EXPECT_NEAR(table.left(), PaperPixels(40), 4.0) << "the table at the new margin";
    EXPECT_NEAR(table.top(), PaperPixels(45), 4.0);
    // The text stands a few pixels inside its cell.
    EXPECT_NEAR(legend.left(), PaperPixels(12), 8.0) << "the legend at the view's first one";
    EXPECT_NEAR(legend.top(), PaperPixels(30), 8.0);

    // A view made after the set-up takes the new margins for both.
    CTabView& next = openTable(levelProject(2));
    EXPECT_EQ(next.GetLegendGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN), 40);
    EXPECT_EQ(next.GetLegendGrid()->GetModel().PrintGetOption(UG_PRINT_TOPMARGIN), 45);
}

TEST_F(PrintTabView, DialogRangeCountsChunks)
{
    struct Case {
        int from, to;
        QList<int> groups; // the first measurement on each printed table page
    };
    const Case cases[] = {
        {-1, -1, {1, 6, 12}},
        {1, 1, {1}},
        {2, 3, {6, 12}},
        {9, 9, {}}, // beyond the last chunk: the legend page alone
    };
    for (const Case& c : cases) {
        CTabView& view = twelve();
        setLegend(CPageSetup::recMeasTab, true);
        m_destination.m_range = CPrintRange{false, c.from, c.to};
        QFile::remove(pdf());
        view.OnFilePrint();
        ASSERT_EQ(PdfPages(pdf()), c.groups.size() + 1) << c.from;
        for (qsizetype i = 0; i < c.groups.size(); ++i)
            EXPECT_TRUE(PdfText(pdf(), int(i) + 1).contains(title(*view.GetGrid(), c.groups[i]))) << c.from;
        EXPECT_TRUE(PdfText(pdf(), int(c.groups.size()) + 1).contains(QStringLiteral("Legend:")));
    }
    EXPECT_EQ(m_destination.m_aDialogMax.size(), 4) << "one dialog per print";
}

TEST_F(PrintTabView, CancelPrintsNothingNotEvenTheLegend)
{
    CTabView& view = twelve();
    setLegend(CPageSetup::recMeasTab, true);
    m_destination.m_bCancel = true;
    view.OnFilePrint();
    EXPECT_FALSE(view.IsPrintConfirmed());
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(m_destination.m_nChoices, 1) << "no later chunk asks again";
    EXPECT_EQ(view.GetGrid()->GetColWidth(28), 0) << "the narrowed column is restored";

    m_destination.m_bCancel = false;
    view.OnFilePrint();
    EXPECT_TRUE(view.IsPrintConfirmed());
    EXPECT_EQ(PdfPages(pdf()), 4);
}

TEST_F(PrintTabView, LegendOffAndPrintDirect)
{
    CTabView& view = twelve();
    setLegend(CPageSetup::recMeasTab, false);
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(PdfPages(pdf()), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_FALSE(PdfText(pdf(), page).contains(QStringLiteral("Legend:")));
    // Without texts the header and footer print blanks only.
    EXPECT_FALSE(PdfText(pdf(), 1).contains(QStringLiteral("Vantora")));
}

// The pages are deflated at the quicker level (zlib's header marks levels 2 to 5 with
// 0x5E); zlib streams made outside the print keep the default level (0x9C).
TEST_F(PrintTabView, PagesAreDeflatedQuicklyOtherStreamsAtTheirLevel)
{
    CTabView& view = twelve();
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT_DIRECT));
    QFile file(pdf());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray opening("/FlateDecode\n>>\nstream\n");
    int streams = 0;
    for (qsizetype at = bytes.indexOf(opening); at >= 0; at = bytes.indexOf(opening, at + 1)) {
        const QByteArray head = bytes.mid(at + opening.size(), 2);
        EXPECT_EQ(head.toHex(), QByteArray("785e")) << "stream " << streams;
        ++streams;
    }
    EXPECT_GE(streams, PdfPages(pdf()));
    const QByteArray packed = qCompress(QByteArray(4096, 'x'));
    EXPECT_EQ(packed.mid(4, 2).toHex(), QByteArray("789c"));
}

TEST_F(PrintTabView, ReverberationChunksRepeatTheirEndColumn)
{
    CVantoraDoc& doc = project(1);
    for (int i = 0; i < 10; ++i)
        add(doc, CVantoraDoc::LIST_REVERB, vt::surfacetest::Reverb(1.0 + 0.1 * i));
    doc.Recalc(0);
    CTabView& view = openTable(doc, CVantoraDoc::LIST_REVERB);
    CTabGrid& grid = *view.GetGrid();
    ASSERT_EQ(grid.GetNumberCols(), 35) << "4 fixed columns, 10 groups of 3, the closing column";
    EXPECT_EQ(CPrintChunks::TabView(34, true, true, true, true), (QList<CPrintChunk>{{0, 22}, {22, 34}}));
    const int width22 = grid.GetColWidth(22);
    setLegend(CPageSetup::recMeasTab, true);
    view.OnFilePrint();
    ASSERT_EQ(PdfPages(pdf()), 3);
    // Group 7 (column 22) ends the first chunk narrowed and starts the second in full.
    EXPECT_TRUE(PdfText(pdf(), 2).contains(grid.QuickGetText(22, 0)));
    EXPECT_TRUE(PdfText(pdf(), 3).contains(QStringLiteral("T avg")));
    EXPECT_EQ(grid.GetColWidth(22), width22);
    CUGCell cell;
    const long lower = grid.BandRow(grid.GetLowerBand());
    for (long row : {1L, lower}) {
        grid.GetCellIndirect(22, row, &cell);
        EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN | UG_BDR_TTHIN) << row;
    }
}

TEST_F(PrintTabView, OctaveLegendNamesTheOctaveBands)
{
    CVantoraDoc& doc = levelProject(3, CVantoraDoc::LIST_SURFACE, 1);
    CTabView& view = openTable(doc);
    setLegend(CPageSetup::recMeasTab, true);
    view.OnFilePrint();
    const int pages = PdfPages(pdf());
    ASSERT_EQ(pages, 2);
    const QString legend = PdfText(pdf(), pages);
    EXPECT_TRUE(legend.contains(QStringLiteral("1/1 octave")));
    EXPECT_FALSE(legend.contains(QStringLiteral("1/3 octave")));
}

TEST_F(PrintTabView, WithoutPrinterAJobWritesOnePdfPerCommand)
{
    QTemporaryDir data;
    m_app.m_sDataDir = data.path();
    SetPrintDestination(nullptr);
    std::shared_ptr<CPromptForm> job = std::make_shared<CUnattendedPrompt>([](const QString&) {});
    CPromptService::CScopedForm form(job);
    CTabView& view = twelve();
    view.OnFilePrint();
    view.OnFilePrint();
    SetPrintDestination(&m_destination);
    const QStringList files = QDir(data.path() + QStringLiteral("/Prints")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    for (const QString& f : files)
        EXPECT_EQ(PdfPages(data.path() + QStringLiteral("/Prints/") + f), 3);
    EXPECT_FALSE(CPromptService::JobFailed());
}

TEST_F(PrintTabView, AnOutputThatCannotBeWrittenIsReported)
{
    CTabView& view = twelve();
    m_destination.m_sPath = QStringLiteral("/nonexistent-folder/sub/out.pdf");
    vt::test::QtMessageCatcher painterRefused(QStringLiteral("QPainter::begin"));
    view.OnFilePrint();
    const auto shown = m_prompt->Shown();
    ASSERT_EQ(shown.size(), 1) << "one message for the command, not one per chunk";
    EXPECT_TRUE(shown[0].m_message.m_sText.contains(QStringLiteral("/nonexistent-folder/sub/out.pdf")));
    EXPECT_TRUE(shown[0].m_message.IsError());
    EXPECT_EQ(m_destination.m_nChoices, 1);
}
