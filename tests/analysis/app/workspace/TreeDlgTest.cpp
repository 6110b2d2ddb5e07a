// The workspace tree bar: the branches of the projects, their nodes and images, and
// deleting and renaming projects and measurements on the tree.
#include <QLineEdit>

#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"
#include "tests/analysis/app/MainFrameFixture.h"

namespace vt::frametest {
namespace {

using vt::doctest::levelSet;
using vt::doctest::reverbSet;

// Checks that the workspace tree and the projects behind it stay in step, whichever side a change
// starts from. Tests build projects with newProject, find nodes by their texts with at() and act
// through keys, the label editor or frame commands, then compare node texts, images and values
// with the project's lists. Questions are answered from a queue that is filled before the key that
// raises them, and lastBox reads what was asked. In most lists entry 0 is the "Average", so the
// first measurement has index 1 and the counts are one higher than the measurements added; a
// comparison project has no such entry.
class TreeDlgTest : public FrameTest {
protected:
    // Opens the label editor of the node, types the text and ends the edit.
    void renameTo(QTreeWidgetItem* pItem, const QString& sText, int nEndKey = Qt::Key_Return)
    {
        // F2 edits the current node, so the node must be selected first.
        select(pItem);
        key(&tree(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(bar().GetTree()->GetEditControl());
        // A failed assertion leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_NE(editor, nullptr) << "no label editor for " << pItem->text(0).toStdString();
        // Replaces the whole old name. Nothing reaches the project until the end key: Return takes
        // the text over, Escape drops it.
        editor->setText(sText);
        key(editor, nEndKey);
    }
    const CScriptedPrompt::CShown* lastBox() const
    {
        // Shown() is held in a local list, so the last box is copied to a static object that
        // outlives the call. Each call that finds a box overwrites the same object: read one
        // result before asking for the next.
        static CScriptedPrompt::CShown shown;
        const auto all = m_prompt->Shown();
        if (all.isEmpty())
            return nullptr;
        shown = all.last();
        return &shown;
    }
};

TEST_F(TreeDlgTest, TwoProjectsShowTheirBranchesWithListsAndMeasurements)
{
    // The arguments are the standard and the choice of environmental correction; the two projects
    // differ in both so that their branches show different lists.
    CVantoraDoc& p1 = newProject(1, 1);
    p1.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    p1.AddMeasurement(reverbSet(1.5), false);
    CVantoraDoc& p2 = newProject(4, 0);
    p2.AddMeasurement(levelSet(CMeasSetup::MODE_BACKGROUND, 40.0), false);

    ASSERT_FALSE(tree().isHidden());
    // The root and one node per project, all at top level: projects are siblings of the root, not
    // its children.
    ASSERT_EQ(tree().topLevelItemCount(), 3);
    // No project file yet: the root shows the untitled workspace.
    EXPECT_EQ(tree().topLevelItem(0)->text(0), LoadString(AFX_IDS_UNTITLED));
    EXPECT_EQ(tree().topLevelItem(1), node(p1.m_hProjectItem));
    EXPECT_EQ(tree().topLevelItem(2), node(p2.m_hProjectItem));
    EXPECT_EQ(node(p1.m_hProjectItem)->text(0), p1.m_ReportInfo.m_sCaption);
    EXPECT_TRUE(node(p1.m_hProjectItem)->font(0).bold());

    EXPECT_EQ(texts(node(p1.m_hProjectItem)), (QStringList{"Results", "Measurement data"}));
    EXPECT_EQ(texts(at(p1, {"Results"})),
              (QStringList{"Test report", "Result table", "K1 - Background noise correction table",
                           "K2 - Environmental correction table", "DI* - Apparent Directivity index table"}));
    EXPECT_EQ(texts(at(p1, {"Measurement data"})),
              (QStringList{"Surface data", "Background noise", "Workstation", "Reverberation"}));
    EXPECT_EQ(texts(at(p1, {"Measurement data", "Surface data"})), (QStringList{"Average", "M 80"}));
    EXPECT_EQ(texts(at(p1, {"Measurement data", "Reverberation"})), (QStringList{"Average", "T 1.5"}));
    EXPECT_EQ(texts(at(p2, {"Measurement data", "Background noise"})), (QStringList{"Average", "M 40"}));

    // The project keeps the nodes of the lists its branch shows.
    EXPECT_EQ(node(p1.m_hSurfaceItem), at(p1, {"Measurement data", "Surface data"}));
    // A list that the branch does not show leaves its handle null. The first project has no
    // "Reference source" and the second no "Reverberation".
    EXPECT_EQ(p1.m_hRssItem, nullptr);
    EXPECT_EQ(node(p2.m_hRssItem), at(p2, {"Measurement data", "Reference source"}));
    EXPECT_EQ(p2.m_hReverbItem, nullptr);

    // Images: 7 for measurements, 16 in reverberation, 19 in background noise.
    EXPECT_EQ(CMultiTree::ImageOf(at(p1, {"Measurement data", "Surface data", "M 80"})), 7);
    EXPECT_EQ(CMultiTree::ImageOf(at(p1, {"Measurement data", "Reverberation", "T 1.5"})), 16);
    EXPECT_EQ(CMultiTree::ImageOf(at(p2, {"Measurement data", "Background noise", "M 40"})), 19);

    // Every node names its project; the root names none.
    EXPECT_EQ(bar().GetDocument(CMultiTree::ToHandle(at(p2, {"Results", "Test report"}))), &p2);
    EXPECT_EQ(bar().GetDocument(CMultiTree::ToHandle(tree().topLevelItem(0))), nullptr);
}

TEST_F(TreeDlgTest, TheBranchFollowsTheStandardAndTheEnvironmentalCorrection)
{
    const QString k1 = QStringLiteral("K1 - Background noise correction table");
    const QString k1rss = QStringLiteral("K1(RSS) - Background noise correction table");
    const QString k2 = QStringLiteral("K2 - Environmental correction table");
    // The choice can change the branch within one standard: standard 4 with choice 0 shows
    // "Reference source" and the K1(RSS) table, while with choice 1 it shows "Reverberation" and
    // neither of those.
    const struct {
        int standard;
        int choice;
        QStringList windows;
        QStringList lists;
        int beeps;
    } cases[] = {
        {1, 1, {"Test report", "Result table", k1, k2, "DI* - Apparent Directivity index table"},
         {"Surface data", "Background noise", "Workstation", "Reverberation"}, 0},
        {4, 0, {"Test report", "Result table", k1, k1rss},
         {"Surface data", "Reference source", "Background noise", "Workstation"}, 0},
        {4, 1, {"Test report", "Result table", k1}, {"Surface data", "Background noise", "Workstation", "Reverberation"}, 0},
        {5, 2, {"Test report", "Result table", k1, "DI - Directivity index table"},
         {"Surface data", "Background noise", "Workstation"}, 0},
        {2, 1, {"Test report", "Result table", k1, k2}, {"Surface data", "Background noise", "Workstation", "Reverberation"}, 0},
        {6, 1, {"Test report", "Result table", k1, k1rss, k2},
         {"Surface data", "Reference source", "Background noise", "Workstation"}, 0},
        {7, 1, {"Test report", "Result table", k1, k1rss, k2},
         {"Surface data", "Reference source", "Background noise", "Workstation"}, 0},
        {8, 2, {"Test report", "Result table", k1, k1rss},
         {"Surface data", "Reference source", "Background noise", "Workstation"}, 0},
        {9, 1, {"Test report", "Result table", k1, k1rss, k2},
         {"Surface data", "Reference source", "Background noise", "Workstation"}, 0},
        {20, 1, {"Result chart", "Settings"}, {"Multiplot"}, 0},
        // No environmental correction chosen: no lists, and four warning tones.
        {1, -1, {"Test report", "Result table", k1, k2, "DI* - Apparent Directivity index table"}, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "standard " << c.standard << ", choice " << c.choice);
        // The counter runs on over all the cases, so each one is measured from its own start.
        const int beeps = m_pFrame->GetViewRegistry()->GetBeepCount();
        // Projects pile up from case to case; the lookups below go through doc and see only its
        // own branch.
        CVantoraDoc& doc = newProject(c.standard, c.choice);
        EXPECT_EQ(texts(at(doc, {"Results"})), c.windows);
        EXPECT_EQ(texts(at(doc, {"Measurement data"})), c.lists);
        EXPECT_EQ(m_pFrame->GetViewRegistry()->GetBeepCount() - beeps, c.beeps);
        // Every table but the comparison set starts with its "Average".
        for (int i = 0; i < at(doc, {"Measurement data"})->childCount(); ++i) {
            QTreeWidgetItem* table = at(doc, {"Measurement data"})->child(i);
            // Standard 20 has no "Average", so its table starts empty. The case without lists runs
            // this loop zero times.
            EXPECT_EQ(texts(table), c.standard == 20 ? QStringList{} : QStringList{"Average"}) << table->text(0).toStdString();
        }
    }
}

TEST_F(TreeDlgTest, WithAProjectFileOpenANewProjectLeavesTheRootText)
{
    newProject();
    // The path marks the workspace as having a file. The root text is set separately on the next
    // line, because the test opens no real file.
    m_app->Workspace().SetProjectPath(Path(QStringLiteral("Work.vqa")));
    m_pFrame->SetTreeRootText(QStringLiteral("Work.vqa"));
    newProject();
    // Without a project file the root would show the untitled text; here adding a project must not
    // put that back.
    EXPECT_EQ(tree().topLevelItem(0)->text(0), QStringLiteral("Work.vqa"));
    EXPECT_EQ(tree().topLevelItemCount(), 3);
}

TEST_F(TreeDlgTest, AProjectAddedWhileTheBarIsHiddenKeepsTheOthers)
{
    CVantoraDoc& p1 = newProject();
    // The command toggles the bar: this call hides it and the second one shows it again.
    m_pFrame->ExecuteCommand(ID_VIEW_TREEBAR);
    ASSERT_TRUE(bar().isHidden());
    CVantoraDoc& p2 = newProject();
    m_pFrame->ExecuteCommand(ID_VIEW_TREEBAR);
    // Showing the bar again neither drops the earlier project nor adds a branch twice: root, first
    // project, second project.
    ASSERT_EQ(tree().topLevelItemCount(), 3);
    EXPECT_EQ(tree().topLevelItem(1), node(p1.m_hProjectItem));
    EXPECT_EQ(tree().topLevelItem(2), node(p2.m_hProjectItem));
}

TEST_F(TreeDlgTest, RenamingAMeasurementRenamesItsNodeAndItsSpectrum)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    // Adding a project and a measurement may already have marked the workspace, so the flag is
    // cleared for the check after the rename to mean something.
    m_app->Workspace().SetModified(false);
    QTreeWidgetItem* m80 = at(doc, {"Measurement data", "Surface data", "M 80"});
    // Value and icon are noted before the rename to show that only the text of the node changes.
    const quint64 value = CMultiTree::ValueOf(m80);
    const qint64 icon = m80->icon(0).cacheKey();

    renameTo(m80, QStringLiteral("Pump A"));
    EXPECT_EQ(m80->text(0), QStringLiteral("Pump A"));
    // The node stays what it was.
    EXPECT_EQ(CMultiTree::KindOf(m80), NODE_MEASUREMENT);
    EXPECT_EQ(CMultiTree::ValueOf(m80), value);
    EXPECT_EQ(CMultiTree::ImageOf(m80), 7);
    // Equal cache keys mean that the node still has the same icon, not a new one that looks alike.
    EXPECT_EQ(m80->icon(0).cacheKey(), icon);
    // Enter ended the edit and opened no window.
    EXPECT_EQ(windowCount(), 0);
    const CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_SURFACE);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)).m_Spectrum.GetTitle(), QStringLiteral("Pump A"));
    EXPECT_TRUE(m_app->IsProjectModified());

    // The project's own rename of a measurement reaches the node too.
    doc.RenameTreeItem(CVantoraDoc::LIST_SURFACE, list.FindIndex(1), QStringLiteral("Pump B"));
    EXPECT_EQ(m80->text(0), QStringLiteral("Pump B"));
}

