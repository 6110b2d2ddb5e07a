#pragma once
// The application object in a temporary folder: its profile, machine values and data
// folder under the folder's root, a scripted prompt, scripted file dialogs and a main
// frame that records what it was told. The project counter is put back afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/workspace/IWorkspaceFrame.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/analysis/app/workspace/core/WorkspaceFixture.h"
#include "tests/analysis/model/VantoraDocFixture.h"
#include "tests/common/TestSupport.h"

namespace vt::apptest {

using vt::workspacetest::ScriptedDialogs;

class FakeFrame : public IWorkspaceFrame {
public:
    void SetCaption(const QString& sCaption) override { m_sCaption = sCaption; }
    void SetStatusText(const QString& sText) override { m_statusTexts.append(sText); }
    IWorkspaceTree* GetWorkspaceTree() override { return &m_tree; }
    void SetTreeRootText(const QString& sText) override { m_sRoot = sText; }
    void ClearTree() override { ++m_nClears; }
    bool RunFreqRangeDlg(int*, int*, int) override { return false; }
    bool TreeHasFocus() const override { return false; }
    bool RouteToTree(UINT, int, CCmdUI*) override { return false; }

    vt::doctest::FakeTree m_tree;
    QString m_sCaption;
    QString m_sRoot;
    QStringList m_statusTexts;
    int m_nClears = 0;
};

class AppTest : public ::testing::Test {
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
        m_app = std::make_unique<CVantoraApp>();
        m_app->SetFrame(&m_frame);
    }
    void TearDown() override
    {
        m_app.reset();
        SetFileDialogs(m_prevDialogs);
        m_form.reset();
        CAppFolders::SetRoot(QString());
        CVantoraDoc::SetProjectCounter(m_nCounter);
    }

    QString Path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // A new project of the workspace with one surface measurement of the given level.
    CVantoraDoc& addProject(double dLevel = 80.0)
    {
        m_app->ReportInfo().m_nStandard = 1;
        m_app->ReportInfo().m_nEnvCorrType = 1;
        CVantoraDoc* doc = m_app->CreateProject();
        doc->AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, dLevel), false);
        return *doc;
    }

    QList<int> projectNumbers() const
    {
        QList<int> numbers;
        for (const CVantoraDoc* doc : m_app->GetProjects())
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
    FakeFrame m_frame;
    std::unique_ptr<CVantoraApp> m_app;

private:
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    IFileDialogs* m_prevDialogs = nullptr;
    DWORD m_nCounter = 0;
};

} // namespace vt::apptest
