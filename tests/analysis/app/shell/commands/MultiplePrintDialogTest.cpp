// Multiple Print through its own dialog, its boxes ticked and OK pressed: every window
// open before comes back, also one the selection never prints for its project, and a
// selection that prints nothing (none ticked, none fitting, no project) ends quietly.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMdiSubWindow>
#include <QPushButton>

#include "analysis/app/shell/commands/CPrintCommands.h"
#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "platform/meastool/CMeasSetup.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/analysis/reports/PdfFixture.h"
#include "tests/common/ModalWatch.h"

namespace vt::programtest {
namespace {

using testsupport::ModalWatch;
using vt::printtest::PdfDestination;
using vt::printtest::PdfPages;

constexpr int kBoxTestReport = 0;
constexpr int kBoxK1Rss = 3;
constexpr int kBoxMultiplot = 11;

class MultiplePrintDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_prevDestination = SetPrintDestination(&m_destination);
        m_destination.m_sPath = Path(QStringLiteral("multiple.pdf"));
    }
    void TearDown() override
    {
        // Back before the program goes, which takes its own destination with it.
        SetPrintDestination(m_prevDestination);
        ProgramTest::TearDown();
    }

    // An ISO 3741 project measured with the reference sound source.
    CVantoraDoc& iso3741WithSource()
    {
        CVantoraDoc& doc = newProject(4, 0);
        doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
        doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_REFSOURCE, 85.0), false);
        doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_BACKGROUND, 50.0), false);
        doc.Recalc(CVantoraDoc::HINT_ALL);
        return doc;
    }

    // Runs command while the Multiple Print dialog it opens gets exactly the boxes
    // ticked and OK; what the dialog showed ticked is kept.
    bool printWithBoxes(const std::function<void()>& command, const QList<int>& boxes)
    {
        bool seen = false;
        ModalWatch watch([&](QWidget* w) {
            auto* dlg = dynamic_cast<CMultiplePrintDlg*>(w);
            ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
            seen = true;
            for (int n = 0; n < CMultiplePrintDlg::kBoxes; ++n)
                if (dlg->Box(n)->isChecked() != boxes.contains(n))
                    dlg->Box(n)->click();
            auto* buttons = dlg->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        command();
        QApplication::processEvents();
        return seen && !watch.TimedOut();
    }

    PdfDestination m_destination;

private:
    CPrintDestination* m_prevDestination = nullptr;
};

// The K1(RSS) table of an ISO 3741 project is not printed by Multiple Print, yet a
// window of it that was open is opened again, with every other noted one.
TEST_F(MultiplePrintDialogTest, EveryWindowOpenBeforeComesBack)
{
    CVantoraDoc& doc = iso3741WithSource();
    ASSERT_FALSE(CPrintCommands::Fits(doc, kBoxK1Rss)) << "the condition of the print, not of the window";
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_K1RSS), nullptr);
    ASSERT_NE(open(doc, CVantoraDoc::LIST_SURFACE, 1), nullptr);
    ASSERT_EQ(windowsOf(doc), (QMap<UINT, bool>{{CVantoraDoc::VIEW_K1RSS, true}, {CVantoraDoc::LIST_SURFACE, true}}));

    ASSERT_TRUE(printWithBoxes([&] { EXPECT_TRUE(run(ID_FILE_MULTIPLE_PRINT)); }, {kBoxTestReport, kBoxK1Rss}));
    EXPECT_EQ(app().Shell().m_nPrintSelection, (1 << kBoxTestReport) | (1 << kBoxK1Rss));
    EXPECT_EQ(PdfPages(m_destination.m_sPath), 1) << "the test report alone";
    EXPECT_EQ(windowsOf(doc), (QMap<UINT, bool>{{CVantoraDoc::VIEW_K1RSS, true}, {CVantoraDoc::LIST_SURFACE, true}}));
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

// Nothing ticked, nothing that fits the open projects, or no project open: the
// selection is stored, nothing printed, no box shown, and the windows come back.
TEST_F(MultiplePrintDialogTest, ASelectionThatPrintsNothingEndsWithoutABox)
{
    // No project open: the menu item is off, the command itself still shows its dialog.
    ASSERT_TRUE(printWithBoxes([&] { m_program->Printing()->OnMultiplePrint(); }, {kBoxTestReport}));
    EXPECT_EQ(app().Shell().m_nPrintSelection, 1 << kBoxTestReport);
    EXPECT_EQ(m_destination.m_nChoices, 0);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());

    CVantoraDoc& doc = iso3741WithSource();
    ASSERT_NE(open(doc, CVantoraDoc::VIEW_K1RSS), nullptr);
    const struct {
        const char* what;
        QList<int> boxes;
        int stored;
    } cases[] = {
        {"none ticked", {}, 0},
        {"fits no project", {kBoxMultiplot, kBoxK1Rss}, (1 << kBoxMultiplot) | (1 << kBoxK1Rss)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app().Shell().m_nPrintSelection = 1 << kBoxTestReport;
        m_prompt->Clear();
        ASSERT_TRUE(printWithBoxes([&] { EXPECT_TRUE(run(ID_FILE_MULTIPLE_PRINT)); }, c.boxes));
        EXPECT_EQ(app().Shell().m_nPrintSelection, c.stored);
        EXPECT_EQ(m_destination.m_nChoices, 0) << "no print dialog, nothing printed";
        EXPECT_FALSE(QFile::exists(m_destination.m_sPath));
        EXPECT_TRUE(m_prompt->Shown().isEmpty());
        EXPECT_EQ(windowsOf(doc), (QMap<UINT, bool>{{CVantoraDoc::VIEW_K1RSS, true}}));
    }
}

} // namespace
} // namespace vt::programtest
