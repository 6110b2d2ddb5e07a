// The result view: the table class by view id and standard, the legend table of wide
// tables, the rebuild on every update, the frame title, and its commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>

#include "tests/analysis/reports/ResultTabTest.h"
#include "tests/analysis/reports/ViewDoubles.h"
#include "analysis/model/document/IProjectShell.h"
#include "analysis/reports/results/CResultTabGrid_3741.h"
#include "analysis/reports/results/CResultTabGrid_3743_1.h"
#include "analysis/reports/results/CResultTabGrid_3744.h"
#include "analysis/reports/results/CResultTabGrid_3745.h"
#include "analysis/reports/results/CResultTabGrid_3747.h"
#include "analysis/reports/IMainFrame.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/tables/corrections/CBgnCorrGrid.h"
#include "analysis/tables/corrections/CBgnCorrGrid_3745.h"
#include "analysis/tables/corrections/COctBgnCorrGrid_3745.h"
#include "analysis/tables/corrections/CBgnRssCorrGrid.h"
#include "analysis/tables/corrections/CBgnRssCorrGrid_Oct.h"
#include "analysis/tables/directivity/CDIGrid.h"
#include "analysis/tables/directivity/CDIGrid_3745.h"
#include "analysis/tables/corrections/CK2CorrGrid.h"
#include "platform/framework/docview/CCmdUI.h"

using namespace vt::resulttest;
using vt::surfacetest::Flat;