TEST_F(TreeDlgTest, AnOpenedProjectShowsItsMeasurementsInListOrderAsNodesThatRename)
{
    CVantoraDoc& doc = newProject();
    for (double level : {80.0, 81.0, 82.0})
        doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, level), false);
    const QString path = Path(QStringLiteral("Pump.vqa"));
    // The workspace has no path yet, so the save asks for one and takes this answer.
    m_dialogs.m_answers << path;
    m_app->OnFileSave();
    // The first project is given up here; from now on the test uses only the one read back from
    // the file.
    m_app->ResetWorkspace();
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    ASSERT_EQ(m_app->GetProjects().size(), 1);
    CVantoraDoc& opened = *m_app->GetProjects().first();

    // The branch of a list made at once, as an open makes it, is the one made node by node.
    QTreeWidgetItem* table = at(opened, {"Measurement data", "Surface data"});
    ASSERT_EQ(texts(table), (QStringList{"Average", "M 80", "M 81", "M 82"}));
    const CPowerDataList& list = *opened.GetList(CVantoraDoc::LIST_SURFACE);
    // Unlike the import test this starts at 0: the "Average" has the same node kind and image as
    // the measurements and also carries its list position.
    for (int i = 0; i < table->childCount(); ++i) {
        SCOPED_TRACE(i);
        QTreeWidgetItem* item = table->child(i);
        EXPECT_EQ(CMultiTree::KindOf(item), NODE_MEASUREMENT);
        EXPECT_EQ(CMultiTree::ValueOf(item), list.FindIndex(i));
        EXPECT_EQ(CMultiTree::ImageOf(item), 7);
        EXPECT_EQ(bar().GetDocument(CMultiTree::ToHandle(item)), &opened);
    }
    // Child 2 is "M 81", and the title is looked up at list index 2, so a shift between nodes and
    // list entries would show up here.
    renameTo(table->child(2), QStringLiteral("Pump A"));
    EXPECT_EQ(table->child(2)->text(0), QStringLiteral("Pump A"));
    EXPECT_EQ(list.GetAt(list.FindIndex(2)).m_Spectrum.GetTitle(), QStringLiteral("Pump A"));
}

