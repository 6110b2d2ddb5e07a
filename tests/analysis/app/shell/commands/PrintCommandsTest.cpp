// Printing in the assembled program: the test report of a measured project to PDF under
// the project file's name, a page set-up that outlasts the program's exit, Multiple Print
// over the open projects (one document holding every run, one print dialog, the windows
// closed while it runs and opened again afterwards, a cancelled dialog, a selection that
// fits nothing) and the conditions of its selection bits.
#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QSpinBox>
#include <QMdiSubWindow>

#include "analysis/app/shell/commands/CPrintCommands.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "analysis/reports/printing/CPageSetupDlg.h"
#include "analysis/reports/printing/CViewPrinting.h"
#include "platform/meastool/CMeasSetup.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/common/ModalWatch.h"
#include "tests/analysis/reports/PdfFixture.h"

using namespace vt::printtest;
using testsupport::ModalWatch;

namespace vt::programtest {
namespace {

// Bit n of a selection stands for box n of the Multiple Print dialog, in the order listed in
// SelectionBitsFollowTheProject.
constexpr int kTestReport = 1 << 0;
constexpr int kResultTable = 1 << 1;
constexpr int kSurfaceData = 1 << 6;

// The Multiple Print dialog answered with a selection, or cancelled; the selections it
// was shown are kept.
class ScriptedSelection {
public:
    // Takes the place of the dialog. The runner gets a pointer to the selection, replaces it and
    // returns true for OK, or leaves it alone and returns false for Cancel. It captures this
    // object, which therefore has to live as long as the runner is installed.
    explicit ScriptedSelection(int nAnswer, bool bOk = true)
    {
        m_previous = CMultiplePrintDlg::SetRunner([this, nAnswer, bOk](int* pSelection) {
            // Noted before the answer overwrites it, so m_shown has what the dialog was opened
            // with.
            m_shown.append(*pSelection);
            if (bOk)
                *pSelection = nAnswer;
            return bOk;
        });
    }
    // Puts the earlier runner back, so that none is left pointing to a destroyed object.
    ~ScriptedSelection() { CMultiplePrintDlg::SetRunner(m_previous); }
    QList<int> m_shown;

private:
    CMultiplePrintDlg::Runner m_previous;
};

// Runs the whole program with its printing sent to a PDF file. measured() supplies a calculated
// project, and pagesAlone() finds out how long one report is by itself, which the tests of
// combined printing need for their page counts.
class PrintCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Each test writes a file of its own name, so no test overwrites the document of another.
        m_destination.m_sPath = QDir(vt::test::artifactDir()).filePath(QStringLiteral("Program-%1.pdf").arg(testName()));
        // A file left by an earlier run would spoil the checks that nothing was printed, which
        // look for a missing file.
        QFile::remove(m_destination.m_sPath);
        // The left header prints the project and the kind of report, such as "Pump A - Test
        // report", and the tests recognise pages by it. Result views and measurement tables have
        // separate page set-ups, so both are set.
        app().GetSettings().m_PageSetup_Result.m_sHeaderLeft = QStringLiteral("&T");
        app().GetSettings().m_PageSetup_MeasTab.m_sHeaderLeft = QStringLiteral("&T");
    }
    static QString testName()
    {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    const QString& pdf() const { return m_destination.m_sPath; }

    // An ISO 3744 project with three surface measurements and background noise.
    CVantoraDoc& measured(const QString& sTitle)
    {
        // Standard 1 with environment correction 2 is an ISO 3744 project in a free field, as in
        // the cases of SelectionBitsFollowTheProject.
        CVantoraDoc& doc = newProject(1, 2);
        doc.SetTitle(sTitle);
        doc.m_ReportInfo.m_sReportTitle = QStringLiteral("Sound power levels according to ISO 3744:2010");
        doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
        doc.m_ReportInfo.m_dRadius = 2.0;
        // The area is worked out from the shape and the radius, so both have to be set before this
        // call.
        doc.m_ReportInfo.CalcSurfaceArea();
        for (double level : {80.0, 81.0, 82.0})
            doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, level), false);
        doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_BACKGROUND, 50.0), false);
        // Calculated once, after all four measurements are in, so that the results include each of
        // them.
        doc.Recalc(0);
        return doc;
    }

    // The pages of one window printed alone, without a dialog.
    int pagesAlone(CVantoraDoc& doc, UINT nWindow)
    {
        // This has to be a copy. pdf() returns a reference to m_destination.m_sPath, which the
        // next line changes, and the old path could not be put back at the end.
        const QString path = pdf();
        m_destination.m_sPath = path + QStringLiteral(".alone.pdf");
        QFile::remove(m_destination.m_sPath);
        auto* view = dynamic_cast<CViewPrinting*>(open(doc, nWindow, nWindow >= 122 ? 1 : 0));
        // A failed cast is reported without leaving the function, which returns a value and can't
        // use ASSERT. The windows are closed and the path is restored in that case too.
        EXPECT_NE(view, nullptr);
        if (view) {
            view->SetShowPrintDlg(false);
            view->OnFilePrint();
        }
        // Leaves no window behind, so a test that compares windows afterwards counts only those it
        // opened itself.
        closeWindows();
        const int pages = PdfPages(m_destination.m_sPath);
        m_destination.m_sPath = path;
        return pages;
    }

    // Declared before m_installed, which is given its address. Members are destroyed in reverse
    // order, so the destination outlives its installation.
    PdfDestination m_destination;
    // Installed before the program starts and removed after it has gone.
    ScopedPrintDestination m_installed{&m_destination};
};

