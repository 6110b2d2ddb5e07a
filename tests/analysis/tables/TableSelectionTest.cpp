// Heading clicks, the group selection and what Delete acts on.
#include "TableFixture.h"

using namespace vt::doctest;
using namespace vt::tabletest;

namespace {

class TableSelectionTest : public TableTest {
protected:
    // Four groups of three columns after four fixed ones: columns 4 to 15 hold measurements and
    // column 16 closes the table. Groups are numbered by list position, so the group at column 7
    // is number 2.
    CReverbTabGrid& fourGroups()
    {
        return reverbTable({reverbSet(1.0), reverbSet(2.0), reverbSet(3.0), reverbSet(4.0)});
    }
    // Samples the first and the last row of the table, 0 and 54, as a sign that the whole column
    // is selected.
    bool columnSelected(int col) const { return m_grid->IsSelected(col, 0) && m_grid->IsSelected(col, 54); }
    // Samples column 0 and the closing column 16, so it fits the four-group table and no other
    // width.
    bool rowSelected(long row) const { return m_grid->IsSelected(0, row) && m_grid->IsSelected(16, row); }
    // The average at the head of the list is counted too: four measurements give 5.
    qsizetype reverbCount() const { return m_doc->GetList(CVantoraDoc::LIST_REVERB)->GetCount(); }
};

} // namespace

TEST_F(TableSelectionTest, TopHeadingClicksSelectGroupsWithShiftAndCtrl)
{
    CReverbTabGrid& grid = fourGroups(); // groups at columns 4, 7, 10, 13

    // Row -1 is the top heading and column -1 the side heading. A heading click selects the
    // group's three columns and puts the current cell in row 0 of the clicked column.
    click(7, -1);
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2}));
    EXPECT_TRUE(grid.m_bGroupSel);
    EXPECT_EQ(grid.GetCurrentCol(), 7);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    EXPECT_TRUE(columnSelected(7) && columnSelected(9));
    EXPECT_FALSE(columnSelected(6) || columnSelected(10));

    // Shift extends from the group clicked before, so 2 and 4 also take in group 3.
    click(13, -1, Qt::ShiftModifier);
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2, 3, 4}));
    EXPECT_TRUE(columnSelected(15)) << "the last group's three columns";

    // The plain click drops the range 2 to 4 first. Without it the Ctrl click would act on a
    // selection that already contains group 4.
    click(7, -1);
    click(13, -1, Qt::ControlModifier);
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2, 4}));
    EXPECT_FALSE(columnSelected(10));

    // The average block is selected as a whole, but holds no measurement.
    click(2, -1);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_TRUE(columnSelected(1) && columnSelected(3));
    EXPECT_FALSE(grid.SyncGroupSelection());

    click(0, -1);
    EXPECT_TRUE(grid.IsSelected(0, 0) && grid.IsSelected(0, 33));
    EXPECT_FALSE(grid.IsSelected(0, 34)) << "column 0 up to the Sum A row";
    EXPECT_FALSE(grid.IsSelected(1, 20));

    // Selects group 3 again, so that the cell click after it has a group selection to end.
    click(10, -1);
    click(10, 20);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty()) << "a click in the cells ends the group selection";
    EXPECT_FALSE(grid.m_bGroupSel);
}

TEST_F(TableSelectionTest, MovingOutOfTheSelectedGroupEndsTheGroupSelection)
{
    CReverbTabGrid& grid = fourGroups();
    click(7, -1);
    ASSERT_EQ(grid.m_arrSelGroups, QList<int>({2}));
    // Group 2 covers columns 7 to 9. The two moves check both sides of its right border: 9 still
    // belongs to it, 10 is the first column of group 3.
    grid.GotoCell(9, 19);
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2})) << "the group's last column";
    grid.GotoCell(10, 19);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty()) << "the next group";
    EXPECT_FALSE(grid.m_bGroupSel);
}

TEST_F(TableSelectionTest, SideHeadingAndCornerSelectRows)
{
    CReverbTabGrid& grid = fourGroups();
    click(7, -1);
    click(-1, 12);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty()) << "rows end the group selection";
    EXPECT_TRUE(rowSelected(12));
    EXPECT_FALSE(rowSelected(11));
    EXPECT_EQ(grid.GetCurrentCol(), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 12);

    click(-1, 15, Qt::ShiftModifier);
    for (long row = 12; row <= 15; ++row)
        EXPECT_TRUE(rowSelected(row)) << row;

    // Ctrl adds row 20 to the block 12 to 15 without filling the gap, hence the check that row 17
    // stays unselected.
    click(-1, 20, Qt::ControlModifier);
    EXPECT_TRUE(rowSelected(20) && rowSelected(15));
    EXPECT_FALSE(rowSelected(17));

    // The corner cell selects the whole table; the checks sample its first cell, its last cell and
    // one in the middle.
    click(-1, -1);
    EXPECT_TRUE(grid.IsSelected(0, 0) && grid.IsSelected(16, 54) && grid.IsSelected(8, 40));
}