TEST_F(TreeDlgTest, NamesThatStay)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    CPowerDataList& list = *doc.GetList(CVantoraDoc::LIST_SURFACE);
    QTreeWidgetItem* m80 = at(doc, {"Measurement data", "Surface data", "M 80"});

    // An empty name, and a cancelled edit.
    renameTo(m80, QString());
    EXPECT_EQ(m80->text(0), QStringLiteral("M 80"));
    renameTo(m80, QStringLiteral("Other"), Qt::Key_Escape);
    EXPECT_EQ(m80->text(0), QStringLiteral("M 80"));
    EXPECT_EQ(list.GetAt(list.FindIndex(1)).m_Spectrum.GetTitle(), QStringLiteral("M 80"));

    // An excluded measurement keeps its name.
    list.GetAt(list.FindIndex(1)).m_Spectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
    renameTo(m80, QStringLiteral("Other"));
    EXPECT_EQ(m80->text(0), QStringLiteral("M 80"));
    EXPECT_EQ(list.GetAt(list.FindIndex(1)).m_Spectrum.GetTitle(), QStringLiteral("M 80"));

    // The "Average" and the folders take no editor at all.
    for (const QStringList& path : {QStringList{"Measurement data", "Surface data", "Average"},
                                    QStringList{"Measurement data", "Surface data"}, QStringList{"Results"},
                                    QStringList{"Results", "Test report"}}) {
        select(at(doc, path));
        key(&tree(), Qt::Key_F2);
        // Here the edit is refused at the start, in contrast to the excluded measurement above.
        EXPECT_EQ(bar().GetTree()->GetEditControl(), nullptr) << path.join('/').toStdString();
    }
}

