#pragma once
// The plain workspace in a temporary folder: a scripted prompt, scripted file dialogs, a
// host that records what the workspace shows, and the model's context forwarding the
// projects' changes to the workspace, as the application does. The project counter is
// put back afterwards. The application's fixture shares the folder's part.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/app/workspace/core/IWorkspaceHost.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CRecentFileList.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/analysis/model/FakeAppContext.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/support/CScriptedPrompt.h"

namespace vt::workspacetest {

// File dialogs answered from a queue: a path, or "" for Cancel. Requests are kept.
class ScriptedDialogs : public IFileDialogs {
public:
    bool GetSaveFileName(const CFileDialogRequest& request, QString* pPath) override { return answer(request, pPath); }
    bool GetOpenFileName(const CFileDialogRequest& request, QString* pPath) override { return answer(request, pPath); }
    bool BrowseForFolder(const QString&, QString*) override { return false; }

    QStringList m_answers;
    QList<CFileDialogRequest> m_requests;

private:
    bool answer(const CFileDialogRequest& request, QString* pPath)
    {
        m_requests.append(request);
        const QString path = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        *pPath = path;
        return !path.isEmpty();
    }
};

// The windows as the workspace shows itself in them; the caption as the program makes it.
class FakeHost : public IWorkspaceHost {
public:
    void ShowTitleCaption(const QString& sTitle) override { m_sCaption = QStringLiteral("Vantora - ") + sTitle; }
    void SetTreeRootText(const QString& sText) override { m_sRoot = sText; }
    void ClearTree() override { ++m_nClears; }
    IWorkspaceTree* GetWorkspaceTree() const override { return &m_tree; }
    bool HasWindows() const override { return true; }
    void AddToRecentFileList(const QString& sPath) override { m_RecentFiles.Add(sPath); }

    mutable vt::doctest::FakeTree m_tree;
    QString m_sCaption;
    QString m_sRoot;
    int m_nClears = 0;
    CRecentFileList m_RecentFiles;
};

// The projects' changes mark the workspace, as through the application.
class WorkspaceContext : public vt::test::FakeAppContext {
public:
    void SetProjectModified() override
    {
        if (m_pWorkspace)
            m_pWorkspace->SetModified();
    }
    bool IsProjectModified() const override { return m_pWorkspace && m_pWorkspace->IsModified(); }

    CWorkspace* m_pWorkspace = nullptr;
};

// A temporary folder as the programs' folders, a scripted prompt and scripted file
// dialogs; the project counter starts at 0 and is put back afterwards.
class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_nCounter = CVantoraDoc::GetProjectCounter();
        CVantoraDoc::SetProjectCounter(0);
        CAppFolders::SetRoot(m_dir.path());
        m_prompt = std::make_shared<CScriptedPrompt>();
        m_form = std::make_unique<CPromptService::CScopedForm>(m_prompt);
        m_prevDialogs = SetFileDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        SetFileDialogs(m_prevDialogs);
        m_form.reset();
        CAppFolders::SetRoot(QString());
        CVantoraDoc::SetProjectCounter(m_nCounter);
    }

    QString Path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // The report information of the projects the tests add: ISO 3744.
    static CReportInfo testInfo()
    {
        CReportInfo info;
        info.m_nStandard = StandardCode::Iso3744_2010;
        info.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        return info;
    }
    // The project with one surface measurement of the given level.
    static CVantoraDoc& withLevel(CVantoraDoc& doc, double dLevel)
    {
        doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, dLevel), false);
        return doc;
    }
    static QList<int> numbersOf(const QList<CVantoraDoc*>& projects)
    {
        QList<int> numbers;
        for (const CVantoraDoc* doc : projects)
            numbers.append(doc->m_nProjectNo);
        return numbers;
    }

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool writeAll(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir m_dir;
    std::shared_ptr<CScriptedPrompt> m_prompt;
    ScriptedDialogs m_dialogs;

private:
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    IFileDialogs* m_prevDialogs = nullptr;
    DWORD m_nCounter = 0;
};

class WorkspaceTest : public ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        m_prevContext = SetAppContext(&m_context);
        m_ws = std::make_unique<CWorkspace>(m_host);
        m_context.m_pWorkspace = m_ws.get();
    }
    void TearDown() override
    {
        m_context.m_pWorkspace = nullptr;
        m_ws.reset();
        SetAppContext(m_prevContext);
        ProjectFolderTest::TearDown();
    }

    // A new project of the workspace with one surface measurement of the given level.
    CVantoraDoc& addProject(double dLevel = 80.0) { return withLevel(*m_ws->CreateProject(testInfo()), dLevel); }
    QList<CVantoraDoc*> projects() const { return m_ws->Projects().Documents(); }
    QList<int> projectNumbers() const { return numbersOf(projects()); }

    FakeHost m_host;
    WorkspaceContext m_context;
    std::unique_ptr<CWorkspace> m_ws;

private:
    IAppContext* m_prevContext = nullptr;
};

} // namespace vt::workspacetest
