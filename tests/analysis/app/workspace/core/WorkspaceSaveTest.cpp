// Save and Save As of the workspace: member files, the index, the queue of removed
// members, the dialog's proposal, failures, and the commands that need a project.
#include "tests/analysis/app/workspace/core/WorkspaceFixture.h"

#include "analysis/app/workspace/core/CProjectIndex.h"

namespace vt::workspacetest {
namespace {

// Each test drives Save or Save As through the scripted dialog, then compares three things: the
// files on disk, the state of the workspace, and what the prompts and the host received.
class WorkspaceSaveTest : public WorkspaceTest {
protected:
    // Saves the workspace as name in the temporary folder through the dialog.
    QString saveAs(const QString& name)
    {
        // The answer has to be queued before Save runs, because the dialog is asked during that
        // call. This works only while the workspace has no project file, since a later Save does
        // not ask. The result of Save is dropped, so callers check the files themselves.
        const QString path = Path(name);
        m_dialogs.m_answers << path;
        m_ws->Save();
        return path;
    }
};

TEST_F(WorkspaceSaveTest, SaveWritesOneMemberPerProjectAndTheIndex)
{
    addProject(80.0);
    addProject(90.0);
    const QString path = saveAs(QStringLiteral("Pump.vqa"));

    const CProjectIndex index = CProjectIndex::ReadFile(path);
    EXPECT_EQ(index.m_aSuffixes, (QStringList{QStringLiteral(".001"), QStringLiteral(".002")}));
    EXPECT_EQ(index.m_sTitle, QStringLiteral("Pump.vqa"));
    // Project numbers count from 1 and the list from 0, so n = 2 means the file Pump.vqa.002 and
    // projects().at(1). Reading the member back from disk shows what was written, not just what
    // the project holds in memory.
    for (int n : {1, 2}) {
        const QString member = CVantoraDoc::MemberFileName(path, n);
        std::unique_ptr<CVantoraDoc> doc = CVantoraDoc::OpenMember(member);
        EXPECT_EQ(doc->m_nProjectNo, n);
        EXPECT_EQ(doc->m_lstSurface.GetCount(), 2) << "head and the measurement";
        EXPECT_EQ(projects().at(n - 1)->GetPathName(), member);
        EXPECT_EQ(projects().at(n - 1)->GetTitle(), QStringLiteral("Pump.vqa"));
    }
    EXPECT_EQ(m_ws->ProjectPath(), path);
    EXPECT_EQ(m_ws->Title(), QStringLiteral("Pump.vqa"));
    EXPECT_FALSE(m_ws->IsModified());
    EXPECT_EQ(m_host.m_sCaption, QStringLiteral("Vantora - Pump.vqa"));
    EXPECT_EQ(m_host.m_sRoot, QStringLiteral("Pump.vqa"));
    EXPECT_EQ(m_host.m_RecentFiles.Entries(), QStringList{path});

    // The dialog: the untitled name with the extension, the project filter, overwriting asked.
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    EXPECT_EQ(m_dialogs.m_requests[0].m_sFileName, QStringLiteral("Untitled.vqa"));
    EXPECT_EQ(m_dialogs.m_requests[0].m_sDefExt, QStringLiteral("vqa"));
    EXPECT_TRUE(m_dialogs.m_requests[0].m_sFilter.startsWith(QStringLiteral("Vantora Files (*.vqa)|*.vqa|")));
    EXPECT_TRUE(m_dialogs.m_requests[0].m_bOverwritePrompt);

    // The next Save asks nothing.
    m_ws->Save();
    EXPECT_EQ(m_dialogs.m_requests.size(), 1);
}

TEST_F(WorkspaceSaveTest, ProposalStopsAtTheFirstCharacterNoFileNameHolds)
{
    addProject();
    // The colon ends the usable part of the title: "Pump:Test" is cut to "Pump", and the extension
    // makes it "Pump.vqa".
    m_ws->SetTitle(QStringLiteral("Pump:Test"));
    // No answer is queued, so the dialog returns without a path and the workspace stays without a
    // file.
    m_ws->Save(); // cancelled
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    EXPECT_EQ(m_dialogs.m_requests[0].m_sFileName, QStringLiteral("Pump.vqa"));
    EXPECT_TRUE(m_ws->ProjectPath().isEmpty());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty()) << "a cancelled dialog writes nothing";
}

TEST_F(WorkspaceSaveTest, SaveDeletesTheMembersOfRemovedProjects)
{
    addProject();
    addProject();
    addProject();
    const QString path = saveAs(QStringLiteral("Pump.vqa"));
    // Index 1 is the second project, whose member is .002. Removing it only queues that path, so
    // the project file on disk and its members still match until the next Save.
    m_ws->RemoveProject(projects().at(1));
    EXPECT_TRUE(m_ws->IsModified());
    EXPECT_EQ(m_ws->RemovedMembers(), QStringList{path + QStringLiteral(".002")});
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".002"))) << "only the next Save deletes";

    m_ws->Save();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".002")));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".003")));
    // The remaining projects keep their numbers: the third stays .003 and the gap at .002 is not
    // closed.
    EXPECT_EQ(CProjectIndex::ReadFile(path).m_aSuffixes, (QStringList{QStringLiteral(".001"), QStringLiteral(".003")}));
    EXPECT_TRUE(m_ws->RemovedMembers().isEmpty());
}