// A saved project is printed from its open report window, and the text of the PDF is compared with
// the project's own data: title, sound power level and both headers.
TEST_F(PrintCommandsTest, TestReportOfAnIso3744ProjectPrintsUnderTheProjectFilesTitle)
{
    CVantoraDoc& doc = measured(QStringLiteral("Pump A"));
    // The answer waits for the file dialog that Save As opens next.
    m_dialogs.m_answers = {Path(QStringLiteral("Pump line.vqa"))};
    ASSERT_TRUE(run(ID_FILE_SAVE_AS));
    // Read from the workspace after saving and compared with the printed header below, so the test
    // needs only the name part of the title to be known.
    const QString title = app().Workspace().Title();
    ASSERT_TRUE(title.contains(QStringLiteral("Pump line"))) << title.toStdString();
    // &F is replaced by the title of the project file when the page is printed.
    app().GetSettings().m_PageSetup_Result.m_sHeaderRight = QStringLiteral("File: &F");
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    ASSERT_TRUE(enabled(ID_FILE_PRINT));
    ASSERT_TRUE(run(ID_FILE_PRINT));

    // Asserted, because the checks below read page 1.
    ASSERT_EQ(PdfPages(pdf()), 1);
    EXPECT_FALSE(IsLandscape(pdf(), 1));
    const QString text = PdfText(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Sound power levels according to ISO 3744:2010"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sound power level")));
    // The expected level comes from CResultText with the same rating setting, so the test holds no
    // rounded number of its own.
    const QString level = CResultText::LevelA(doc.m_Calc.m_dLWA, app().GetSettings().m_bExactRating);
    // An empty text would leave only " dB" to search for, which almost any report contains, and
    // the check would prove nothing.
    ASSERT_FALSE(level.isEmpty());
    EXPECT_TRUE(text.contains(level + QStringLiteral(" dB"))) << level.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("File: ") + title));
    EXPECT_TRUE(text.contains(doc.GetTitle() + QStringLiteral(" - Test report")));
    EXPECT_EQ(PdfImageCount(pdf()), 0) << "the graph prints as vectors, not as a picture";
}

