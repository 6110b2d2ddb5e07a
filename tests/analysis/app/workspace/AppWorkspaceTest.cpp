// The workspace through the application: its commands that need a project, Close with
// the caption, and the recent-file list of project files.
#include "tests/analysis/app/AppFixture.h"

#include "analysis/app/commands/AppCommands.h"
#include "platform/framework/docview/CCmdUI.h"

namespace vt::apptest {
namespace {

// Drives the application object directly, with queued dialog answers and a fake frame in place of
// a user and a window. The helper saves a project file through the real Save command and then
// empties the workspace, so a test can open that file again from a clean start. The tests then
// check command enabling, Close and the recent-file list through the state left in the application
// and the frame.
class AppWorkspaceTest : public AppTest {
protected:
    // Writes a project file of projects with the given levels, numbered 1, 2 ...; the
    // workspace starts empty afterwards.
    QString writeProjectFile(const QString& name, const QList<double>& levels)
    {
        for (double level : levels)
            addProject(level);
        const QString path = Path(name);
        // Queued before the save, which takes its path from the dialog answer.
        m_dialogs.m_answers << path;
        m_app->OnFileSave();
        m_app->ResetWorkspace();
        // Drops what the frame recorded during the save and the reset, so tests count from zero.
        m_frame = FakeFrame();
        return path;
    }
};

TEST_F(AppWorkspaceTest, ProjectCommandsAreEnabledOnceTheWorkspaceHadAProject)
{
    for (UINT id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_TOOLS_DRIFTEL, ID_TOOLS_MIRELDA}) {
        SCOPED_TRACE(id);
        CCmdUI before(id);
        before.DoUpdate(m_app.get());
        EXPECT_FALSE(before.IsEnabled());
    }
    addProject();
    // Leaves the list empty but the counter raised; with a project still listed, the test could
    // not tell which of them enables the commands.
    m_app->Workspace().RemoveProject(m_app->GetProjects().first());
    for (UINT id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_TOOLS_DRIFTEL, ID_TOOLS_MIRELDA}) {
        SCOPED_TRACE(id);
        CCmdUI after(id);
        after.DoUpdate(m_app.get());
        EXPECT_TRUE(after.IsEnabled()) << "the counter, not the project list, decides";
    }
}

TEST_F(AppWorkspaceTest, CloseAsksEmptiesTheWorkspaceAndResetsTheCounter)
{
    const QString path = writeProjectFile(QStringLiteral("Pump.vqa"), {81.0});
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    m_app->OnFileClose();
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
    EXPECT_TRUE(m_app->Workspace().ProjectPath().isEmpty());
    EXPECT_EQ(m_app->Workspace().Title(), QStringLiteral("Untitled"));
    EXPECT_EQ(CVantoraDoc::GetProjectCounter(), 0u);
    EXPECT_EQ(m_frame.m_sCaption, QStringLiteral("Vantora"));
    // Covers the open and the close together, counted from the fresh frame.
    EXPECT_EQ(m_frame.m_nClears, 2);
}

TEST_F(AppWorkspaceTest, RecentEntriesAreProjectFilesOnlyAndUnreadableOnesLeave)
{
    const QString path = writeProjectFile(QStringLiteral("Pump.vqa"), {81.0});
    // The save added the entry, and the workspace reset did not remove it.
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList{path});
    m_app->AddToRecentFileList(path + QStringLiteral(".001")); // a member taking its path
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList{path});

    ASSERT_TRUE(QFile::remove(path));
    // Index 0 is the entry whose file was just deleted, so the open fails and drops it.
    m_app->OnOpenRecentFile(0);
    EXPECT_TRUE(m_app->RecentFiles().Entries().isEmpty());
}

} // namespace
} // namespace vt::apptest
