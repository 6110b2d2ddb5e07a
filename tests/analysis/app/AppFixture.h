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
    bool RunFreqRangeDlg(int*, int*, BandScale::Code) override { return false; }
    bool TreeHasFocus() const override { return false; }
    bool RouteToTree(UINT, int, CCmdUI*) override { return false; }

    vt::doctest::FakeTree m_tree;
    QString m_sCaption;
    QString m_sRoot;
    QStringList m_statusTexts;
    int m_nClears = 0;
};

class AppTest : public vt::workspacetest::ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        m_app = std::make_unique<CVantoraApp>();
        m_app->SetFrame(&m_frame);
    }
    void TearDown() override
    {
        m_app.reset();
        ProjectFolderTest::TearDown();
    }

    // A new project of the workspace with one surface measurement of the given level.
    CVantoraDoc& addProject(double dLevel = 80.0)
    {
        m_app->ReportInfo().m_nStandard = StandardCode::Iso3744_2010;
        m_app->ReportInfo().m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        return withLevel(*m_app->CreateProject(), dLevel);
    }

    QList<int> projectNumbers() const { return numbersOf(m_app->GetProjects()); }

    FakeFrame m_frame;
    std::unique_ptr<CVantoraApp> m_app;
};

} // namespace vt::apptest
