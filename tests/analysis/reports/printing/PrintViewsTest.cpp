// The print commands of the test report view and the comparison view: Print and Print
// direct through the view's print run, Page Setup on the view's record without the
// legend switch, the preview of the same pages, Multiple Print forwarded by the report
// view only; and the Multiple Print dialog's selection.
#include "tests/analysis/reports/PrintFixture.h"
#include "tests/analysis/reports/ReportTest.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "analysis/reports/comparison/CMultiplotTabView.h"
#include "analysis/reports/printing/CPageSetupDlg.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "platform/framework/gui/CPrinterSetupDlg.h"

using namespace vt::printtest;

namespace {

// Shows the preview's pages in a preview widget and counts them.
class PreviewDestination : public PdfDestination {
public:
    // Stands in for the preview window: the widget asks for its pages through paintRequested, the
    // view's paint function draws them into the printer given, and the widget's page count is
    // kept. Nothing is shown and no file is written.
    void Preview(const std::function<void(QPrinter*)>& paint, QWidget*) override
    {
        // Declared before the widget, which uses it without owning it, so that it is destroyed
        // after the widget.
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewWidget widget(&printer);
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, &widget, paint);
        widget.updatePreview();
        m_aPreviewPages.append(widget.pageCount());
    }
    // One entry for each preview, in the order they were run.
    QList<int> m_aPreviewPages;
};

// Answers the dialogs it runs: Print Setup chooses Letter paper, a print dialog is
// confirmed as it stands.
class DialogDestination : public CPrintDestination {
public:
    // Window titles of the dialogs in the order they came up, which shows both how many there were
    // and which.
    QStringList m_titles;

protected:
    // Accepts every dialog without running it, so no test waits for a user. The cast picks out the
    // printer set-up; other dialogs are accepted with the values they hold.
    int ExecDialog(QDialog& dialog) override
    {
        m_titles.append(dialog.windowTitle());
        if (auto* setup = dynamic_cast<CPrinterSetupDlg*>(&dialog))
            setup->SetPageSize(QPageSize(QPageSize::Letter));
        return QDialog::Accepted;
    }
};

// Fixture for the view tests: the report projects of ReportTest with the print seams, and a
// destination that can also preview.
class PrintViews : public vt::reporttest::ReportTest, public PrintSeams {
protected:
    void SetUp() override
    {
        // The base sets up first; its print destination is then replaced by m_preview, which
        // writes to the same PDF path.
        ReportTest::SetUp();
        m_preview.m_sPath = pdf();
        SetPrintDestination(&m_preview);
    }
    void TearDown() override
    {
        // The destination is held by pointer and m_preview is a member of this fixture, so it is
        // taken out before the fixture goes away.
        SetPrintDestination(&m_destination);
        ReportTest::TearDown();
    }

    // A view as the program opens it, in a frame of its own.
    template <typename View>
    View& openView(CVantoraDoc& doc, UINT nViewId, QSize size = QSize(760, 1100))
    {
        auto frame = std::make_unique<QWidget>();
        frame->resize(size);
        // Set before the view is attached and created, so that a view reading the document's id on
        // the way finds its own.
        doc.m_nViewId = nViewId;
        auto* view = new View; // owned by its frame
        doc.AddView(view);
        EXPECT_EQ(view->Create(frame.get()), 0);
        view->resize(frame->size());
        view->OnInitialUpdate();
        // The frame lives on in m_frames; without this it would be destroyed on return and take
        // the view with it, leaving the caller a dead reference.
        m_frames.push_back(std::move(frame));
        return *view;
    }

    // A comparison project with two surface level sets of 60 dB, told apart by their titles only.
    // The calculation follows once both are in the list.
    CVantoraDoc& comparison()
    {
        CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
        doc.SetTitle(QStringLiteral("Hall 3"));
        doc.m_ReportInfo.m_sReportTitle = QStringLiteral("Comparison of pumps");
        for (const char* title : {"Pump A", "Pump B"}) {
            QPowerData d = vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 60.0);
            d.m_Spectrum.SetTitle(QString::fromLatin1(title));
            doc.GetList(CVantoraDoc::LIST_MULTIPLOT)->AddTail(d);
        }
        doc.Recalc(0);
        return doc;
    }

    // Asks the view for the command's state the way a menu would, through a CCmdUI, without
    // running the command.
    static bool enabled(CCmdTarget& view, UINT nID)
    {
        CCmdUI ui(nID);
        ui.DoUpdate(&view, true);
        return ui.IsEnabled();
    }

    // The destination in use during these tests. Its dialog list, cancel flag and path come from
    // PdfDestination, so they are read here and not from m_destination.
    PreviewDestination m_preview;
};

