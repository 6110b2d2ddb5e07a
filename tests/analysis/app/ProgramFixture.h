#pragma once
// Vantora as CVantoraProgram assembles it for its user, started offscreen in a temporary
// folder: scripted boxes and file dialogs, launchers that record what they were asked to
// start or open, no event loop. Helpers make projects, open their windows and move the focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWizard>

#include <functional>
#include <memory>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/application/CVantoraProgram.h"
#include "analysis/app/shell/desktop/IProgramLauncher.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/IViewWindow.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/common/ModalWatch.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/analysis/app/AppFixture.h"
#include "tests/analysis/app/TreeNodes.h"
#include "tests/analysis/model/VantoraDocFixture.h"

namespace vt::programtest {

class RecordingLauncher : public IProgramLauncher {
public:
    bool StartDetached(const QString& sProgram, const QStringList& arguments, QString*) override
    {
        m_started.append(sProgram + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }
    QStringList m_started;
};

// Records the files it was asked to open; m_bOpens says whether a program took them.
class RecordingFileLauncher : public IFileLauncher {
public:
    bool OpenWithAssociatedProgram(const QString& sPath) override
    {
        m_opened.append(sPath);
        return m_bOpens;
    }
    QStringList m_opened;
    bool m_bOpens = true;
};

class ProgramTest : public vt::workspacetest::ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        m_sStyle = QApplication::style()->name();
        m_program = std::make_unique<CVantoraProgram>(QStringList{}, false);
        m_program->UseProgramLauncher(&m_launcher);
        m_program->UseFileLauncher(&m_fileLauncher);
        ASSERT_TRUE(m_program->Start());
        // No window pops up by itself after a recalculation unless a test asks for it.
        app().GetSettings().m_nPopupWindow = 0;
        app().GetSettings().m_sTemplateDir = QStringLiteral(VT_BINARY_DIR "/templates");
        m_program->Show();
        QApplication::setActiveWindow(&frame());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_program)
            m_program->Finish(0);
        m_program.reset();
        ProjectFolderTest::TearDown();
        if (!m_sStyle.isEmpty() && QApplication::style()->name() != m_sStyle)
            QApplication::setStyle(QStyleFactory::create(m_sStyle));
    }

    CVantoraApp& app() const { return m_program->App(); }
    CMainFrame& frame() const { return *m_program->Frame(); }
    // The project's windows (view ids) in the MDI area, and whether each is shown.
    QMap<UINT, bool> windowsOf(const CVantoraDoc& doc) const
    {
        QMap<UINT, bool> windows;
        for (QMdiSubWindow* w : frame().GetMdiArea()->subWindowList()) {
            auto* child = qobject_cast<CChildFrame*>(w);
            CView* view = child ? child->GetView() : nullptr;
            auto* window = dynamic_cast<IViewWindow*>(view);
            if (window && view->GetDocument() == &doc)
                windows.insert(window->GetControlId(), !child->isHidden());
        }
        return windows;
    }

    // A project as File > New makes it from the report defaults.
    CVantoraDoc& newProject(int nStandard = 1, int nEnvCorr = 1, int nFilter = 0)
    {
        CReportInfo& defaults = app().ReportInfo();
        defaults.m_nStandard = StandardCode::FromStored(nStandard);
        defaults.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorr);
        defaults.m_nFilter = BandScale::FromStored(nFilter);
        defaults.m_nLowerFreq = nFilter == 0 ? 20 : 6;
        defaults.m_nUpperFreq = nFilter == 0 ? 40 : 13;
        return *app().CreateProject();
    }
    // Opens the project's window and makes it the active one with the focus in it.
    QWidget* open(CVantoraDoc& doc, UINT nViewId, UINT nTable = 0)
    {
        doc.ShowView(nViewId, nTable, true);
        QApplication::processEvents();
        CChildFrame* active = frame().GetActiveFrame();
        if (!active)
            return nullptr;
        QWidget* view = dynamic_cast<QWidget*>(active->GetView());
        if (view) {
            view->setFocus(Qt::MouseFocusReason);
            if (QWidget* proxy = view->focusProxy())
                proxy->setFocus(Qt::MouseFocusReason);
        }
        QApplication::processEvents();
        return view;
    }
    void closeWindows()
    {
        for (QMdiSubWindow* w : frame().GetMdiArea()->subWindowList())
            delete w;
        QApplication::processEvents();
    }
    QTreeWidget& tree() const { return *frame().m_wndTreeBar->GetTree(); }
    static QTreeWidgetItem* node(HTREEITEM h) { return vt::apptest::treeNode(h); }
    static QTreeWidgetItem* at(const CVantoraDoc& doc, const QStringList& path)
    {
        return vt::apptest::projectNode(doc, path);
    }
    // Selects the node with the keyboard focus in the tree, as a click would.
    void select(QTreeWidgetItem* pItem)
    {
        ASSERT_NE(pItem, nullptr);
        tree().setFocus(Qt::MouseFocusReason);
        tree().setCurrentItem(pItem);
        QApplication::processEvents();
    }
    // What a menu item, button or key of the command shows and whether it has a handler.
    bool enabled(UINT nID)
    {
        CCmdUI ui(nID);
        ui.DoUpdate(&frame(), true);
        return ui.IsEnabled();
    }
    bool routed(UINT nID) { return frame().OnCmdMsg(nID, CN_COMMAND_PROBE, nullptr); }
    // The command as its menu item or key runs it.
    bool run(UINT nID)
    {
        const bool ran = frame().ExecuteCommand(nID);
        QApplication::processEvents();
        return ran;
    }
    // File > Save As... to the path, File > Close Workspace, then File > Open... of it.
    void saveAndReopen(const QString& path)
    {
        m_dialogs.m_answers << path;
        ASSERT_TRUE(run(ID_FILE_SAVE_AS));
        ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
        ASSERT_TRUE(app().GetProjects().isEmpty());
        m_dialogs.m_answers << path;
        ASSERT_TRUE(run(ID_FILE_OPEN));
    }
    // File > New with Ctrl+N for an ISO 3744 hemisphere corrected by the reverberation
    // (no reference source to ask for), Next twice: the wizard on its geometry page, its
    // reference box 1 m each way, is handed to onPage. Whether the wizard came up.
    bool onGeometryPage(const std::function<void(CNewProjectSheet&)>& onPage)
    {
        CReportInfo& defaults = app().ReportInfo();
        defaults.m_nStandard = StandardCode::Iso3746_2010;
        defaults.m_nShape = SurfaceShape::Hemisphere1;
        defaults.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        defaults.m_dRefBox_l1 = defaults.m_dRefBox_l2 = defaults.m_dRefBox_l3 = 1.0;
        testsupport::ModalWatch watch([&](QWidget* w) {
            auto* sheet = dynamic_cast<CNewProjectSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            for (int i = 0; i < 2; ++i)
                sheet->button(QWizard::NextButton)->click();
            QApplication::processEvents();
            ASSERT_EQ(sheet->currentId(), int(CNewProjectSheet::pageGeometry));
            onPage(*sheet);
        });
        QTest::keyClick(&frame(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_FALSE(watch.TimedOut());
        return watch.Seen();
    }

    RecordingLauncher m_launcher;
    RecordingFileLauncher m_fileLauncher;
    std::unique_ptr<CVantoraProgram> m_program;

private:
    QString m_sStyle;
};

} // namespace vt::programtest