TEST_F(WorkspaceSaveTest, SaveAsAndOpenForgetTheQueueWithoutDeleting)
{
    addProject();
    addProject();
    const QString first = saveAs(QStringLiteral("Pump.vqa"));
    m_ws->RemoveProject(projects().at(1));
    m_dialogs.m_answers << Path(QStringLiteral("Other.vqa"));
    m_ws->SaveAs();
    // The queued path belongs to Pump.vqa, whose index on disk still lists .002. Deleting the
    // member while saving under another name would leave that older file incomplete.
    EXPECT_TRUE(QFileInfo::exists(first + QStringLiteral(".002")));
    EXPECT_EQ(m_dialogs.m_requests.last().m_sFileName, first) << "Save As proposes the project path";
    EXPECT_TRUE(m_ws->RemovedMembers().isEmpty());
    EXPECT_EQ(CProjectIndex::ReadFile(Path(QStringLiteral("Other.vqa"))).m_aSuffixes, QStringList{QStringLiteral(".001")});
}

TEST_F(WorkspaceSaveTest, RemovingFromAWorkspaceWithoutFileQueuesNothing)
{
    addProject();
    m_ws->RemoveProject(projects().first());
    // Without a project file there is no member path to delete later.
    EXPECT_TRUE(m_ws->RemovedMembers().isEmpty());
    EXPECT_TRUE(projects().isEmpty());
}

TEST_F(WorkspaceSaveTest, AWorkspaceWithoutProjectsKeepsItsTitle)
{
    addProject();
    const QString path = saveAs(QStringLiteral("Pump.vqa"));
    m_ws->RemoveProject(projects().first());
    // Set after the first save, because a save with projects makes the file name the title. With
    // no project left, the next Save stores this text instead.
    m_ws->SetTitle(QStringLiteral("Kept title"));
    m_ws->Save();
    const CProjectIndex index = CProjectIndex::ReadFile(path);
    EXPECT_TRUE(index.m_aSuffixes.isEmpty());
    EXPECT_EQ(index.m_sTitle, QStringLiteral("Kept title"));
    // With no suffixes to list, the index starts with two zero bytes.
    EXPECT_EQ(readAll(path).left(2), vt::test::hex("00 00"));
}

TEST_F(WorkspaceSaveTest, FourDigitNumbersGiveFourDigitSuffixesAndTheFileNameAsTitle)
{
    // The next project takes counter + 1, here 1000. Three digits are a minimum width, so 1 gives
    // .001 while 1000 gives .1000 uncut.
    CVantoraDoc::SetProjectCounter(999);
    addProject();
    const QString path = saveAs(QStringLiteral("Pump.vqa"));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".1000")));
    EXPECT_EQ(CProjectIndex::ReadFile(path).m_aSuffixes, QStringList{QStringLiteral(".1000")});
    EXPECT_EQ(m_ws->Title(), QStringLiteral("Pump.vqa"));
}

TEST_F(WorkspaceSaveTest, AFirstSaveThatCannotBeWrittenIsReportedAndLeavesTheWorkspaceModified)
{
    addProject();
    // The folder "missing" is never created, so the member cannot be written there.
    const QString path = Path(QStringLiteral("missing/Pump.vqa"));
    m_dialogs.m_answers << path;
    m_ws->Save();
    EXPECT_FALSE(QFileInfo::exists(path));
    // The member is reported; a first save writes all or nothing, so no index follows.
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_TRUE(m_prompt->Shown().last().m_message.IsError());
    EXPECT_TRUE(m_prompt->Texts().last().contains(path)) << m_prompt->Texts().last().toStdString();
    EXPECT_TRUE(m_ws->IsModified());
    EXPECT_EQ(m_host.m_sCaption, QString()) << "caption untouched after the failure";
}

// A Save over the workspace's own project file goes on past a project it cannot save.
TEST_F(WorkspaceSaveTest, AProjectThatCannotBeSavedKeepsTheWorkspaceModified)
{
    addProject();
    const QString path = saveAs(QStringLiteral("Pump.vqa"));
    // Added after the first save, so this project is number 2 and has no member file yet. That
    // leaves the name Pump.vqa.002 free for the folder that blocks it.
    addProject();
    QDir().mkpath(path + QStringLiteral(".002")); // a folder where the member goes
    m_ws->Save();
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".001")));
    // The index lists .002 although that member could not be written, and the one prompt is for
    // that project.
    EXPECT_EQ(CProjectIndex::ReadFile(path).m_aSuffixes, (QStringList{QStringLiteral(".001"), QStringLiteral(".002")}));
    EXPECT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_TRUE(m_ws->IsModified()) << "the unsaved project must not be lost at exit";
    EXPECT_EQ(m_ws->Title(), QStringLiteral("Pump.vqa"));
}

TEST_F(WorkspaceSaveTest, AQueuedMemberThatCannotBeDeletedStopsTheSave)
{
    addProject();
    addProject();
    const QString path = saveAs(QStringLiteral("Pump.vqa"));
    const QString blocked = Path(QStringLiteral("blocked"));
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    // Queued directly, without removing a project, so that the failing deletion is the only
    // obstacle to this Save.
    m_ws->AddRemovedMember(blocked); // a non-empty folder: no file to remove
    const QByteArray before = readAll(path);
    // Set by hand, so the last check shows that the stopped Save did not clear the flag.
    m_ws->SetModified(true);
    m_ws->Save();
    EXPECT_EQ(m_prompt->Shown().size(), 1);
    // The entry stays in the queue after the failure, whereas a Save that succeeds empties it.
    EXPECT_EQ(m_ws->RemovedMembers(), QStringList{blocked});
    EXPECT_EQ(readAll(path), before);
    EXPECT_TRUE(m_ws->IsModified());
}

} // namespace
} // namespace vt::workspacetest