TEST_F(TreeDlgTest, RenamingAProjectRenamesItsNodeTitleAndReportText)
{
    CVantoraDoc& doc = newProject();
    RecordingView view;
    doc.AddView(&view);
    renameTo(node(doc.m_hProjectItem), QStringLiteral("Pump"));
    EXPECT_EQ(node(doc.m_hProjectItem)->text(0), QStringLiteral("Pump"));
    EXPECT_EQ(doc.m_sProjectName, QStringLiteral("Pump"));
    EXPECT_EQ(doc.m_ReportInfo.m_sCaption, QStringLiteral("Pump"));
    // One rename leads to exactly one update with hint 0.
    EXPECT_EQ(view.m_hints, QList<int>{0});
    doc.RemoveView(&view);
}

TEST_F(TreeDlgTest, RemovingAProjectRemovesItsBranchAndQueuesItsMemberFile)
{
    CVantoraDoc& p1 = newProject();
    CVantoraDoc& p2 = newProject();
    // Member files are named after the project path, so a path is needed for a removal to have a
    // file to queue.
    m_app->Workspace().SetProjectPath(Path(QStringLiteral("Work.vqa")));
    // Cleared so that the flag found set at the end comes from the removal.
    m_app->Workspace().SetModified(false);
    p1.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    ASSERT_EQ(windowCount(), 1);
    // The name is read now because the node is gone after the deletion; the question must quote
    // it.
    const QString text = node(p1.m_hProjectItem)->text(0);

    // No keeps everything.
    m_prompt->QueueAnswer(IDNO);
    select(node(p1.m_hProjectItem));
    key(&tree(), Qt::Key_Delete);
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->m_message.m_sText, QStringLiteral("Are you sure you want to delete the project\n'%1'?").arg(text));
    EXPECT_EQ(lastBox()->m_message.m_sCaption, QStringLiteral("Confirm Project Delete"));
    EXPECT_EQ(m_app->GetProjects().size(), 2);
    EXPECT_TRUE(m_app->Workspace().RemovedMembers().isEmpty());

    m_prompt->QueueAnswer(IDYES);
    // The No left the selection on the project, so the key alone asks again about the same one.
    key(&tree(), Qt::Key_Delete);
    EXPECT_EQ(m_app->GetProjects(), QList<CVantoraDoc*>{&p2});
    ASSERT_EQ(tree().topLevelItemCount(), 2);
    EXPECT_EQ(tree().topLevelItem(1), node(p2.m_hProjectItem));
    // With its project gone, the selection moves to the root and not to the remaining project.
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(0));
    // The first project's member is the project path with ".001" added. It is only noted in a list
    // here; the test does not look for a file on disk.
    EXPECT_EQ(m_app->Workspace().RemovedMembers(), QStringList{Path(QStringLiteral("Work.vqa.001"))});
    EXPECT_TRUE(m_app->IsProjectModified());
    // Its window went with it.
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(TreeDlgTest, AProjectNeverSavedLeavesNoMemberFileToRemove)
{
    CVantoraDoc& doc = newProject();
    m_prompt->QueueAnswer(IDYES);
    select(node(doc.m_hProjectItem));
    // Called on the bar directly, without the key or the frame's command in between.
    bar().OnDeleteMeasurement();
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
    // No project path was set in this test, so there is no member name to note, in contrast to the
    // removal with "Work.vqa".
    EXPECT_TRUE(m_app->Workspace().RemovedMembers().isEmpty());
}