TEST_F(PrintViews, TestReportPrintsFromItsViewUnderTheProjectFilesName)
{
    CVantoraDoc& doc = titled(newProject(1));
    doc.SetTitle(QStringLiteral("Pump A"));
    // Each field has its own placeholder and, but for the title, its own word in front: &F gives
    // Machines.vqa, &P the full path and &T the title with the view's name.
    CPageSetup& page = record(CPageSetup::recResult);
    page.m_sHeaderLeft = QStringLiteral("File &F");
    page.m_sHeaderRight = QStringLiteral("&T");
    page.m_sFooterCenter = QStringLiteral("Path &P");
    CReportView& view = openView<CReportView>(doc, CVantoraDoc::VIEW_TESTREPORT);
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PAGE_SETUP, ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(enabled(view, id)) << id;

    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT));
    EXPECT_TRUE(view.IsPrintConfirmed());
    EXPECT_EQ(m_preview.m_aDialogMax, QList<int>{1}) << "the dialog offers the one page";
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_FALSE(IsLandscape(pdf(), 1));
    const QString text = PdfText(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("File Machines.vqa"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Path /data/lab/Machines.vqa")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pump A - Test report")));
    EXPECT_TRUE(text.contains(QStringLiteral("ACME Pumps")));

    // Print direct as Multiple Print drives it: no dialog.
    QFile::remove(pdf());
    view.SetShowPrintDlg(false);
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT_DIRECT));
    // The list still holds the one entry of the first print, so the direct print added none.
    EXPECT_EQ(m_preview.m_aDialogMax.size(), 1);
    EXPECT_EQ(PdfPages(pdf()), 1);

    // Cancel in the dialog prints nothing and says so to Multiple Print.
    QFile::remove(pdf());
    // The dialog has to be on again, as the Cancel is given in it; with the flag off nothing would
    // ask.
    view.SetShowPrintDlg(true);
    m_preview.m_bCancel = true;
    view.OnFilePrint();
    EXPECT_FALSE(view.IsPrintConfirmed());
    // The file was removed before, so one found here could only come from the cancelled print.
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintViews, PreviewDrawsThePagesPrintingDraws)
{
    CVantoraDoc& report = titled(newProject(1));
    CReportView& form = openView<CReportView>(report, CVantoraDoc::VIEW_TESTREPORT);
    ASSERT_TRUE(form.ExecuteCommand(ID_FILE_PRINT_PREVIEW));
    CVantoraDoc& cmp = comparison();
    CMultiplotTabView& table = openView<CMultiplotTabView>(cmp, CVantoraDoc::LIST_MULTIPLOT, QSize(1100, 700));
    ASSERT_TRUE(table.ExecuteCommand(ID_FILE_PRINT_PREVIEW));
    // One page for each of the two previews: the report form first, then the comparison table.
    EXPECT_EQ(m_preview.m_aPreviewPages, (QList<int>{1, 1}));
    EXPECT_TRUE(m_preview.m_aDialogMax.isEmpty()) << "a preview asks for no printer";
    EXPECT_FALSE(QFile::exists(pdf())) << "and prints nothing";
}

TEST_F(PrintViews, ReportPageSetupLeavesTheLegendAlone)
{
    // Runs with both values, as a set-up that simply forced the switch on or off would pass with
    // one of them.
    for (bool legend : {true, false}) {
        record(CPageSetup::recResult).m_bPrintLegend = legend;
        CReportView& view = openView<CReportView>(titled(newProject(1)), CVantoraDoc::VIEW_TESTREPORT);
        QList<bool> offered;
        CPageSetupDlg::Runner previous = CPageSetupDlg::SetRunner([&](CPageSetupForm& form) {
            offered.append(form.m_bOfferLegend);
            // Writes the opposite of the stored value into the form; since the legend was not
            // offered, this must not reach the record.
            form.m_values.m_bPrintLegend = !legend;
            form.m_values.m_nLeftMargin = 20;
            form.m_values.m_sHeaderCenter = QStringLiteral("Lab &D");
            return true;
        });
        EXPECT_TRUE(view.ExecuteCommand(ID_FILE_PAGE_SETUP));
        CPageSetupDlg::SetRunner(previous);
        // The list also proves that the dialog ran exactly once in this round.
        EXPECT_EQ(offered, QList<bool>{false});
        EXPECT_EQ(record(CPageSetup::recResult).m_bPrintLegend, legend) << "neither shown nor changed";
        EXPECT_EQ(record(CPageSetup::recResult).m_sHeaderCenter, QStringLiteral("Lab &D"));
        // The new margin reaches the grid of the view that is already open, not only the stored
        // record.
        EXPECT_EQ(view.GetGrid()->GetModel().PrintGetOption(UG_PRINT_LEFTMARGIN), 20);
        EXPECT_EQ(record(CPageSetup::recMeasTab).m_sHeaderCenter, QString()) << "the tables' record untouched";
    }
}

