// The view's commands, their states, the column switches and the context menu.
#include "tests/analysis/reports/TabViewFixture.h"

#include "analysis/reports/ViewCommands.h"

using namespace vt::doctest;
using namespace vt::viewtest;

namespace {

// Three helpers of the base carry these tests: state(id) runs the update handler of a command,
// click(col, -1) selects a whole measurement by its heading, and element(n) reads the project,
// where 0 is the average and measurements start at 1. In the reverberation table each measurement
// takes three columns from column 4 on, so the second starts at 7 and the third at 10.
class TabViewCommandsTest : public TabViewTest {
protected:
    CAppSettings& settings() { return m_app.m_settings; }
    // Goes through the update handler, which can also write check marks to the main frame.
    bool enabled(UINT id) { return state(id).IsEnabled(); }
};

} // namespace

TEST_F(TabViewCommandsTest, MeasurementCommandsNeedWholeGroupsSelected)
{
    // Nothing is selected after opening, so the three measurement commands are disabled while
    // Properties, copy, paste and printing stay available.
    openReverb({reverbSet(1.5), reverbSet(2.5), reverbSet(3.5)});
    for (UINT id : {ID_DELETE_MEASUREMENT, ID_INCLUDE_MEASUREMENT, ID_EXCLUDE_MEASUREMENT})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_PROPERTIES));
    EXPECT_TRUE(enabled(ID_EDIT_COPY) && enabled(ID_EDIT_PASTE));
    EXPECT_TRUE(enabled(ID_FILE_PRINT) && enabled(ID_FILE_PAGE_SETUP));

    click(4, -1);
    for (UINT id : {ID_DELETE_MEASUREMENT, ID_INCLUDE_MEASUREMENT, ID_EXCLUDE_MEASUREMENT})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_PROPERTIES));
    // Ctrl adds the third measurement to the first one. Properties remains enabled because it
    // works on the current measurement.
    click(10, -1, Qt::ControlModifier);
    EXPECT_TRUE(enabled(ID_PROPERTIES)) << "two measurements selected: the current one's graph";

    // The selection ends with a move: the commands follow at once.
    key(Qt::Key_Left);
    // Moving the current cell ends the selection. The refused Delete must not even ask: no prompt
    // was shown.
    EXPECT_FALSE(enabled(ID_DELETE_MEASUREMENT));
    EXPECT_FALSE(m_view->ExecuteCommand(ID_DELETE_MEASUREMENT));
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

TEST_F(TabViewCommandsTest, ExcludeAndIncludeChangeTheAverageAndTheBackground)
{
    // The average is arithmetic here: (1.5 + 3.5) / 2 = 2.50, and 1.50 once the second measurement
    // is excluded. Row 19 is band 30.
    openReverb({reverbSet(1.5), reverbSet(3.5)});
    click(7, -1);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_EXCLUDE_MEASUREMENT));
    EXPECT_EQ(element(2).m_Spectrum.GetStatus(), QSpectrum::STATUS_EXCLUDED);
    EXPECT_EQ(reverbList().GetHead().m_Spectrum.GetSpecLine(30), 1.5);
    EXPECT_EQ(text(1, 19), "1.50");
    CUGCell cell;
    m_grid->GetCellIndirect(8, 19, &cell);
    EXPECT_EQ(cell.GetBackColor(), QColor(220, 220, 220));
    // The command clears the selection, so including the measurement again needs a new click on
    // its heading.
    EXPECT_FALSE(enabled(ID_INCLUDE_MEASUREMENT)) << "the selection ended";
    EXPECT_FALSE(m_grid->IsSelected(8, 19));

    click(7, -1);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_INCLUDE_MEASUREMENT));
    EXPECT_EQ(element(2).m_Spectrum.GetStatus(), QSpectrum::STATUS_INCLUDED);
    EXPECT_EQ(text(1, 19), "2.50");
    m_grid->GetCellIndirect(8, 19, &cell);
    EXPECT_EQ(cell.GetBackColor(), QColor(Qt::white));
}

TEST_F(TabViewCommandsTest, DeleteMeasurementRemovesTheSelectedOnesAndRebuilds)
{
    openReverb({reverbSet(1.5), reverbSet(2.5), reverbSet(3.5)});
    click(4, -1);
    // Selects the first and the third measurement, leaving the middle one, so the deletion has to
    // cope with a gap between the groups.
    click(10, -1, Qt::ControlModifier);
    // Delete asks for confirmation while it runs, so the answer must be queued before the command.
    m_prompt->QueueAnswer(IDYES);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_DELETE_MEASUREMENT));
    // The average and one measurement are left. The table shrinks to 4 fixed columns, 3 for the
    // group and 1 closing column, which makes 8, and "T 2.5" moves from column 7 to 4.
    ASSERT_EQ(reverbList().GetCount(), 2);
    EXPECT_EQ(element(1).m_Spectrum.GetTitle(), "T 2.5");
    EXPECT_EQ(m_grid->m_nGroups, 1);
    EXPECT_EQ(m_grid->GetNumberCols(), 8);
    EXPECT_EQ(text(4, 0), "T 2.5");
    EXPECT_EQ(text(1, 19), "2.50");
}