TEST_F(TreeDlgTest, DeletingAMeasurementAsksAndRecalculates)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 82.0), false);
    QTreeWidgetItem* table = at(doc, {"Measurement data", "Surface data"});

    m_prompt->QueueAnswer(IDNO);
    select(child(table, "M 80"));
    key(&tree(), Qt::Key_Delete);
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->m_message.m_sText, QStringLiteral("Are you sure you want to delete the 'M 80' measurement?"));
    EXPECT_EQ(lastBox()->m_message.m_sCaption, QStringLiteral("Confirm Measurement Delete"));
    // After the No the list still has its "Average" and both measurements.
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_SURFACE)->GetCount(), 3);

    RecordingView view;
    // Added only after the No, so the hints it records belong to the confirmed deletion.
    doc.AddView(&view);
    m_prompt->QueueAnswer(IDYES);
    key(&tree(), Qt::Key_Delete);
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_SURFACE)->GetCount(), 2);
    EXPECT_EQ(texts(table), (QStringList{"Average", "M 82"}));
    // The node after the deleted one is selected; after the last one, the table.
    EXPECT_EQ(tree().currentItem(), child(table, "M 82"));
    // Asks only that hint 0 is among the updates; other hints or repeats are allowed here.
    EXPECT_TRUE(view.m_hints.contains(0));

    // No new selection is made: the deletion before moved it to "M 82", and this one relies on
    // that.
    m_prompt->QueueAnswer(IDYES);
    key(&tree(), Qt::Key_Delete);
    EXPECT_EQ(texts(table), QStringList{"Average"});
    EXPECT_EQ(tree().currentItem(), table);
    doc.RemoveView(&view);
}

TEST_F(TreeDlgTest, DelOnAHeadOrAWindowNodeDoesNothing)
{
    CVantoraDoc& doc = newProject();
    for (const QStringList& path : {QStringList{"Measurement data", "Surface data", "Average"},
                                    QStringList{"Results", "Test report"}, QStringList{"Measurement data"}}) {
        select(at(doc, path));
        key(&tree(), Qt::Key_Delete);
        // No answer is queued in this test, and a question of any kind would fail it here.
        EXPECT_TRUE(m_prompt->Shown().isEmpty()) << path.join('/').toStdString();
    }
    // The "Average" is the list's only entry and survived the key.
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_SURFACE)->GetCount(), 1);
}