TEST_F(PrintViews, ComparisonTablePrintsLandscapeAndClosesItsEdges)
{
    CVantoraDoc& doc = comparison();
    record(CPageSetup::recMeasTab).m_sHeaderLeft = QStringLiteral("&T");
    // A marker in the other record: should the table take its header from there, the text would
    // turn up on the page.
    record(CPageSetup::recResult).m_sHeaderLeft = QStringLiteral("wrong record");
    CMultiplotTabView& view = openView<CMultiplotTabView>(doc, CVantoraDoc::LIST_MULTIPLOT, QSize(1100, 700));
    CMultiplotTabGrid& grid = *view.GetGrid();
    // The closing column and row, which are 1 pixel wide and high on screen and must be so again
    // after the print.
    const int lastCol = grid.GetNumberCols() - 1;
    const long lastRow = grid.GetNumberRows() - 1;
    EXPECT_FALSE(enabled(view, ID_FILE_MULTIPLE_PRINT)) << "the comparison table offers no Multiple Print";

    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT));
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_TRUE(IsLandscape(pdf(), 1));
    const QString text = PdfText(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Hall 3 - "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pump B")));
    EXPECT_FALSE(text.contains(QStringLiteral("wrong record")));
    EXPECT_EQ(grid.GetColWidth(lastCol), 1);
    EXPECT_EQ(grid.GetRowHeight(lastRow), 1);

    // Its page set-up is the tables' record, without the legend switch.
    record(CPageSetup::recMeasTab).m_bPrintLegend = true;
    // Starts as true so that false afterwards can only come from the dialog's form.
    bool offered = true;
    CPageSetupDlg::Runner previous = CPageSetupDlg::SetRunner([&](CPageSetupForm& form) {
        offered = form.m_bOfferLegend;
        form.m_values.m_bPrintLegend = false;
        form.m_values.m_sFooterRight = QStringLiteral("cmp");
        return true;
    });
    view.ExecuteCommand(ID_FILE_PAGE_SETUP);
    CPageSetupDlg::SetRunner(previous);
    EXPECT_FALSE(offered);
    // The form set the switch to false, yet the record keeps its true; the footer set in the same
    // form is taken over.
    EXPECT_TRUE(record(CPageSetup::recMeasTab).m_bPrintLegend);
    EXPECT_EQ(record(CPageSetup::recMeasTab).m_sFooterRight, QStringLiteral("cmp"));
}

TEST_F(PrintViews, ComparisonReportPrintsItsFormAndLegend)
{
    CVantoraDoc& doc = comparison();
    CReportView& view = openView<CReportView>(doc, CVantoraDoc::VIEW_TESTREPORT);
    // The same view id shows the comparison form here, because the project's standard is the
    // multiplot one.
    ASSERT_NE(view.GetComparisonGrid(), nullptr);
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_PRINT));
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_FALSE(IsLandscape(pdf(), 1));
    const QString text = PdfText(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Comparison of pumps"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pump A")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pump B")));
}

TEST_F(PrintViews, ReportViewForwardsMultiplePrintOnceItsCommandReturned)
{
    CReportView& view = openView<CReportView>(titled(newProject(1)), CVantoraDoc::VIEW_TESTREPORT);
    EXPECT_TRUE(enabled(view, ID_FILE_MULTIPLE_PRINT));
    ASSERT_TRUE(view.ExecuteCommand(ID_FILE_MULTIPLE_PRINT));
    // The command has returned but the host has not been called yet: the request waits in the
    // event queue until processEvents delivers it.
    EXPECT_EQ(m_host.m_nMultiplePrints, 0) << "not while the view's command runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host.m_nMultiplePrints, 1);

    // Without an application that offers it, the command is greyed.
    SetPrintHost(nullptr);
    EXPECT_FALSE(enabled(view, ID_FILE_MULTIPLE_PRINT));
    // The host is put back, as it is shared state outside the fixture's view.
    SetPrintHost(&m_host);
}

