// The save prompt of Open, Close and the main frame's closing: its three answers, and
// the save behind Yes.
#include "tests/analysis/app/workspace/core/WorkspaceFixture.h"

#include "analysis/app/workspace/core/CProjectIndex.h"

namespace vt::workspacetest {
namespace {

class SaveModifiedTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // A fatal failure in the base set-up returns from that function only. Without this check
        // the code would go on with no workspace.
        if (HasFatalFailure())
            return;
        addProject();
        // Adding the measurement marks the workspace through the context. The tests rely on that
        // mark, since without it no question is asked.
        ASSERT_TRUE(m_ws->IsModified());
    }
};

TEST_F(SaveModifiedTest, NothingToSaveAsksNothing)
{
    // The project stays open and only the mark is cleared, so the question depends on the mark
    // alone.
    m_ws->SetModified(false);
    EXPECT_TRUE(m_ws->SaveModified());
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
}

TEST_F(SaveModifiedTest, TheThreeAnswers)
{
    const QString path = Path(QStringLiteral("Pump.vqa"));
    const struct {
        const char* what;
        int answer;
        QStringList dialog; // answers of the save dialog
        // True means that the caller may go on. No gives true without saving, while Yes gives it
        // only after a successful save.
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
        // Without a path, Yes has to go through the save dialog. Each row starts unsaved, modified
        // and with no file left by the row before.
        m_ws->SetProjectPath(QString());
        m_ws->SetModified(true);
        m_prompt->Clear();
        m_prompt->QueueAnswer(c.answer);
        m_dialogs.m_answers = c.dialog;

        EXPECT_EQ(m_ws->SaveModified(), c.result);
        ASSERT_EQ(m_prompt->Shown().size(), 1);
        const CPromptMessage& box = m_prompt->Shown()[0].m_message;
        EXPECT_EQ(box.m_sText, QStringLiteral("Save changes to Untitled?"));
        EXPECT_EQ(box.m_nType & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_FALSE(m_prompt->Shown()[0].m_bDefaulted);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        EXPECT_EQ(m_ws->IsModified(), !c.saved);
        EXPECT_TRUE(m_ws->Title() == QStringLiteral("Untitled") || c.saved);
        // A save may change the title. The row after the saved one again expects Untitled in the
        // question.
        m_ws->SetTitle(QStringLiteral("Untitled"));
    }
}

TEST_F(SaveModifiedTest, YesWithAFailedSaveKeepsTheWork)
{
    // The folder does not exist, so the save fails. The path is already set, so no dialog is
    // needed.
    m_ws->SetProjectPath(Path(QStringLiteral("missing/Pump.vqa")));
    m_prompt->QueueAnswer(IDYES);
    EXPECT_FALSE(m_ws->SaveModified());
    EXPECT_TRUE(m_ws->IsModified());

    // Close goes on only once the work is saved or given up.
    m_prompt->QueueAnswer(IDYES);
    EXPECT_FALSE(m_ws->Close());
    EXPECT_EQ(projects().size(), 1);
    // No gives the work up, so the same Close that was stopped above now goes through.
    m_prompt->QueueAnswer(IDNO);
    EXPECT_TRUE(m_ws->Close());
    EXPECT_TRUE(projects().isEmpty());
}

TEST_F(SaveModifiedTest, CancelKeepsTheOpenWorkspace)
{
    addProject();
    const QString other = Path(QStringLiteral("Other.vqa"));
    // A valid index without members, so the refusal comes from Cancel and not from an unreadable
    // file.
    ASSERT_TRUE(writeAll(other, CProjectIndex().ToBytes()));
    m_prompt->QueueAnswer(IDCANCEL);
    EXPECT_EQ(m_ws->Open(other), CWorkspace::openRefused);
    EXPECT_EQ(projects().size(), 2);
    m_prompt->QueueAnswer(IDCANCEL);
    EXPECT_FALSE(m_ws->Close());
    EXPECT_EQ(projects().size(), 2);
    // One question for Open and one for Close.
    EXPECT_EQ(m_prompt->Shown().size(), 2);
}

} // namespace
} // namespace vt::workspacetest