TEST_F(TreeDlgTest, TheFirstCurveOfAComparisonCanBeDeletedAndRenamed)
{
    CVantoraDoc& doc = newProject(20, 1);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 82.0), false);
    QTreeWidgetItem* table = at(doc, {"Measurement data", "Multiplot"});
    // The first curve sits at index 0, the place of the protected "Average" in other lists, so a
    // check on the index alone would wrongly lock it.
    ASSERT_EQ(texts(table), (QStringList{"M 80", "M 82"}));

    renameTo(child(table, "M 80"), QStringLiteral("First"));
    EXPECT_EQ(texts(table), (QStringList{"First", "M 82"}));
    m_prompt->QueueAnswer(IDYES);
    select(child(table, "First"));
    key(&tree(), Qt::Key_Delete);
    // The last curve moves up to index 0 and the list count below agrees with the tree.
    EXPECT_EQ(texts(table), QStringList{"M 82"});
    EXPECT_EQ(doc.GetList(CVantoraDoc::LIST_MULTIPLOT)->GetCount(), 1);
}

TEST_F(TreeDlgTest, ASelectedFolderShowsItsOpenPictureWhileExpanded)
{
    CVantoraDoc& doc = newProject();
    QTreeWidgetItem* table = at(doc, {"Measurement data", "Surface data"});
    select(table);
    table->setExpanded(true);
    // Image 6 needs both conditions, selected and expanded; image 5 is shown as soon as one of
    // them fails.
    EXPECT_EQ(CMultiTree::ImageOf(table), 6);
    table->setExpanded(false);
    EXPECT_EQ(CMultiTree::ImageOf(table), 5);
    table->setExpanded(true);
    // The table stays expanded and only loses the selection, which is enough to bring back image
    // 5.
    select(at(doc, {"Results"}));
    EXPECT_EQ(CMultiTree::ImageOf(table), 5);
}

TEST_F(TreeDlgTest, TheFocusFlagFollowsTheTreeAndItsLabelEditor)
{
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    select(node(doc.m_hProjectItem));
    EXPECT_TRUE(bar().m_bTreeHasFocus);
    EXPECT_TRUE(m_pFrame->TreeHasFocus());
    // Takes the focus out of the tree without an editor open, the simple case before the one with
    // an editor below.
    focusElsewhere();
    EXPECT_FALSE(bar().m_bTreeHasFocus);

    select(at(doc, {"Measurement data", "Surface data", "M 80"}));
    key(&tree(), Qt::Key_F2);
    QWidget* editor = bar().GetTree()->GetEditControl();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->hasFocus());
    // The focus is in the editor and not in the tree widget itself, yet the flag counts the editor
    // as part of the tree.
    EXPECT_TRUE(bar().m_bTreeHasFocus);
    // An edit ended by a click elsewhere leaves the flag to where the focus went.
    focusElsewhere();
    // Pending events are delivered first, so that the editor's closing is complete when it is
    // looked up.
    QApplication::processEvents();
    EXPECT_EQ(bar().GetTree()->GetEditControl(), nullptr);
    EXPECT_FALSE(bar().m_bTreeHasFocus);
}

TEST_F(TreeDlgTest, ResettingTheWorkspaceEmptiesAndHidesTheTree)
{
    CVantoraDoc& doc = newProject();
    doc.ShowView(CVantoraDoc::VIEW_RESULT, 0, true);
    ASSERT_EQ(windowCount(), 1);
    // With the flag cleared the workspace has no changes to ask about, and no answer is queued for
    // the close.
    m_app->Workspace().SetModified(false);
    m_pFrame->ExecuteCommand(ID_FILE_CLOSE_WORKSPACE);
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
    EXPECT_TRUE(tree().isHidden());
    // The root goes too, not just the projects' branches.
    EXPECT_EQ(tree().topLevelItemCount(), 0);
    EXPECT_EQ(windowCount(), 0);

    // The next project brings back the root.
    newProject();
    EXPECT_FALSE(tree().isHidden());
    // The root made anew and the one new project.
    EXPECT_EQ(tree().topLevelItemCount(), 2);
}

} // namespace
} // namespace vt::frametest