TEST_F(TabViewCommandsTest, AddMeasurementAppendsAManualInput)
{
    openReverb({reverbSet(1.5)});
    // Drops the calls recorded while the view was opened, so the first one found below belongs to
    // the new measurement.
    m_tree.m_calls.clear();
    ASSERT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    ASSERT_EQ(reverbList().GetCount(), 3);
    const QPowerData& added = element(2);
    EXPECT_EQ(added.m_Spectrum.GetTitle(), "Untitled");
    EXPECT_EQ(added.m_Spectrum.GetType(), QSpectrum::TYPE_REVERB);
    EXPECT_TRUE(added.m_Spectrum.IsEmpty());
    EXPECT_EQ(added.m_MeasSetup.GetMeasurementMode(), CMeasSetup::MODE_REVERB);
    EXPECT_EQ(added.m_MeasSetup.GetDescription(1), 3);
    EXPECT_EQ(added.m_MeasSetup.GetInstrumentType(1), CMeasSetup::INSTR_MANUAL);
    EXPECT_EQ(m_grid->m_nGroups, 2);
    EXPECT_EQ(m_grid->GetNumberCols(), 11);
    EXPECT_EQ(text(7, 0), "Untitled");
    // The new group starts at 4 + 3 = 7, and the current cell goes to its title in row 0. Its last
    // column, 9, is then also the last one that navigation reaches.
    EXPECT_EQ(m_grid->GetCurrentCol(), 7);
    EXPECT_EQ(m_grid->GetCurrentRow(), 0);
    EXPECT_EQ(m_grid->m_nLastNavCol, 9);
    ASSERT_FALSE(m_tree.m_calls.isEmpty());
    EXPECT_EQ(m_tree.m_calls.first().what, "insert");

    // Typing into the new measurement.
    m_grid->GotoCell(7, 19);
    type("1");
    key(Qt::Key_Return);
    EXPECT_EQ(element(2).m_Spectrum.GetSpecLine(30), 1.0);
    EXPECT_EQ(text(7, 19), "1.00");
}

TEST_F(TabViewCommandsTest, ColumnSwitchesFollowTheColumnsAndKeepTheSettings)
{
    openReverb({reverbSet(1.5), reverbSet(2.5)});
    // Within a group the order is T, status, averages, so the status columns are 5 and 8 and the
    // averages columns 6 and 9. Hiding sets the width to 0 and keeps the column numbers.
    EXPECT_EQ(state(ID_VIEW_STATUS_COLUMN).GetCheck(), 1);
    ASSERT_TRUE(m_view->ExecuteCommand(ID_VIEW_STATUS_COLUMN));
    EXPECT_FALSE(settings().m_bShowColSatus);
    EXPECT_EQ(m_grid->GetColWidth(5), 0);
    EXPECT_EQ(m_grid->GetColWidth(8), 0);
    // The default of true makes a missing entry fail the check, so the frame must really have been
    // told that the mark is off.
    EXPECT_FALSE(m_mainFrame.m_checks.value(ID_VIEW_STATUS_COLUMN, true));
    EXPECT_EQ(state(ID_VIEW_STATUS_COLUMN).GetCheck(), 0);

    ASSERT_TRUE(m_view->ExecuteCommand(ID_VIEW_AVERAGES_COLUMN));
    // The last column that navigation reaches follows the visible ones: 7 with both switches off,
    // 8 once the status column is back.
    EXPECT_EQ(m_grid->m_nLastNavCol, 7) << "the last T column";
    ASSERT_TRUE(m_view->ExecuteCommand(ID_VIEW_STATUS_COLUMN));
    EXPECT_TRUE(settings().m_bShowColSatus);
    EXPECT_EQ(m_grid->GetColWidth(8), 30);

    // A rebuild takes the widths from the settings.
    m_doc->Recalc(0);
    EXPECT_EQ(m_grid->GetColWidth(9), 0);
    EXPECT_EQ(m_grid->GetColWidth(8), 30);
    EXPECT_EQ(m_grid->m_nLastNavCol, 8);

    // The reverberation table has no correction column.
    const CCmdUI corr = state(ID_VIEW_CORRECTION_COLUMN);
    EXPECT_FALSE(corr.IsEnabled());
    EXPECT_EQ(corr.GetCheck(), 0);
    // Called directly, past the disabled state. Neither the setting nor the width of the T column
    // may change.
    m_view->OnViewCorrectionColumn();
    EXPECT_TRUE(settings().m_bShowColCorrection);
    EXPECT_EQ(m_grid->GetColWidth(7), 45);
}