namespace {

using MenuView = vt::viewtest::MenuRecorder<CResultView>;

// Each test builds its own project with titled(project(n)) and opens a view on it. Values written
// into the project reach the table only through refresh(doc), which redraws, or through a
// recalculation, which also replaces the calculated results. The options in m_app.m_settings are
// shared by the views of a test.
class ResultView : public ResultTabTest {};

// The title follows the view id while the class also depends on the standard and the filter: view
// 108 keeps its K1(RSS) title with standard 9, although it then shows the K1 table per position.
// View 107 is the one whose title changes with the standard, between DI and DI*.
TEST_F(ResultView, TableClassByViewIdAndStandard)
{
    // The flag legend is checked twice: against the legend grid the view really has, and against
    // the static IsWideTable, so the two can't drift apart.
    struct Case {
        UINT viewId;
        int standard, filter;
        std::function<bool(CUGCtrl*)> isClass;
        const char* className;
        bool legend;
        const char* title;
    };
    // The argument is a typed null pointer that only lets the compiler deduce T; it is never
    // dereferenced. The returned check captures nothing, gives false for a null grid, and also
    // accepts classes derived from T.
    auto is = [](auto* probe) {
        using T = std::remove_pointer_t<decltype(probe)>;
        return [](CUGCtrl* g) { return dynamic_cast<T*>(g) != nullptr; };
    };
    // Rows that share a view id and a standard but differ in the filter, such as 108 with standard
    // 6, pin the choice between the third-octave and the octave class. The last row is a view id
    // without a table class: it must still give a grid, though not a result table, and the
    // placeholder title.
    const Case cases[] = {
        {103, 0, 0, is((CResultTabGrid_3744*)nullptr), "3744", false, "Result table"},
        {103, 1, 1, is((CResultTabGrid_3744*)nullptr), "3744", false, "Result table"},
        {103, 2, 0, is((CResultTabGrid_3744*)nullptr), "3744", false, "Result table"},
        {103, 3, 0, is((CResultTabGrid_3744*)nullptr), "3744", false, "Result table"},
        {103, 4, 0, is((CResultTabGrid_3741*)nullptr), "3741", false, "Result table"},
        {103, 5, 0, is((CResultTabGrid_3745*)nullptr), "3745", false, "Result table"},
        {103, 6, 0, is((CResultTabGrid_3743_1*)nullptr), "3743-1", false, "Result table"},
        {103, 7, 1, is((CResultTabGrid_3743_1*)nullptr), "3743-1", false, "Result table"},
        {103, 8, 0, is((CResultTabGrid_3747*)nullptr), "3747", false, "Result table"},
        {103, 9, 0, is((CResultTabGrid_3747*)nullptr), "3747", false, "Result table"},
        {103, 13, 0, is((CResultTabGrid_3744*)nullptr), "3744", false, "Result table"},
        {105, 1, 0, is((CBgnCorrGrid*)nullptr), "K1", false, "K1 - Background noise correction table"},
        {105, 6, 0, is((CBgnCorrGrid*)nullptr), "K1", false, "K1 - Background noise correction table"},
        {105, 4, 0, is((CBgnCorrGrid_3745*)nullptr), "K1 per position", true,
         "K1 - Background noise correction table"},
        {105, 5, 0, is((CBgnCorrGrid_3745*)nullptr), "K1 per position", true,
         "K1 - Background noise correction table"},
        {105, 7, 0, is((CBgnCorrGrid_3745*)nullptr), "K1 per position", true,
         "K1 - Background noise correction table"},
        {105, 8, 1, is((COctBgnCorrGrid_3745*)nullptr), "K1 per position octave", true,
         "K1 - Background noise correction table"},
        {105, 0, 0, is((CBgnCorrGrid*)nullptr), "K1", false, "K1 - Background noise correction table"},
        {105, 3, 0, is((CBgnCorrGrid*)nullptr), "K1", false, "K1 - Background noise correction table"},
        {108, 6, 0, is((CBgnRssCorrGrid*)nullptr), "K1(RSS)", false, "K1(RSS) - Background noise correction table"},
        {108, 6, 1, is((CBgnRssCorrGrid_Oct*)nullptr), "K1(RSS) octave", false,
         "K1(RSS) - Background noise correction table"},
        {108, 2, 0, is((CBgnCorrGrid*)nullptr), "K1", false, "K1(RSS) - Background noise correction table"},
        {108, 9, 0, is((CBgnCorrGrid_3745*)nullptr), "K1 per position", true,
         "K1(RSS) - Background noise correction table"},
        {106, 1, 0, is((CK2CorrGrid*)nullptr), "K2", false, "K2 - Environmental correction table"},
        {107, 5, 0, is((CDIGrid_3745*)nullptr), "DI 3745", true, "DI - Directivity index table"},
        {107, 1, 0, is((CDIGrid*)nullptr), "DI", true, "DI* - Apparent Directivity index table"},
        {104, 1, 0, [](CUGCtrl* g) { return g && !dynamic_cast<CResultTabGrid*>(g); }, "plain grid", false,
         "?????"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewId << ", standard " << c.standard << ", filter "
                                        << c.filter << ": " << c.className);
        // A fresh project and view for each row, all with the same project title, so only the part
        // after "Project 3 - " can differ in the title check.
        CVantoraDoc& doc = titled(project(c.standard, c.filter));
        doc.SetTitle(QStringLiteral("Project 3"));
        CResultView& view = openView(doc, c.viewId);
        // Fatal, because the checks below dereference the grid.
        ASSERT_NE(view.GetGrid(), nullptr);
        EXPECT_TRUE(c.isClass(view.GetGrid()));
        EXPECT_EQ(view.GetGrid()->GetDlgCtrlID(), c.viewId);
        EXPECT_EQ(view.GetControlId(), c.viewId);
        EXPECT_EQ(view.GetGrid()->parentWidget(), &view);
        // Also fatal: if the expectation and the pointer disagreed, the block below could
        // dereference a null legend grid.
        ASSERT_EQ(view.GetLegendGrid() != nullptr, c.legend);
        if (c.legend) {
            EXPECT_TRUE(c.isClass(view.GetLegendGrid()));
            EXPECT_EQ(view.GetLegendGrid()->GetDlgCtrlID(), c.viewId);
            // The legend grid exists next to the main grid but takes up no room in the view.
            EXPECT_EQ(view.GetLegendGrid()->size(), QSize(0, 0));
        }
        EXPECT_EQ(view.parentWidget()->windowTitle(), QStringLiteral("Project 3 - ") + c.title);
        EXPECT_EQ(CResultView::IsWideTable(c.viewId, StandardCode::FromStored(c.standard)), c.legend);
    }
}

TEST_F(ResultView, CreateNeedsADocument)
{
    // The view is constructed directly and never added to a document. Create must then report -1
    // and leave no half-built grid behind.
    CResultView view;
    QWidget frame;
    EXPECT_EQ(view.Create(&frame), -1);
    EXPECT_EQ(view.GetGrid(), nullptr);
}

TEST_F(ResultView, TableFillsTheView)
{
    CVantoraDoc& doc = titled(project(1));
    // With standard 1 this view has a legend grid as well, so the test can show that resizing
    // gives the whole area to the main grid and nothing to the legend.
    CResultView& view = openView(doc, CVantoraDoc::VIEW_DI);
    view.resize(640, 480);
    EXPECT_EQ(view.GetGrid()->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(view.GetLegendGrid()->size(), QSize(0, 0));
}

// Every update rebuilds the form from the project, whatever its hint.
TEST_F(ResultView, EveryHintRebuildsTheTableAndTheTitle)
{
    CVantoraDoc& doc = titled(project(1));
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    int n = 0;
    // Each round writes new texts and a new level, so a hint that skipped the rebuild would still
    // show the values of the round before. The first round gives "Title 1" and 81 dB.
    for (int hint : {0, 102, 122, 123, 124, 125, 126, 127}) {
        SCOPED_TRACE(testing::Message() << "hint " << hint);
        ++n;
        doc.SetTitle(QStringLiteral("Project %1").arg(n));
        doc.m_ReportInfo.m_sReportTitle = QStringLiteral("Title %1").arg(n);
        doc.m_ReportInfo.m_sRemarks = QStringLiteral("Remark %1").arg(n);
        // The level is written straight into the results and shown with refresh. A recalculation
        // here would replace it. Exact rating is off, so 81.0 appears as "81".
        doc.m_Calc.m_dLWA = 80.0 + n;
        refresh(doc, hint);
        EXPECT_EQ(view.parentWidget()->windowTitle(), QStringLiteral("Project %1 - Result table").arg(n));
        EXPECT_EQ(Shown(t, 0, 0), QStringLiteral("Title %1").arg(n));
        EXPECT_EQ(Shown(t, 0, 51), QStringLiteral("Remark %1").arg(n));
        EXPECT_EQ(ResultText(t, 2, 6), ResultLine(QString::number(80 + n)));
        // The table's own report data must follow the project too, not just the drawn cells.
        EXPECT_EQ(t.m_ReportInfo.m_sReportTitle, QStringLiteral("Title %1").arg(n));
    }
}

TEST_F(ResultView, RecalculationReachesTheView)
{
    CVantoraDoc& doc = titled(project(1));
    doc.m_ReportInfo.m_nShape = SurfaceShape::Hemisphere1;
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    // The cell is empty before there is a measurement, so the value expected below can only come
    // from the recalculation.
    EXPECT_EQ(Shown(t, 9, BandRow(30, 20)), QString());
    add(doc, CVantoraDoc::LIST_SURFACE, Flat(70.0));
    // There is no refresh call here: the recalculation itself has to notify the view.
    doc.Recalc(CVantoraDoc::LIST_SURFACE);
    // Free field: LW = Lp + 10 lg 20 m2 = 83.0 dB.
    EXPECT_EQ(Shown(t, 9, BandRow(30, 20)), "83.0");
    // Column 15 shows the surface level itself, 13.0 dB below the sound power level in column 9.
    EXPECT_EQ(Shown(t, 15, BandRow(30, 20)), "70.0");
}

TEST_F(ResultView, NarrowerBandRangeLeavesNoStaleRows)
{
    CVantoraDoc& doc = titled(project(1));
    add(doc, CVantoraDoc::LIST_SURFACE, Flat(70.0));
    // Room absorption puts the room volume in row 45, so the rows that must become blank end at
    // row 44.
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    doc.Recalc(0);
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    // The view was opened on bands 20 to 40. Six bands remain, from 25 to 30, which moves the Sum
    // A row up and frees the rows that the longer table had used.
    bands(doc, 25, 30);
    doc.Recalc(0);
    EXPECT_EQ(Shown(t, 2, BandRow(25, 25)), "315");
    EXPECT_EQ(Shown(t, 2, SumRow(25, 30)), "Sum A");
    // The check starts two rows below Sum A. Text and border are both tested, since a leftover
    // border would still draw the outline of the old table around empty cells.
    for (long row = SumRow(25, 30) + 2; row <= 44; ++row)
        for (int col = 2; col <= 68; ++col) {
            const CUGCell cell = Cell(t, col, row);
            EXPECT_EQ(cell.GetText(), QString()) << col << ", " << row;
            EXPECT_EQ(cell.GetBorder(), 0) << col << ", " << row;
        }
    // GetJoinRange takes the cell to look up in these variables and writes the joined range back
    // into them, so both corners start on the same cell.
    int c0 = 2;
    long r0 = SumRow(25, 30) + 2;
    int c1 = c0;
    long r1 = r0;
    EXPECT_EQ(t.GetJoinRange(&c0, &r0, &c1, &r1), UG_ERROR) << "no join of the old table is left";
}

TEST_F(ResultView, PasteOnlyOnTheRemarksOfTheResultTable)
{
    // The clipboard is shared by the whole process, so the test sets its own text and clears it at
    // the end, which keeps the text from reaching later tests.
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted remark"));
    CVantoraDoc& doc = titled(project(1));
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    CCmdUI state(ID_EDIT_PASTE);
    // A value cell in the band rows: Paste is disabled, and executing it anyway must be refused.
    t.GotoCell(9, 21);
    state.DoUpdate(&view);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_FALSE(view.ExecuteCommand(ID_EDIT_PASTE));
    // Cell (0, 51) holds the remarks. The same state object is updated again, so the handler must
    // switch it from disabled to enabled.
    t.GotoCell(0, 51);
    state.DoUpdate(&view);
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_TRUE(view.ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(doc.m_ReportInfo.m_sRemarks, "Pasted remark");

    CVantoraDoc& other = titled(project(1));
    // A correction table has no remarks cell, so Paste stays disabled there without moving the
    // current cell first.
    CResultView& k2 = openView(other, CVantoraDoc::VIEW_K2);
    CCmdUI k2State(ID_EDIT_PASTE);
    k2State.DoUpdate(&k2);
    EXPECT_FALSE(k2State.IsEnabled());
    EXPECT_FALSE(k2.ExecuteCommand(ID_EDIT_PASTE));
    QGuiApplication::clipboard()->clear();
}

TEST_F(ResultView, CopyPutsTheSelectedCellsOnTheClipboard)
{
    CVantoraDoc& doc = titled(project(1));
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    // A single cell is selected. The exact comparison below also proves that no tab or line break
    // is added after its text.
    t.SelectRange(0, 0, 0, 0);
    EXPECT_TRUE(view.ExecuteCommand(ID_EDIT_COPY));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Sound power levels according to ISO");
    QGuiApplication::clipboard()->clear();
}

TEST_F(ResultView, OptionTogglesRecalculate)
{
    CVantoraDoc& doc = titled(project(1));
    CResultView& view = openView(doc);
    CResultTabGrid& t = table(view);
    // A level that only a plain refresh can show: 87.9 rounds to "88" with exact rating off. Since
    // the area has no value, a recalculation clears it. A mere redraw after the toggle would show
    // "87.9", so the blank result proves that the project was recalculated.
    doc.m_Calc.m_dLWA = 87.9;
    doc.m_ReportInfo.m_dAreaS = -999.0; // the recalculation leaves no total
    refresh(doc);
    EXPECT_EQ(ResultText(t, 2, 6), ResultLine("88"));

    // Without a main frame the view recalculates its own project.
    EXPECT_TRUE(view.ExecuteCommand(ID_EXACT_RATING));
    EXPECT_TRUE(m_app.m_settings.m_bExactRating);
    EXPECT_EQ(ResultText(t, 2, 6), ResultLine(" ")) << "recalculated";

    vt::viewtest::FakeMainFrame frame;
    // From here on the toggles report to the frame, which records check marks and recalculation
    // hints. SetMainFrame returns the previous frame, which must be put back at the end because
    // this one is a local object.
    IMainFrame* previous = SetMainFrame(&frame);
    EXPECT_TRUE(view.ExecuteCommand(ID_BGN_CORRECTION));
    EXPECT_TRUE(m_app.m_settings.m_bBgnCorrection);
    EXPECT_EQ(frame.m_checks.value(ID_BGN_CORRECTION), true);
    EXPECT_EQ(frame.m_recalcs, QList<int>{CVantoraDoc::HINT_OPTIONS});
    EXPECT_TRUE(view.ExecuteCommand(ID_BGN_CORRECTION));
    EXPECT_FALSE(m_app.m_settings.m_bBgnCorrection);
    EXPECT_EQ(frame.m_checks.value(ID_BGN_CORRECTION), false);

    // The update of any toggle sets the check marks of all six settings.
    frame.m_checks.clear();
    m_app.m_settings.m_bShiftedRefCurve = true;
    m_app.m_settings.m_bShowColNumOfAvg = false;
    CCmdUI state(ID_SHIFTED_REF_CURVE);
    state.DoUpdate(&view);
    // Exact rating is still on from the first toggle and background correction is off after two
    // toggles. The shifted curve and the averages column were set just above, and the other two
    // keep their starting value.
    const QMap<UINT, bool> expected{{ID_EXACT_RATING, true},           {ID_SHIFTED_REF_CURVE, true},
                                    {ID_BGN_CORRECTION, false},        {ID_VIEW_CORRECTION_COLUMN, true},
                                    {ID_VIEW_AVERAGES_COLUMN, false},  {ID_VIEW_STATUS_COLUMN, true}};
    EXPECT_EQ(frame.m_checks, expected);
    SetMainFrame(previous);
}

TEST_F(ResultView, NoCommandsWhileTheTreeHasTheFocus)
{
    CVantoraDoc& doc = titled(project(1));
    CResultView& view = openView(doc);
    vt::viewtest::FakeShell shell;
    shell.m_bTreeFocus = true;
    IProjectShell* previous = SetProjectShell(&shell);
    // False means that the view did not handle the command.
    EXPECT_FALSE(view.OnCmdMsg(ID_EDIT_COPY, CN_COMMAND, nullptr));
    EXPECT_FALSE(view.ExecuteCommand(ID_EXACT_RATING));
    // The setting is checked besides the return value, to show that the refused command had no
    // effect. The same command succeeds once the focus flag is cleared, so the flag alone made the
    // difference.
    EXPECT_FALSE(m_app.m_settings.m_bExactRating);
    shell.m_bTreeFocus = false;
    EXPECT_TRUE(view.ExecuteCommand(ID_EXACT_RATING));
    SetProjectShell(previous);
}

TEST_F(ResultView, ContextMenuFromTheTableOpensAtTheCursor)
{
    CVantoraDoc& doc = titled(project(1));
    // MenuView records each context menu, its entries and its position, so the test can inspect
    // them.
    MenuView& view = openView<MenuView>(doc);
    CResultTabGrid& t = table(view);
    // Switched on beforehand so that the last menu entry must appear with a check mark.
    m_app.m_settings.m_bBgnCorrection = true;
    t.GotoCell(9, 21);
    // The grid only posts the request, and the menu appears when the event loop runs. The count is
    // therefore still 0 right after the call and 1 after processEvents.
    EXPECT_EQ(t.OnMenuStart(9, 21, UG_GRID), 1);
    EXPECT_EQ(view.m_nMenus, 0) << "posted, not sent";
    QCoreApplication::processEvents();
    ASSERT_EQ(view.m_nMenus, 1);
    EXPECT_EQ(view.m_menuPoint, QCursor::pos());
    // "&" marks the access key, the part after the tab is the shortcut, and "-" stands for a
    // separator. Separators count as entries, which puts the background correction at index 8.
    const QStringList texts{"&Copy\tCtrl+C",  "&Paste\tCtrl+V", "P&rint...\tCtrl+P",
                            "&Multiple Print...", "Page Set&up...", "&Export...",
                            "Export A&ll...", "-", "&Background noise correction"};
    ASSERT_EQ(view.m_menu.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(view.m_menu[i].text, texts[i]);
    EXPECT_TRUE(view.m_menu[0].enabled);
    EXPECT_FALSE(view.m_menu[1].enabled) << "Paste only on the remarks";
    EXPECT_TRUE(view.m_menu[8].checked);

    // A position of its own is kept.
    view.OnContextMenu(QPoint(120, 80));
    EXPECT_EQ(view.m_menuPoint, QPoint(120, 80));
}

} // namespace