// File > Page Setup, typed key by key into the top margin and ended with Enter: a whole
// number is taken (one above 50 meets the range check at OK), any other text is refused
// with its reason and the field keeps its margin, where the field dropped each key that
// is no digit ("2.5" was 25 mm, "-5" 5 mm, "1e3" 13 mm).
TEST_F(PrintCommandsTest, PageSetupsMarginTakesATypedTextWholeOrRefusesIt)
{
    CVantoraDoc& doc = measured(QStringLiteral("Pump A"));
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    // The limits as the refusals print them, put into the expected messages below in place of %1.
    const char* const range = "0 mm to 50 mm";
    const struct {
        const char* typed;
        int stored; // the top margin after OK
        QString message;
    } cases[] = {
        {"2.5", 18,
         QStringLiteral("Top margin: \"2.5\" is refused: the field takes whole numbers only, in digits without a "
                        "separator; its values lie %1. The field keeps its value.").arg(range)},
        {"2,5", 18,
         QStringLiteral("Top margin: \"2,5\" is refused: the field takes whole numbers only, in digits without a "
                        "separator; its values lie %1. The field keeps its value.").arg(range)},
        {"-5", 18,
         QStringLiteral("Top margin: \"-5\" is refused: the values of this field lie %1. The field keeps its value.")
             .arg(range)},
        {"1e3", 18,
         QStringLiteral("Top margin: \"1e3\" is refused: the values of this field lie %1. The field keeps its value.")
             .arg(range)},
        {"abc", 18, QStringLiteral("Top margin: \"abc\" is refused: it is not a number. The field keeps its value.")},
        {"60", 18, CPageSetupForm::RangeMessage()},
        {"25", 25, QString()},
    };
    // The reasons differ with the text: 2.5 is not a whole number, -5 lies below 0, 1e3 is read as
    // 1000 and lies above 50, and abc is no number. 60 passes the field and fails at OK, and 25 is
    // the one text that is stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set again for each case, so that a margin of 18 after a refusal was kept and not left
        // over from another case.
        app().GetSettings().m_PageSetup_Result.m_nTopMargin = 18;
        m_prompt->Clear();
        QString shownAfter;
        // The page set-up dialog is modal and run() doesn't return until it closes. The watch has
        // to be set up beforehand, and its function works on the dialog from inside that call.
        ModalWatch watch([&](QWidget* w) {
            auto* dialog = dynamic_cast<CPageSetupDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            QSpinBox* top = dialog->MarginSpin(CPageSetupForm::fieldTop);
            top->setFocus(Qt::TabFocusReason);
            // Selects the old number, so that the typed keys replace it. Otherwise they would be
            // added to the 18.
            QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(top, QString::fromLatin1(c.typed));
            EXPECT_EQ(top->cleanText(), QString::fromLatin1(c.typed)) << "the field takes every key";
            // Enter makes the field judge its text. A refusal shows the message and brings the old
            // margin back; a text that is taken leads on to OK.
            QTest::keyClick(top, Qt::Key_Return);
            QApplication::processEvents();
            // Read while the dialog still exists, for the check after the command has returned.
            shownAfter = top->cleanText();
            // Enter went on to OK when the field took the text; after a refusal, OK takes
            // the margin the field kept.
            if (dialog->isVisible() && !m_prompt->Texts().contains(CPageSetupForm::RangeMessage()))
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            // After the range message for 60 the dialog stays open. It has to be closed here, or
            // the command would not return.
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_TRUE(run(ID_FILE_PAGE_SETUP));
        // Most cases expect the margin to stay at 18, which would also hold if no dialog had come
        // up at all.
        ASSERT_TRUE(watch.Seen());
        EXPECT_EQ(app().GetSettings().m_PageSetup_Result.m_nTopMargin, c.stored);
        EXPECT_EQ(m_prompt->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // 60 is left out because the field accepted it and OK refused it, so the field doesn't go
        // back to 18.
        if (!c.message.isEmpty() && c.stored == 18 && QString::fromLatin1(c.typed) != QLatin1String("60")) {
            EXPECT_EQ(shownAfter, QStringLiteral("18")) << "the field shows its margin again";
            EXPECT_EQ(m_prompt->Shown()[0].m_message.Icon(), UINT(MB_ICONEXCLAMATION));
        }
    }
}

TEST_F(PrintCommandsTest, PageSetupOutlastsTheProgramsExit)
{
    CVantoraDoc& doc = measured(QStringLiteral("Pump A"));
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    // The runner fills in the form through a dialog that is never shown and ends it with OK, so
    // the command stores the header as if the user had typed it.
    const CPageSetupDlg::Runner previous = CPageSetupDlg::SetRunner([](CPageSetupForm& form) {
        CPageSetupDlg dlg(form);
        dlg.TextEdit(CPageSetupDlg::headerCenter)->setText(QStringLiteral("Lab 7, &F"));
        return dlg.OnOK();
    });
    ASSERT_TRUE(run(ID_FILE_PAGE_SETUP));
    CPageSetupDlg::SetRunner(previous);

    // Quit through the program's exit path and start again.
    m_program->Finish(0);
    // The new program is built before the assignment deletes the old one. After this line doc
    // belongs to the program that is gone and must not be used, which is why a new project is made
    // below.
    m_program = std::make_unique<CVantoraProgram>(QStringList{}, false);
    m_program->UseProgramLauncher(&m_launcher);
    ASSERT_TRUE(m_program->Start());
    app().GetSettings().m_nPopupWindow = 0;
    m_program->Show();
    // Read before the dialog is opened again, so the header can only come from what the first
    // program saved at its exit.
    EXPECT_EQ(app().GetSettings().m_PageSetup_Result.m_sHeaderCenter, QStringLiteral("Lab 7, &F"));

    CVantoraDoc& again = measured(QStringLiteral("Pump A"));
    ASSERT_NE(open(again, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    QString shown;
    // This runner only looks at the field and returns false like Cancel, so the page printed below
    // uses the header as it was loaded.
    const CPageSetupDlg::Runner look = CPageSetupDlg::SetRunner([&shown](CPageSetupForm& form) {
        CPageSetupDlg dlg(form);
        shown = dlg.TextEdit(CPageSetupDlg::headerCenter)->text();
        return false;
    });
    ASSERT_TRUE(run(ID_FILE_PAGE_SETUP));
    CPageSetupDlg::SetRunner(look);
    EXPECT_EQ(shown, QStringLiteral("Lab 7, &F"));
    ASSERT_TRUE(run(ID_FILE_PRINT));
    // &F is filled in at printing with the present title, so the stored text is the pattern and
    // not the title of the first project.
    EXPECT_TRUE(PdfText(pdf(), 1).contains(QStringLiteral("Lab 7, ") + app().Workspace().Title()));
}

// An arrow starts from the stored margin and ignores a text that was not taken: 30 with 44 typed
// gives 31 going up, not 45. At the ends it wraps, from 50 up to 0 and from 0 down to 50. Without
// an arrow, OK takes the typed 44.
TEST_F(PrintCommandsTest, TheMarginArrowsStepTheStoredValueAndWrap)
{
    CVantoraDoc& doc = measured(QStringLiteral("Pump A"));
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    QAction* item = frame().GetAction(ID_FILE_PAGE_SETUP);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Page Set&up..."));
    const struct {
        int stored;
        const char* typed; // into the left margin before the arrow, not taken
        int steps;         // +1 up, -1 down, 0 none
        int left;          // shown and stored at OK
    } cases[] = {
        {30, "", 1, 31}, {30, "", -1, 29}, {30, "44", 1, 31}, {30, "44", -1, 29},
        {50, "", 1, 0},  {0, "", -1, 50},  {50, "7", 1, 0},   {30, "44", 0, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " '" << c.typed << "' " << c.steps);
        app().GetSettings().m_PageSetup_Result.m_nLeftMargin = c.stored;
        app().GetSettings().m_PageSetup_Result.m_nTopMargin = 18;
        // -1 is no possible margin, so a runner that was never called shows up as a wrong value.
        int shown = -1;
        const CPageSetupDlg::Runner previous = CPageSetupDlg::SetRunner([&](CPageSetupForm& form) {
            CPageSetupDlg dlg(form);
            QSpinBox* left = dlg.MarginSpin(CPageSetupForm::fieldLeft);
            // The text goes straight into the line edit, with no Enter and no change of focus, so
            // it is still waiting when the arrow is pressed.
            if (*c.typed)
                left->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
            if (c.steps)
                left->stepBy(c.steps);
            // Read before OK, so the number on the screen and the number stored are checked
            // separately.
            shown = left->findChild<QLineEdit*>()->text().toInt();
            return dlg.OnOK();
        });
        // Brings the state of the menu item up to date. Triggering a disabled QAction does
        // nothing, so the item has to be enabled first.
        frame().UpdateCommandUI();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QApplication::processEvents();
        CPageSetupDlg::SetRunner(previous);
        EXPECT_EQ(shown, c.left);
        EXPECT_EQ(app().GetSettings().m_PageSetup_Result.m_nLeftMargin, c.left);
        // Stepping one margin must leave the others as they were.
        EXPECT_EQ(app().GetSettings().m_PageSetup_Result.m_nTopMargin, 18);
    }
}

// The expected length of the combined document is put together from reports printed alone. Both
// projects have the same measurements, so the page counts taken from Pump A hold for Fan B as
// well.
TEST_F(PrintCommandsTest, TwoProjectsPrintIntoOneDocumentAndGetTheirWindowsBack)
{
    CVantoraDoc& pump = measured(QStringLiteral("Pump A"));
    CVantoraDoc& fan = measured(QStringLiteral("Fan B"));
    const int reportPages = pagesAlone(pump, CVantoraDoc::VIEW_TESTREPORT);
    const int tablePages = pagesAlone(pump, CVantoraDoc::LIST_SURFACE);
    ASSERT_EQ(reportPages, 1);
    ASSERT_GE(tablePages, 1);
    // Fan B has a window open that the selection doesn't print, and Pump A one that it does. Both
    // kinds have to be there again at the end.
    ASSERT_NE(open(fan, CVantoraDoc::VIEW_RESULT), nullptr);
    ASSERT_NE(open(pump, CVantoraDoc::LIST_SURFACE, 1), nullptr);
    const QMap<UINT, bool> pumpBefore = windowsOf(pump);
    const QMap<UINT, bool> fanBefore = windowsOf(fan);
    ASSERT_EQ(pumpBefore.size(), 1);
    // 37 is 1 + 4 + 32, while the answer below is 1 + 64 = 65. The two differ, so the selection
    // shown can't be mistaken for the one stored afterwards.
    app().Shell().m_nPrintSelection = 37;
    // pagesAlone() has printed to the same destination, and the count below is to cover the
    // command alone.
    m_destination.m_aDialogMax.clear();

    ScriptedSelection dlg(kTestReport | kSurfaceData);
    ASSERT_TRUE(enabled(ID_FILE_MULTIPLE_PRINT));
    ASSERT_TRUE(run(ID_FILE_MULTIPLE_PRINT));
    EXPECT_EQ(dlg.m_shown, QList<int>{37}) << "the stored selection is shown";
    EXPECT_EQ(app().Shell().m_nPrintSelection, kTestReport | kSurfaceData);
    // Two projects with two reports each make four runs, but the user is asked only once.
    EXPECT_EQ(m_destination.m_aDialogMax.size(), 1) << "one print dialog for the command";

    // With one page for each report this is 2 * (1 + 1) = 4 pages in a single file.
    ASSERT_EQ(PdfPages(pdf()), 2 * (reportPages + tablePages));
    // All reports of one project come before those of the next, and within a project they follow
    // the order of the selection bits.
    const QString order[] = {QStringLiteral("Pump A - Test report"), QStringLiteral("Pump A - Surface data"),
                             QStringLiteral("Fan B - Test report"), QStringLiteral("Fan B - Surface data")};
    int page = 1;
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(PdfText(pdf(), page).contains(order[k])) << page;
        // Moves on to the first page of the next report; even k is a test report, odd k a table.
        // If a table had two pages, the reports would start on pages 1, 2, 4 and 5.
        page += k % 2 == 0 ? reportPages : tablePages;
    }
    EXPECT_EQ(windowsOf(pump), pumpBefore);
    EXPECT_EQ(windowsOf(fan), fanBefore);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

TEST_F(PrintCommandsTest, CancelInTheFirstPrintDialogPrintsNothing)
{
    CVantoraDoc& pump = measured(QStringLiteral("Pump A"));
    measured(QStringLiteral("Fan B"));
    ASSERT_NE(open(pump, CVantoraDoc::VIEW_TESTREPORT), nullptr);
    // The destination answers the print dialog with Cancel, which comes after the selection has
    // been accepted.
    m_destination.m_bCancel = true;
    ScriptedSelection dlg(kTestReport | kSurfaceData);
    ASSERT_TRUE(run(ID_FILE_MULTIPLE_PRINT));
    EXPECT_EQ(m_destination.m_aDialogMax.size(), 1);
    // Four reports were selected over the two projects. A single request shows that the cancel
    // ends the whole command and not just the first report.
    EXPECT_EQ(m_destination.m_nChoices, 1) << "nothing after the cancelled dialog";
    EXPECT_FALSE(QFile::exists(pdf()));
    // The window closed for the printing has to come back after a cancel too.
    EXPECT_EQ(windowsOf(pump), (QMap<UINT, bool>{{CVantoraDoc::VIEW_TESTREPORT, true}}));
}

TEST_F(PrintCommandsTest, CancelInItsOwnDialogKeepsTheSelection)
{
    CVantoraDoc& pump = measured(QStringLiteral("Pump A"));
    ASSERT_NE(open(pump, CVantoraDoc::VIEW_RESULT), nullptr);
    app().Shell().m_nPrintSelection = kResultTable;
    // The runner answers with Cancel, so kTestReport is never written and the stored selection has
    // to stay at the result table.
    ScriptedSelection dlg(kTestReport, false);
    ASSERT_TRUE(run(ID_FILE_MULTIPLE_PRINT));
    EXPECT_EQ(dlg.m_shown.size(), 1);
    EXPECT_EQ(app().Shell().m_nPrintSelection, kResultTable);
    // The print destination was never asked, so the command ended before any printing began.
    EXPECT_EQ(m_destination.m_nChoices, 0);
}

// Each case is a string with one digit for each box, bit 0 on the left, where 1 means the report
// fits a project of that kind. In the first case the zeros at positions 3, 7 and 11 are K1(RSS),
// reference and multiplot.
TEST_F(PrintCommandsTest, SelectionBitsFollowTheProject)
{
    // Bits: report, result, K1, K1(RSS), K2, DI, surface, reference, background,
    // workstation, reverberation, multiplot.
    struct Case {
        int standard;
        int envCorr;
        QString fits;
    };
    const Case cases[] = {
        {1, 1, QStringLiteral("111011101110")}, // ISO 3744: no reference source or K1(RSS)
        {1, 2, QStringLiteral("111001101100")}, // free field: no K2 or reverberation table
        {6, 1, QStringLiteral("111110111100")}, // ISO 3743-1: K1(RSS), reference source, no DI
        {3, 1, QStringLiteral("111010101110")}, // ISO 3746: no directivity
        {5, 2, QStringLiteral("111001101100")}, // ISO 3745: its directivity, free field
        {StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 1, QStringLiteral("100000000001")},
    };
    for (const Case& c : cases) {
        // No measurement is added here, so the cases differ only in the standard and the
        // environment correction.
        CVantoraDoc& doc = newProject(c.standard, c.envCorr);
        QString fits;
        // Runs over all boxes of the dialog. A new box would make the string longer than the
        // expected one, so each case needs a digit for it.
        for (int bit = 0; bit < CMultiplePrintDlg::kBoxes; ++bit)
            fits += CPrintCommands::Fits(doc, bit) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(fits, c.fits) << c.standard << " " << c.envCorr;
    }
}

} // namespace
} // namespace vt::programtest
