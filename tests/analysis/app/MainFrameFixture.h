#pragma once
// The main frame of the application in a temporary folder, built offscreen and shown,
// with projects made as File > New makes them and helpers to find and select nodes.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>

#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/frames/CViewRegistry.h"
#include "analysis/app/shell/frames/CWorkspaceShell.h"
#include "analysis/reports/CActionCmdUI.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/analysis/app/AppFixture.h"
#include "tests/analysis/app/TreeNodes.h"

namespace vt::frametest {

// Modal dialogs are recorded, not run.
class TestFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    QStringList m_modal;
    int m_nAnswer = QDialog::Rejected;

protected:
    int DoModal(QDialog& dlg) override
    {
        m_modal.append(QString::fromLatin1(dlg.metaObject()->className()));
        return m_nAnswer;
    }
};

// A view of a project that records the hints it is told.
class RecordingView : public CView {
public:
    void OnUpdate(CView*, qintptr lHint, CObject*) override { m_hints.append(int(lHint)); }
    QList<int> m_hints;
};

class FrameTest : public vt::apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_sStyle = QApplication::style()->name();
        m_pProfile = std::make_unique<CProfile>(Path(QStringLiteral("Vantora.ini")), QString());
        CProfile::SetCurrent(m_pProfile.get());
        // No window pops up by itself after a recalculation unless a test asks for it.
        m_app->GetSettings().m_nPopupWindow = 0;
        m_pFrame = std::make_unique<TestFrame>(*m_app);
        ASSERT_TRUE(m_pFrame->Create());
        // The shell the program's assembly gives the tree.
        m_pFrame->m_wndTreeBar->SetShell(&m_shell);
        // A field outside the tree to take the focus.
        m_pElsewhere = new QLineEdit(m_pFrame.get());
        m_pFrame->statusBar()->addPermanentWidget(m_pElsewhere);
        m_pFrame->show();
        QApplication::setActiveWindow(m_pFrame.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pFrame.reset(); // its windows, before the projects
        AppTest::TearDown();
        CProfile::SetCurrent(nullptr);
        m_pProfile.reset();
        // The frame applies its skin to the whole program.
        if (QApplication::style()->name() != m_sStyle)
            QApplication::setStyle(QStyleFactory::create(m_sStyle));
    }

    CTreeDlg& bar() const { return *m_pFrame->m_wndTreeBar; }
    QTreeWidget& tree() const { return *bar().GetTree(); }

    // A project as File > New makes it from the report defaults.
    CVantoraDoc& newProject(int nStandard = 1, int nEnvCorr = 1)
    {
        m_app->ReportInfo().m_nStandard = StandardCode::FromStored(nStandard);
        m_app->ReportInfo().m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorr);
        return *m_app->CreateProject();
    }
    static QTreeWidgetItem* child(QTreeWidgetItem* pParent, const QString& sText)
    {
        return vt::apptest::childNode(pParent, sText);
    }
    static QStringList texts(QTreeWidgetItem* pParent)
    {
        QStringList list;
        for (int i = 0; pParent && i < pParent->childCount(); ++i)
            list.append(pParent->child(i)->text(0));
        return list;
    }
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
    // A widget outside the tree takes the focus.
    void focusElsewhere()
    {
        m_pElsewhere->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // The state a menu item of the command shows.
    CCmdUI state(UINT nID)
    {
        CCmdUI ui(nID);
        ui.DoUpdate(m_pFrame.get(), true);
        return ui;
    }
    bool enabled(UINT nID) { return state(nID).IsEnabled(); }
    void key(QWidget* pWidget, int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, nKey, modifiers);
        QApplication::sendEvent(pWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, nKey, modifiers);
        QApplication::sendEvent(pWidget, &release);
        QApplication::processEvents();
    }
    int windowCount() const { return int(m_pFrame->GetMdiArea()->subWindowList().size()); }

    std::unique_ptr<CProfile> m_pProfile;
    CWorkspaceShell m_shell; // outlives the frame
    std::unique_ptr<TestFrame> m_pFrame;
    QLineEdit* m_pElsewhere = nullptr;
    QString m_sStyle;
};

} // namespace vt::frametest