TEST_F(PrintViews, AReportThatCannotBeWrittenFailsTheJob)
{
    CReportView& view = openView<CReportView>(titled(newProject(1)), CVantoraDoc::VIEW_TESTREPORT);
    QTemporaryDir data;
    // A plain file takes the name Prints, so no folder of that name can be made and the PDF has
    // nowhere to go.
    QFile blocker(data.filePath(QStringLiteral("Prints")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder of the prints should be";
    blocker.close();
    m_app.m_sDataDir = data.path();
    // With no destination set, printing falls back to the default output, which writes below the
    // data directory.
    SetPrintDestination(nullptr);
    {
        CPromptService::CScopedForm job(std::make_shared<CUnattendedPrompt>([](const QString&) {}));
        vt::test::QtMessageCatcher painterRefused(QStringLiteral("QPainter::begin"));
        view.OnFilePrint();
        // Asked inside the block, while the unattended job's form is still in place.
        EXPECT_TRUE(CPromptService::JobFailed());
    }
    SetPrintDestination(&m_preview);
}

TEST_F(PrintViews, PrintSetupChoosesThePaperOfLaterPrints)
{
    // With a printer installed the default output would not be the PDF folder that this test
    // reads.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed; this test prints into the PDF output only";
    QTemporaryDir data;
    m_app.m_sDataDir = data.path();
    DialogDestination dialogs;
    SetPrintDestination(&dialogs);
    // Setup runs its dialog through ExecDialog, which picks Letter; the choice is then kept in
    // CPrintDestination::Choice for later prints.
    ASSERT_TRUE(dialogs.Setup(nullptr));
    EXPECT_EQ(CPrintDestination::Choice().pageSize.id(), QPageSize::Letter);

    CReportView& view = openView<CReportView>(titled(newProject(1)), CVantoraDoc::VIEW_TESTREPORT);
    view.OnFilePrint();
    // The local destination is replaced before it goes out of scope.
    SetPrintDestination(&m_preview);
    // Choice returns a reference to shared state, so it is reset here; otherwise later tests would
    // print on Letter too.
    CPrintDestination::Choice() = CPrinterChoice();
    // The set-up dialog and the print dialog of the one print.
    ASSERT_EQ(dialogs.m_titles.size(), 2);
    EXPECT_EQ(dialogs.m_titles[0], QStringLiteral("Print Setup"));
    const QStringList files = QDir(data.filePath(QStringLiteral("Prints"))).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 1);
    // Letter is 8.5 by 11 inches, at 72 points to the inch 612 by 792.
    EXPECT_EQ(PdfPageSize(data.filePath(QStringLiteral("Prints/") + files[0]), 1), QSize(612, 792));
}

TEST(MultiplePrintDlg, SelectionMaskAndBoxes)
{
    CMultiplePrintDlg dlg;
    // Bit n of the mask stands for box n: 37 is 1 + 4 + 32, so boxes 0, 2 and 5 are ticked.
    dlg.m_nSelection = 37;
    dlg.OnInitDialog();
    QList<int> ticked;
    for (int n = 0; n < CMultiplePrintDlg::kBoxes; ++n)
        if (dlg.Box(n)->isChecked())
            ticked.append(n);
    EXPECT_EQ(ticked, (QList<int>{0, 2, 5}));
    EXPECT_EQ(dlg.Box(0)->text(), QStringLiteral("Test report"));
    EXPECT_EQ(dlg.Box(5)->text(), QStringLiteral("DI* - Apparent Directivity index table"));
    EXPECT_EQ(dlg.Box(11)->text(), QStringLiteral("Multiplot"));

    for (int n = 0; n < CMultiplePrintDlg::kBoxes; ++n)
        dlg.Box(n)->setChecked(n == 10 || n == 11);
    dlg.OnOK();
    // Back from boxes to mask: 1024 for box 10 plus 2048 for box 11. OnOK builds it anew, so the
    // old 37 leaves no bits behind.
    EXPECT_EQ(dlg.m_nSelection, 3072);
    for (int n = 0; n < CMultiplePrintDlg::kBoxes; ++n)
        dlg.Box(n)->setChecked(false);
    dlg.OnOK();
    EXPECT_EQ(dlg.m_nSelection, 0);

    // Window ids in box order, which is not ascending: box 3 is 108 but box 4 is 106, and box 10
    // is 124 after 126. The id therefore cannot be worked out from the box number by adding an
    // offset.
    const UINT windows[] = {102, 103, 105, 108, 106, 107, 122, 123, 125, 126, 124, 127};
    for (int n = 0; n < CMultiplePrintDlg::kBoxes; ++n)
        EXPECT_EQ(CMultiplePrintDlg::BoxWindow(n), windows[n]) << n;
}

} // namespace