// The Delete key removes measurements only while their groups are shown selected.
TEST_F(TableSelectionTest, DeleteAfterAKeyboardMoveClearsOnlyTheCurrentCell)
{
    CReverbTabGrid& grid = fourGroups();
    // A group selection is in force at this point, and a Delete now would be about the
    // measurement. The two key moves must end it before Delete is pressed.
    click(4, -1);
    ASSERT_EQ(grid.m_arrSelGroups, QList<int>({1}));
    key(Qt::Key_Down); // onto the heading row
    key(Qt::Key_Down); // over the hidden bands to 100 Hz
    // The cell checks below depend on this row: row 9 is band 20, the band expected in the
    // recorded write.
    ASSERT_EQ(grid.GetCurrentRow(), 9);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_FALSE(grid.m_bGroupSel);

    key(Qt::Key_Delete);
    EXPECT_TRUE(m_prompt->Shown().isEmpty()) << "no question about deleting a measurement";
    EXPECT_EQ(reverbCount(), 5);
    // Clearing a cell goes to the host as a write of NO_VALUE. The recording host only notes it
    // and leaves the project alone, so the test can look at the arguments.
    ASSERT_EQ(m_host->m_values.size(), 1);
    const RecordingHost::Value v = m_host->m_values.first();
    EXPECT_EQ(v.col, 4);
    EXPECT_EQ(v.value, NO_VALUE);
    EXPECT_EQ(v.band, 20);
    EXPECT_FALSE(v.manual);
    EXPECT_FALSE(v.recalc) << "one recalculation after all cells";
}

TEST_F(TableSelectionTest, ShiftKeysEndTheGroupSelectionOnlyWhenTheBlockChanges)
{
    CReverbTabGrid& grid = fourGroups();
    click(4, -1);
    // The heading click selected rows 0 to 54, so Shift+Down has nothing to extend. The group
    // selection must survive a key that leaves the block as it was.
    key(Qt::Key_Down, QString(), Qt::ShiftModifier); // the block already ends in the last row
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({1}));
    // The answer has to be queued before the key, because the question is put while the key is
    // handled.
    m_prompt->QueueAnswer(IDNO);
    key(Qt::Key_Delete);
    EXPECT_EQ(m_prompt->Shown().size(), 1) << "the group is still shown selected";

    // Shift+Up makes the block shorter, so the group is no longer selected as a whole. From here
    // Delete may act on cells but not on the measurement.
    key(Qt::Key_Up, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_FALSE(grid.SyncGroupSelection());
    m_host->m_values.clear();
    key(Qt::Key_Delete);
    // Shown() keeps the earlier questions, so a count that stays at 1 means that this Delete asked
    // nothing.
    EXPECT_EQ(m_prompt->Shown().size(), 1) << "no second question";
    EXPECT_EQ(reverbCount(), 5);
}

TEST_F(TableSelectionTest, DeleteAfterCopyDeletesNoMeasurement)
{
    CReverbTabGrid& grid = fourGroups();
    click(7, -1);
    // Copying takes away the selection the user sees. The group list must be emptied with it, or
    // Delete would remove a measurement that is no longer marked.
    grid.Copy();
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    EXPECT_FALSE(grid.IsSelected(8, 20)) << "copying clears the grid's selection";
    key(Qt::Key_Delete);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    EXPECT_EQ(reverbCount(), 5);
}

TEST_F(TableSelectionTest, DeleteWithGroupsShownAsksOnceAndRemovesThem)
{
    CReverbTabGrid& grid = fourGroups();
    click(7, -1);
    click(13, -1, Qt::ControlModifier);

    m_prompt->QueueAnswer(IDNO);
    key(Qt::Key_Delete);
    // Two groups are selected, yet one question covers both.
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_EQ(m_prompt->Shown().first().m_message.m_sText,
              "Are you sure you want to delete the selected measurement?");
    EXPECT_EQ(m_prompt->Shown().first().m_message.m_sCaption, "Confirm Measurement Delete");
    EXPECT_EQ(reverbCount(), 5) << "No deletes nothing";
    EXPECT_EQ(grid.m_arrSelGroups, QList<int>({2, 4}));

    m_prompt->QueueAnswer(IDYES);
    key(Qt::Key_Delete);
    // The list of questions still holds the one answered No, so the second Delete brings it to 2.
    ASSERT_EQ(m_prompt->Shown().size(), 2);
    QStringList titles;
    for (const QPowerData& d : *m_doc->GetList(CVantoraDoc::LIST_REVERB))
        titles << d.m_Spectrum.GetTitle();
    // Positions 2 and 4 are gone. Removing one entry shifts those behind it, so a second removal
    // that used a stale position would not leave exactly these titles.
    EXPECT_EQ(titles, QStringList({"Average", "T 1", "T 3"}));
    EXPECT_TRUE(grid.m_arrSelGroups.isEmpty());
    // Four fixed columns, two groups of three and the closing column: 4 + 6 + 1 = 11.
    EXPECT_EQ(grid.GetNumberCols(), 11);
    EXPECT_TRUE(m_host->m_values.isEmpty());
}

TEST_F(TableSelectionTest, DeleteOnReadOnlyCellsDoesNotRecalculate)
{
    CReverbTabGrid& grid = fourGroups();
    // Column 1 belongs to the average block, whose cells are read-only.
    grid.GotoCell(1, 20);
    // Building the project may have set the flag. It is cleared here, so that a set flag at the
    // end can only come from the Delete key.
    m_doc->SetModifiedFlag(false);
    key(Qt::Key_Delete);
    EXPECT_TRUE(m_host->m_values.isEmpty());
    EXPECT_FALSE(m_doc->IsModified()) << "no recalculation";
}

TEST_F(TableSelectionTest, DeleteOnABlockKeepsTheHiddenBands)
{
    CReverbTabGrid& grid = fourGroups();
    // A block over the hidden bands 13 to 19 and the first shown one.
    click(4, 9);
    // The click also selected its own cell. Clearing first makes the range below the whole
    // selection.
    grid.GetMultiSelect()->ClearAll();
    // Rows 2 to 9 are bands 13 to 20, of which only band 20 is visible with the range 20 to 40.
    // One write must therefore come out of eight selected rows.
    grid.SelectRange(4, 2, 4, 9);
    key(Qt::Key_Delete);
    ASSERT_EQ(m_host->m_values.size(), 1);
    EXPECT_EQ(m_host->m_values.first().band, 20);
}