TEST_F(TabViewCommandsTest, ColumnSwitchWithoutMeasurementsSwitchesOn)
{
    openReverb({});
    ASSERT_TRUE(settings().m_bShowColNumOfAvg);
    // The mark shows the column and not the setting: without a measurement there is no averages
    // column, so it is off although the setting is on. The toggle starts from what is visible, so
    // it writes true again instead of flipping the setting to false.
    EXPECT_EQ(state(ID_VIEW_AVERAGES_COLUMN).GetCheck(), 0);
    m_view->ExecuteCommand(ID_VIEW_AVERAGES_COLUMN);
    EXPECT_TRUE(settings().m_bShowColNumOfAvg) << "the missing column counts as hidden";
    EXPECT_TRUE(m_mainFrame.m_checks.value(ID_VIEW_AVERAGES_COLUMN));
}

TEST_F(TabViewCommandsTest, OptionTogglesFlipTheSettingAndRecalculateEveryProject)
{
    openReverb({reverbSet(1.5)});
    struct Case {
        UINT id;
        bool CAppSettings::*setting;
    };
    // The member pointer lets one loop check each command against its own setting. The recorded
    // recalculations are cleared each round, so the exact list comparison proves one request per
    // command.
    for (const Case& c : {Case{ID_BGN_CORRECTION, &CAppSettings::m_bBgnCorrection},
                          Case{ID_EXACT_RATING, &CAppSettings::m_bExactRating},
                          Case{ID_SHIFTED_REF_CURVE, &CAppSettings::m_bShiftedRefCurve}}) {
        SCOPED_TRACE(c.id);
        m_mainFrame.m_recalcs.clear();
        const bool before = settings().*c.setting;
        ASSERT_TRUE(m_view->ExecuteCommand(c.id));
        EXPECT_EQ(settings().*c.setting, !before);
        EXPECT_EQ(m_mainFrame.m_checks.value(c.id), !before);
        EXPECT_EQ(m_mainFrame.m_recalcs, QList<int>({CVantoraDoc::HINT_OPTIONS}));
        EXPECT_EQ(state(c.id).GetCheck(), !before ? 1 : 0);
    }
    // Any of the three updates the marks of all three.
    m_mainFrame.m_checks.clear();
    // Called for its side effect: the update handler writes the marks to the main frame.
    // Background correction is on because the loop above toggled it once.
    state(ID_EXACT_RATING);
    EXPECT_EQ(m_mainFrame.m_checks.size(), 3);
    EXPECT_TRUE(m_mainFrame.m_checks.value(ID_BGN_CORRECTION));
}

TEST_F(TabViewCommandsTest, NoCommandWhileTheTreeHasTheFocus)
{
    openReverb({reverbSet(1.5)});
    m_shell.m_bTreeFocus = true;
    EXPECT_FALSE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    // The count of 2 is the average plus the one measurement, so nothing was added while the tree
    // had the focus.
    EXPECT_EQ(reverbList().GetCount(), 2);
    m_shell.m_bTreeFocus = false;
    EXPECT_TRUE(m_view->ExecuteCommand(ID_ADD_MEASUREMENT));
    EXPECT_EQ(reverbList().GetCount(), 3);
}

TEST_F(TabViewCommandsTest, RightClickInTheTableOpensTheViewsMenuAtTheCursor)
{
    openReverb({reverbSet(1.5), reverbSet(2.5)});
    // The menu opens inside the selected measurement, so the selection holds and Delete is enabled
    // in it.
    click(4, -1);
    m_grid->OnMenuStart(4, 19, UG_GRID);
    // The menu request is posted, so the event loop has to run before the menu is recorded.
    QApplication::processEvents();
    ASSERT_EQ(m_view->m_nMenus, 1);
    EXPECT_EQ(m_view->m_menuPoint, QCursor::pos());

    const QList<TestTabView::Item>& menu = m_view->m_menu;
    QStringList texts;
    for (const auto& item : menu)
        texts << item.text;
    EXPECT_EQ(texts, QStringList({"&Copy\tCtrl+C", "&Paste\tCtrl+V", "-", "Prin&t...\tCtrl+P",
                                  "&Multiple Print...", "Page Set&up...", "-", "&Add Measurement",
                                  "&Delete Measurement\tDel", "&Include Measurement", "&Exclude Measurement", "-",
                                  "C&orrection Column", "&Number of Averages Column", "&Status Column", "-",
                                  "P&roperties\tAlt+Enter"}));
    EXPECT_TRUE(menu[8].enabled) << "a measurement is selected";
    EXPECT_FALSE(menu[12].checked);
    EXPECT_FALSE(menu[12].enabled);
    EXPECT_TRUE(menu[13].checked && menu[14].checked);

    // The menu's commands reach the view.
    std::unique_ptr<QMenu> live = m_view->BuildContextMenu();
    m_prompt->QueueAnswer(IDNO);
    // Index 8 is Delete Measurement, counting the separator after Paste and the one before Add.
    // The single recorded prompt proves that the menu entry reached the view, and the queued No
    // declines the deletion.
    live->actions().at(8)->trigger();
    EXPECT_EQ(m_prompt->Shown().size(), 1);
}
