// The save prompt of Open, Close and the main frame's closing: its three answers, and
// the save behind Yes.
#include "tests/analysis/app/AppFixture.h"

#include "analysis/app/workspace/core/CProjectIndex.h"

namespace vt::apptest {
namespace {

// Puts the save prompt through its answers without a user: the tests queue an answer, call
// SaveModified or a command that asks first, and compare the result with the file, the projects
// and the modified flag. SetUp adds a project after the base fixture is up, so a test begins with
// unsaved work. An answer must be queued before the call that asks for it.
class SaveModifiedTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        addProject();
        ASSERT_TRUE(m_app->IsProjectModified());
    }
};

TEST_F(SaveModifiedTest, NothingToSaveAsksNothing)
{
    m_app->Workspace().SetModified(false);
    EXPECT_TRUE(m_app->SaveModified());
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

TEST_F(SaveModifiedTest, TheThreeAnswers)
{
    const QString path = Path(QStringLiteral("Pump.vqa"));
    const struct {
        const char* what;
        int answer;
        QStringList dialog; // answers of the save dialog
        bool result;
        bool saved;
    } cases[] = {
        {"Cancel", IDCANCEL, {}, false, false},
        {"No", IDNO, {}, true, false},
        {"Yes, saved under a chosen name", IDYES, {path}, true, true},
        {"Yes, save dialog cancelled", IDYES, {QString()}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        // With no project path, Yes has to go through the save dialog. Path, flag, file and prompt
        // log are all reset here because the cases share one application.
        m_app->Workspace().SetProjectPath(QString());
        m_app->Workspace().SetModified(true);
        m_prompt->Clear();
        m_prompt->QueueAnswer(c.answer);
        m_dialogs.m_answers = c.dialog;

        EXPECT_EQ(m_app->SaveModified(), c.result);
        ASSERT_EQ(m_prompt->Shown().size(), 1);
        const CPromptMessage& box = m_prompt->Shown()[0].m_message;
        EXPECT_EQ(box.m_sText, QStringLiteral("Save changes to Untitled?"));
        EXPECT_EQ(box.m_nType & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_FALSE(m_prompt->Shown()[0].m_bDefaulted);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        EXPECT_EQ(m_app->IsProjectModified(), !c.saved);
        EXPECT_TRUE(m_app->Workspace().Title() == QStringLiteral("Untitled") || c.saved);
        // A save may rename the workspace, and the next case expects Untitled in its prompt.
        m_app->Workspace().SetTitle(QStringLiteral("Untitled"));
    }
}

TEST_F(SaveModifiedTest, YesWithAFailedSaveKeepsTheWork)
{
    // The folder missing does not exist, so the save behind Yes fails although a path is set and
    // no dialog is needed.
    m_app->Workspace().SetProjectPath(Path(QStringLiteral("missing/Pump.vqa")));
    m_prompt->QueueAnswer(IDYES);
    EXPECT_FALSE(m_app->SaveModified());
    EXPECT_TRUE(m_app->IsProjectModified());

    // Close goes on only once the work is saved or given up.
    m_prompt->QueueAnswer(IDYES);
    m_app->OnFileClose();
    EXPECT_EQ(m_app->GetProjects().size(), 1);
    m_prompt->QueueAnswer(IDNO);
    m_app->OnFileClose();
    EXPECT_TRUE(m_app->GetProjects().isEmpty());
}

TEST_F(SaveModifiedTest, CancelKeepsTheOpenWorkspace)
{
    addProject();
    const QString other = Path(QStringLiteral("Other.vqa"));
    // The other file holds a default index, so a count still at 2 shows that neither command
    // touched the workspace.
    ASSERT_TRUE(writeAll(other, CProjectIndex().ToBytes()));
    m_prompt->QueueAnswer(IDCANCEL);
    EXPECT_FALSE(m_app->OpenDocumentFile(other));
    EXPECT_EQ(m_app->GetProjects().size(), 2);
    m_prompt->QueueAnswer(IDCANCEL);
    m_app->OnFileClose();
    EXPECT_EQ(m_app->GetProjects().size(), 2);
    EXPECT_EQ(m_prompt->Shown().size(), 2);
}

} // namespace
} // namespace vt::apptest
