// The main frame built offscreen: its parts, the command states with and without a
// project, the routing to the tree bar or the active window, the option commands, the
// caption, the project windows and the close.
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "platform/grid/CUGCtrl.h" // before CResultView.h, whose getters need it
#include "analysis/reports/results/CResultView.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/analysis/app/MainFrameFixture.h"

namespace vt::frametest {
namespace {

using vt::doctest::levelSet;

// Checks the frame as the fixture leaves it, before a project exists. Menus and buttons are
// compared as whole ordered lists, so an entry added, removed or moved fails here.
TEST_F(FrameTest, TheFrameHasItsBarsMenusAndTabs)
{
    EXPECT_EQ(m_pFrame->dockWidgetArea(m_pFrame->m_wndTreeBar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_pFrame->GetMdiArea()->viewMode(), QMdiArea::TabbedView);
    // The tree shows nothing until the first project.
    EXPECT_TRUE(tree().isHidden());

    QStringList menus;
    // The ampersand that marks a menu's shortcut letter is taken out, so the list compares the
    // plain names.
    for (QAction* a : m_pFrame->menuBar()->actions())
        menus.append(a->text().remove(QLatin1Char('&')));
    EXPECT_EQ(menus, (QStringList{"File", "Edit", "View", "Tools", "Extras", "Window", "Help"}));

    QList<UINT> buttons;
    // Each button's action carries its command ID as data; a separator has none and is entered as
    // 0, which keeps the grouping part of the comparison.
    for (QAction* a : m_pFrame->m_wndToolBar->actions())
        buttons.append(a->isSeparator() ? 0 : a->data().toUInt());
    EXPECT_EQ(buttons, (QList<UINT>{57600, 57601, 57603, 0, 57607, 0, 32786, 32809, 0, 57634, 57637, 32787, 32776,
                                    32795, 32796, 0, 32814, 32789, 0, 32772, 32775, 0, 57664}));
    EXPECT_EQ(m_pFrame->GetAction(ID_VIEW_TREEBAR)->statusTip(), QStringLiteral("Show or hide the Tree bar"));
    EXPECT_EQ(m_pFrame->GetAction(ID_EXACT_RATING)->statusTip(),
              QStringLiteral("Calculates the results and the spectrum adaptation terms with an accuracy of 0.1 dB."));
}

TEST_F(FrameTest, TheCheckMarksStartFromTheSettings)
{
    // The fixture's frame already took its check marks from the settings it found, so it has to
    // go, and the settings have to change before the new frame's Create.
    m_pFrame.reset();
    m_app->GetSettings().m_bBgnCorrection = true;
    m_app->GetSettings().m_bShowColNumOfAvg = false;
    m_pFrame = std::make_unique<TestFrame>(*m_app);
    ASSERT_TRUE(m_pFrame->Create());
    EXPECT_TRUE(m_pFrame->GetAction(ID_BGN_CORRECTION)->isChecked());
    EXPECT_FALSE(m_pFrame->GetAction(ID_EXACT_RATING)->isChecked());
    // This setting was not touched above, so its mark shows the default, while the averages column
    // follows the false set there.
    EXPECT_TRUE(m_pFrame->GetAction(ID_VIEW_CORRECTION_COLUMN)->isChecked());
    EXPECT_FALSE(m_pFrame->GetAction(ID_VIEW_AVERAGES_COLUMN)->isChecked());
}

// One table is checked twice, first with no project and then with a project's node selected, so a
// row such as {ID_FILE_SAVE, false, true} says that Save wakes up with the project. Rows with the
// same value twice hold commands that a project alone does not change.
TEST_F(FrameTest, CommandsAreEnabledWithAndWithoutAProject)
{
    const struct {
        UINT nID;
        bool without;
        bool with; // the project's node selected in the focused tree
    } cases[] = {
        {ID_FILE_NEW, true, true},
        {ID_FILE_OPEN, true, true},
        {ID_FILE_SAVE, false, true},
        {ID_FILE_SAVE_AS, false, true},
        {ID_TOOLS_MIRELDA, false, true},
        {ID_FILE_IMPORT, false, true},
        {ID_FILE_EXPORT, false, true},
        {ID_DELETE_MEASUREMENT, false, true},
        {ID_RENAME, false, true},
        {ID_ADD_MEASUREMENT, false, false}, // the tree has no Add
        {ID_CORRECTIONS_SETUP, true, true},
        {ID_OPTIONS, true, true},
        {ID_BGN_CORRECTION, false, false}, // no project window is open
        {ID_APP_ABOUT, true, true},
        {ID_FILE_PRINT_SETUP, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enabled(c.nID), c.without) << "without a project: " << c.nID;
    CVantoraDoc& doc = newProject();
    // Selecting the node also gives the tree the focus, and Rename and Delete are answered there;
    // a new project without this step would not be enough for the second column.
    select(node(doc.m_hProjectItem));
    for (const auto& c : cases)
        EXPECT_EQ(enabled(c.nID), c.with) << "with a project: " << c.nID;

    // The actions of the menu and the toolbar show the same.
    m_pFrame->UpdateCommandUI();
    EXPECT_TRUE(m_pFrame->GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_FALSE(m_pFrame->GetAction(ID_BGN_CORRECTION)->isEnabled());
}

// Runs each option command twice, on and off again, and follows the setting, the action's check
// mark and the hints that reach the views. Only the first project has a window open, yet the views
// of both must be told.
TEST_F(FrameTest, TheOptionCommandsToggleTheirSettingAndRecalculateEveryProject)
{
    CVantoraDoc& p1 = newProject();
    CVantoraDoc& p2 = newProject(4, 0);
    RecordingView v1;
    RecordingView v2;
    p1.AddView(&v1);
    p2.AddView(&v2);
    p1.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    select(node(p1.m_hProjectItem)); // the window refuses commands while the tree has the focus

    const struct {
        UINT nID;
        // A pointer to the member lets one loop body reach a different setting for each command.
        bool CAppSettings::*flag;
    } cases[] = {
        {ID_BGN_CORRECTION, &CAppSettings::m_bBgnCorrection},
        {ID_SHIFTED_REF_CURVE, &CAppSettings::m_bShiftedRefCurve},
        {ID_EXACT_RATING, &CAppSettings::m_bExactRating},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        // A reference to the live setting, so the checks below see what the command wrote without
        // fetching it again.
        bool& flag = m_app->GetSettings().*c.flag;
        // Every round starts from off with empty hint lists; otherwise the exact counts below
        // would include hints from the command before.
        flag = false;
        v1.m_hints.clear();
        v2.m_hints.clear();
        ASSERT_TRUE(enabled(c.nID));
        EXPECT_TRUE(m_pFrame->ExecuteCommand(c.nID));
        EXPECT_TRUE(flag);
        EXPECT_TRUE(m_pFrame->GetAction(c.nID)->isChecked());
        // Exactly one hint for one command: a second recalculation of the same project would show
        // as a longer list.
        EXPECT_EQ(v1.m_hints, QList<int>{CVantoraDoc::HINT_OPTIONS});
        EXPECT_EQ(v2.m_hints, QList<int>{CVantoraDoc::HINT_OPTIONS});
        EXPECT_TRUE(m_pFrame->ExecuteCommand(c.nID));
        EXPECT_FALSE(flag);
        EXPECT_FALSE(m_pFrame->GetAction(c.nID)->isChecked());
        // Switching off recalculates as well, so the list has grown from one hint to two.
        EXPECT_EQ(v1.m_hints.size(), 2);
    }
    // The views end with this test body while the projects live on in the fixture, so they have to
    // be taken out first.
    p1.RemoveView(&v1);
    p2.RemoveView(&v2);
}

// The selected project decides whether background correction can be used. For a comparison the
// command is greyed and unchecked, but the stored setting stays on, so the mark returns once a
// normal project is selected.
TEST_F(FrameTest, AComparisonSelectedInTheTreeTurnsOffBackgroundCorrection)
{
    CVantoraDoc& normal = newProject();
    CVantoraDoc& multi = newProject(20, 1);
    normal.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    m_app->GetSettings().m_bBgnCorrection = true;

    select(node(multi.m_hProjectItem));
    CCmdUI ui = state(ID_BGN_CORRECTION);
    EXPECT_FALSE(ui.IsEnabled());
    EXPECT_EQ(ui.GetCheck(), 0);
    EXPECT_FALSE(m_pFrame->GetAction(ID_BGN_CORRECTION)->isChecked());
    // Only the display is off; a write to the setting here would lose the user's choice for the
    // normal project.
    EXPECT_TRUE(m_app->GetSettings().m_bBgnCorrection);

    select(node(normal.m_hProjectItem));
    ui = state(ID_BGN_CORRECTION);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetCheck(), 1);
}

// The same command gets a different answer depending on the focus: Rename belongs to the tree, and
// Copy goes to whichever of tree and window has the focus. The window is open all the time, so the
// focus alone makes the difference.
TEST_F(FrameTest, TheTreeTakesItsCommandsOnlyWhileItHasTheFocus)
{
    CVantoraDoc& doc = newProject();
    doc.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    ASSERT_NE(m_pFrame->GetActiveView(), nullptr);

    // Without the workspace's transfer the tree's Copy is greyed while it has the focus.
    select(node(doc.m_hProjectItem));
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_TRUE(enabled(ID_RENAME));
    // With the focus in the window, the window's Copy.
    focusElsewhere();
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_RENAME));

    // The workspace's Copy and Paste, once there, get the tree's commands.
    struct Transfer : CTreeDlg::ITransfer {
        // The transfer decides whether a command is enabled: with a project selected Copy runs
        // once, while the refused Paste makes ExecuteCommand return false without reaching Paste
        // below.
        bool CanCopy(CTreeDlg& tree) override { return tree.GetDocument() != nullptr; }
        void Copy(CTreeDlg&) override { ++m_nCopies; }
        bool CanPaste(CTreeDlg&) override { return false; }
        void Paste(CTreeDlg&) override { ++m_nPastes; }
        int m_nCopies = 0;
        int m_nPastes = 0;
    } transfer;
    bar().SetTransfer(&transfer);
    select(node(doc.m_hProjectItem));
    EXPECT_TRUE(m_pFrame->ExecuteCommand(ID_EDIT_COPY));
    EXPECT_FALSE(m_pFrame->ExecuteCommand(ID_EDIT_PASTE));
    EXPECT_EQ(transfer.m_nCopies, 1);
    EXPECT_EQ(transfer.m_nPastes, 0);
    // The transfer is a local of this test, so the tree bar must let go of it before it ends.
    bar().SetTransfer(nullptr);
}

TEST_F(FrameTest, TheCaptionShowsTheWorkspaceTitleAfterASave)
{
    newProject();
    // The file name is queued before the command runs, because the save dialog takes its answer
    // from this list while ExecuteCommand is still working.
    m_dialogs.m_answers << Path(QStringLiteral("Pump.vqa"));
    EXPECT_TRUE(m_pFrame->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("Vantora - Pump.vqa"));
    EXPECT_EQ(tree().topLevelItem(0)->text(0), QStringLiteral("Pump.vqa"));
    // The project goes into a numbered file of its own beside the workspace file, so the save has
    // to leave both.
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Pump.vqa.001"))));
}

// Follows m_nWindowSize through the window states: 0 at the start, 2 once the user maximises,
// still 2 while minimised, and 0 again after a return to normal size.
TEST_F(FrameTest, ProjectWindowsRememberWhetherTheyWereMaximised)
{
    CVantoraDoc& doc = newProject();
    doc.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    doc.ShowView(CVantoraDoc::VIEW_K1, 0, true);
    ASSERT_EQ(windowCount(), 2);
    // The tabbed layout maximises by itself; that is not the user's choice.
    EXPECT_EQ(m_app->Shell().m_nWindowSize, 0);

    // Cascading leaves the tabs, and only in this mode does maximising a window count as the
    // user's act.
    m_pFrame->ExecuteCommand(ID_WINDOW_CASCADE);
    ASSERT_EQ(m_pFrame->GetMdiArea()->viewMode(), QMdiArea::SubWindowView);
    QMdiSubWindow* window = m_pFrame->GetMdiArea()->subWindowList().first();
    window->showMaximized();
    EXPECT_EQ(m_app->Shell().m_nWindowSize, 2);
    // The return to tabs is looked for after the waiting events have run, whereas the remembered
    // size is already there right after the call.
    QApplication::processEvents();
    EXPECT_EQ(m_pFrame->GetMdiArea()->viewMode(), QMdiArea::TabbedView);

    m_pFrame->ExecuteCommand(ID_WINDOW_TILE_HORZ);
    window->showMinimized();
    // Minimising is not a size to remember, so the value from before stays.
    EXPECT_EQ(m_app->Shell().m_nWindowSize, 2);
    window->showNormal();
    EXPECT_EQ(m_app->Shell().m_nWindowSize, 0);
}

TEST_F(FrameTest, HiddenWindowsAreOpenedHiddenAndShownWhenAsked)
{
    // Has to be set before the project is made, since the recalculation in newProject is what
    // brings up the window chosen here.
    m_app->GetSettings().m_nPopupWindow = CVantoraDoc::VIEW_RESULT;
    CVantoraDoc& doc = newProject();
    // The recalculation of a new project brought up its result table.
    ASSERT_EQ(windowCount(), 1);
    EXPECT_TRUE(m_pFrame->GetActiveFrame()->isVisible());
    // The last argument asks for a hidden window: it is created and counted, so there are two, but
    // it stays out of sight.
    doc.ShowView(CVantoraDoc::VIEW_K1, 0, false);
    ASSERT_EQ(windowCount(), 2);
    EXPECT_TRUE(m_pFrame->GetMdiArea()->subWindowList()[1]->isHidden());
}

TEST_F(FrameTest, OptionsTakeTheSheetsValuesOnOk)
{
    struct Dialogs : CMainFrame::IDialogs {
        bool RunOptions(CMainFrame::SOptionValues& v) override
        {
            // Copied before the changes below, so the test can see what the frame offered to the
            // sheet.
            m_shown = v;
            v.m_nPopupWindow = 103;
            v.m_nReverbImport = 1;
            v.m_bLaunchExcel = false;
            v.m_sTemplateDir = QStringLiteral("/data/templates");
            v.m_sSkin = QStringLiteral("Classic");
            return m_bOk;
        }
        bool RunFreqRange(int*, int*, BandScale::Code) override { return false; }
        CMainFrame::SOptionValues m_shown;
        bool m_bOk = false;
    } dialogs;
    m_pFrame->SetDialogs(&dialogs);
    CAppSettings& s = m_app->GetSettings();
    s.m_nPopupWindow = 102;
    s.m_nReverbImport = 2;
    s.m_bLaunchExcel = true;
    s.m_sTemplateDir = QStringLiteral("/t");

    m_pFrame->ExecuteCommand(ID_OPTIONS);
    EXPECT_EQ(dialogs.m_shown.m_nPopupWindow, 102);
    EXPECT_EQ(dialogs.m_shown.m_sSkin, QStringLiteral("Office XP"));
    EXPECT_EQ(s.m_nPopupWindow, 102); // Cancel
    EXPECT_EQ(s.m_sTemplateDir, QStringLiteral("/t"));

    dialogs.m_bOk = true;
    m_pFrame->ExecuteCommand(ID_OPTIONS);
    EXPECT_EQ(s.m_nPopupWindow, 103);
    EXPECT_EQ(s.m_nReverbImport, 1);
    EXPECT_FALSE(s.m_bLaunchExcel);
    EXPECT_EQ(s.m_sTemplateDir, QStringLiteral("/data/templates"));
    EXPECT_EQ(m_app->Shell().m_sSkin, QStringLiteral("Classic"));
    // The skin takes effect at once: Classic is shown with Qt's own windows style, not just stored
    // for the next start.
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    m_pFrame->SetDialogs(nullptr);
}

TEST_F(FrameTest, CorrectionsSetUpShowsTheDialogAndRecalculatesNothing)
{
    CVantoraDoc& doc = newProject();
    RecordingView view;
    // Added after the project has been made, so the list holds only what the command itself would
    // send.
    doc.AddView(&view);
    m_pFrame->ExecuteCommand(ID_CORRECTIONS_SETUP);
    EXPECT_EQ(m_pFrame->m_modal, QStringList{"CCorrDialog"});
    EXPECT_TRUE(view.m_hints.isEmpty());
    doc.RemoveView(&view);
}

// Cancel has to stop the close before anything is undone: the frame stays visible, the project
// stays open and no layout has been written to the profile.
TEST_F(FrameTest, CancelInTheSavePromptKeepsTheProgramOpen)
{
    newProject();
    ASSERT_TRUE(m_app->IsProjectModified());
    // The answer must be waiting before close, which asks about the modified project and returns
    // only after it has the reply.
    m_prompt->QueueAnswer(IDCANCEL);
    EXPECT_FALSE(m_pFrame->close());
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_EQ(m_app->GetProjects().size(), 1);
    EXPECT_TRUE(m_app->Profile().GetProfileString(QStringLiteral("Workspace"), QStringLiteral("Geometry")).isEmpty());
}

TEST_F(FrameTest, ClosingSavesTheLayoutAndClosesEveryProject)
{
    CVantoraDoc& doc = newProject();
    doc.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    m_pFrame->m_wndToolBar->hide();
    // No lets the close go on without a save, so no file name is needed.
    m_prompt->QueueAnswer(IDNO);
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
    EXPECT_EQ(windowCount(), 0);

    // The next start brings the layout back.
    m_pFrame.reset();
    m_pFrame = std::make_unique<TestFrame>(*m_app);
    ASSERT_TRUE(m_pFrame->Create());
    // Create alone still shows the toolbar; the saved layout is applied by ShowAtStartup, so the
    // two calls have to come in this order.
    ASSERT_FALSE(m_pFrame->m_wndToolBar->isHidden());
    m_pFrame->ShowAtStartup();
    EXPECT_TRUE(m_pFrame->m_wndToolBar->isHidden());
}

// The next start of the frame, as the program makes it, after this one closed.
void restart(std::unique_ptr<TestFrame>& frame, CVantoraApp& app)
{
    // The old frame goes first. With the assignment alone, the new frame would be built while the
    // old one still existed, and two frames would share the program for a moment.
    frame.reset();
    frame = std::make_unique<TestFrame>(app);
    ASSERT_TRUE(frame->Create());
    frame->ShowAtStartup();
}

// Reads one entry of the saved layout as text. The tests take an empty result to mean that the
// entry is not there.
QString layoutValue(CVantoraApp& app, const char* entry)
{
    return app.Profile().GetProfileString(QString::fromLatin1(CMainFrame::kLayoutSection), QLatin1String(entry));
}

// Moves the bars, saves, and checks both the named values in the profile and the frame built from
// them. The second half does the same for a floating tree bar, which is stored as an area of its
// own.
TEST_F(FrameTest, TheBarsComeBackWhereTheUserLeftThem)
{
    m_pFrame->addDockWidget(Qt::RightDockWidgetArea, m_pFrame->m_wndTreeBar);
    m_pFrame->addToolBar(Qt::BottomToolBarArea, m_pFrame->m_wndToolBar);
    m_pFrame->statusBar()->hide();
    m_pFrame->SaveLayout();
    EXPECT_EQ(layoutValue(*m_app, "TreeBarArea"), QStringLiteral("Right"));
    EXPECT_EQ(layoutValue(*m_app, "ToolBarArea"), QStringLiteral("Bottom"));
    EXPECT_EQ(layoutValue(*m_app, "StatusBarShown"), QStringLiteral("0"));
    restart(m_pFrame, *m_app);
    EXPECT_EQ(m_pFrame->dockWidgetArea(m_pFrame->m_wndTreeBar), Qt::RightDockWidgetArea);
    EXPECT_EQ(m_pFrame->toolBarArea(m_pFrame->m_wndToolBar), Qt::BottomToolBarArea);
    EXPECT_TRUE(m_pFrame->statusBar()->isHidden());
    EXPECT_FALSE(m_pFrame->m_wndToolBar->isHidden());

    // A floating tree bar keeps its place on the screen.
    m_pFrame->m_wndTreeBar->setFloating(true);
    m_pFrame->m_wndTreeBar->setGeometry(QRect(100, 120, 260, 400));
    m_pFrame->SaveLayout();
    EXPECT_EQ(layoutValue(*m_app, "TreeBarArea"), QStringLiteral("Floating"));
    restart(m_pFrame, *m_app);
    EXPECT_TRUE(m_pFrame->m_wndTreeBar->isFloating());
    EXPECT_EQ(m_pFrame->m_wndTreeBar->geometry().size(), QSize(260, 400));
    // RestoreLayout reports true when the saved layout could be applied whole.
    EXPECT_TRUE(m_pFrame->RestoreLayout());
}

// Layouts no frame can take: Qt's state bytes of earlier versions with their matching
// check (the one whose dock position lies out of range crashed every start), and named
// values out of range. Each start shows the default layout, and the close rewrites it.
TEST_F(FrameTest, ALayoutTheFrameCannotTakeGivesTheDefaultLayout)
{
    QFile earlier(QStringLiteral(VT_SOURCE_DIR "/tests/analysis/app/shell/frames/dock-position-out-of-range.ini"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    QList<std::pair<QString, QString>> earlierValues;
    // Cuts each line at its first equals sign, so further ones stay in the value. Lines without
    // one, or with nothing before it, are skipped, and trimming drops a carriage return at the
    // end.
    for (const QByteArray& line : earlier.readAll().split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            earlierValues.append({QString::fromLatin1(line.left(eq)), QString::fromLatin1(line.mid(eq + 1).trimmed())});
    // Guards the case below: with a file that gave no values, the default layout would appear
    // anyway and the test would prove nothing.
    ASSERT_EQ(earlierValues.size(), 3);
    const struct {
        const char* name;
        QList<std::pair<QString, QString>> values;
    } cases[] = {
        {"earlier version, dock position out of range", earlierValues},
        {"named values out of range",
         {{QStringLiteral("TreeBarArea"), QStringLiteral("Middle")},
          {QStringLiteral("TreeBarWidth"), QStringLiteral("99999999")},
          {QStringLiteral("TreeBarHeight"), QStringLiteral("-7")},
          {QStringLiteral("ToolBarArea"), QStringLiteral("-5")},
          {QStringLiteral("ToolBarShown"), QStringLiteral("7")},
          {QStringLiteral("StatusBarShown"), QStringLiteral("x")},
          {QStringLiteral("Geometry"), QStringLiteral("AdnQywADAAAA////")}}},
        {"floating off every screen",
         {{QStringLiteral("TreeBarArea"), QStringLiteral("Floating")},
          {QStringLiteral("TreeBarFloat"), QStringLiteral("15000,15000,300,300")}}},
    };
    CProfile& profile = m_app->Profile();
    const QString section = QString::fromLatin1(CMainFrame::kLayoutSection);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before saved at its end, so the frame meets this case's values and
        // no others.
        profile.DeleteProfileSection(section);
        for (const auto& [entry, value] : c.values)
            profile.WriteProfileString(section, entry, value);
        restart(m_pFrame, *m_app);
        EXPECT_EQ(m_pFrame->dockWidgetArea(m_pFrame->m_wndTreeBar), Qt::LeftDockWidgetArea);
        EXPECT_FALSE(m_pFrame->m_wndTreeBar->isFloating());
        EXPECT_EQ(m_pFrame->toolBarArea(m_pFrame->m_wndToolBar), Qt::TopToolBarArea);
        EXPECT_FALSE(m_pFrame->m_wndToolBar->isHidden());
        EXPECT_FALSE(m_pFrame->statusBar()->isHidden());
        EXPECT_FALSE(m_pFrame->m_wndTreeBar->isHidden());
        // A width such as 99999999 must not be used as it stands; the bar still has to fit in the
        // frame.
        EXPECT_LE(m_pFrame->m_wndTreeBar->GetBarWidth(), m_pFrame->width());
        // The close writes the layout it leaves, which restores whole.
        m_pFrame->SaveLayout();
        // The entries of the earlier format are gone after a save, so the next start does not meet
        // them again.
        EXPECT_TRUE(layoutValue(*m_app, "State").isEmpty());
        EXPECT_TRUE(layoutValue(*m_app, "LayoutCheck").isEmpty());
        EXPECT_EQ(layoutValue(*m_app, "TreeBarArea"), QStringLiteral("Left"));
        EXPECT_TRUE(m_pFrame->RestoreLayout());
    }
}

// A start that ended while it applied the layout leaves its mark; the next start drops
// that layout and shows the default one.
TEST_F(FrameTest, AStartThatEndedWhileRestoringTheLayoutSkipsIt)
{
    m_pFrame->m_wndToolBar->hide();
    m_pFrame->addDockWidget(Qt::RightDockWidgetArea, m_pFrame->m_wndTreeBar);
    m_pFrame->SaveLayout();
    restart(m_pFrame, *m_app);
    EXPECT_TRUE(m_pFrame->m_wndToolBar->isHidden());
    EXPECT_TRUE(layoutValue(*m_app, "LayoutRestoring").isEmpty()) << "a whole restore leaves no mark";

    m_app->Profile().WriteProfileInt(QString::fromLatin1(CMainFrame::kLayoutSection), QStringLiteral("LayoutRestoring"),
                                     4242);
    restart(m_pFrame, *m_app);
    EXPECT_FALSE(m_pFrame->m_wndToolBar->isHidden());
    EXPECT_EQ(m_pFrame->dockWidgetArea(m_pFrame->m_wndTreeBar), Qt::LeftDockWidgetArea);
    // The whole saved layout is dropped together with the mark, not just skipped once, so these
    // entries are empty until the next save.
    for (const char* entry : {"LayoutRestoring", "TreeBarArea", "ToolBarShown", "Geometry"})
        EXPECT_TRUE(layoutValue(*m_app, entry).isEmpty()) << entry;
    // The start after that restores what this one's close saved.
    m_pFrame->m_wndToolBar->hide();
    m_pFrame->SaveLayout();
    restart(m_pFrame, *m_app);
    EXPECT_TRUE(m_pFrame->m_wndToolBar->isHidden());
}

// Each command runs twice, so the mark goes from 1 to 0 and back, and every bar is shown again
// before the next one is tried.
TEST_F(FrameTest, TheBarsAreShownAndHiddenFromTheViewMenu)
{
    for (UINT nID : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_TREEBAR}) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(state(nID).GetCheck(), 1);
        m_pFrame->ExecuteCommand(nID);
        EXPECT_EQ(state(nID).GetCheck(), 0);
        m_pFrame->ExecuteCommand(nID);
        EXPECT_EQ(state(nID).GetCheck(), 1);
    }
}

} // namespace
} // namespace vt::frametest
