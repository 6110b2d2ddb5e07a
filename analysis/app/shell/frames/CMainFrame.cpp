// Creation of the main frame, its services and what the application and the job ask of it.
#include "analysis/app/shell/frames/CMainFrame.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/job/CAutoJob.h"
#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/app/job/CEventLoopSleeper.h"
#include "analysis/app/commands/MainFrameCommands.h"
#include "analysis/app/shell/frames/CMainFrameStrings.h"
#include "analysis/app/import/CMeasAssignPrompt.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/frames/CViewRegistry.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/gui/CLockKeyIndicators.h"

// Only registers texts and names the object; the parts are built in Create, which can fail and say
// so. Until then the part pointers are null, which is why many methods test them first.
CMainFrame::CMainFrame(CVantoraApp& app, QWidget* pParent) : QMainWindow(pParent), m_app(app)
{
    RegisterAppStrings();
    CMainFrameStrings::Register();
    setObjectName(QStringLiteral("MainFrame"));
}

CMainFrame::~CMainFrame()
{
    // Null when Create was never called or gave up before it made the timer.
    if (m_pIdleUpdate)
        m_pIdleUpdate->stop();
    // The project windows go before the registry that made them and the projects.
    if (m_pMdiArea)
        for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
            delete window;
    // m_pViews is still alive here, and has to be: uninstallServices compares it with the
    // installed registry.
    uninstallServices();
}

// The order matters: the registry needs the MDI area, and mapCommands needs all the bars. A false
// return partway leaves the area set, so a further call also returns false instead of building the
// parts twice.
bool CMainFrame::Create()
{
    if (m_pMdiArea)
        return false;
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    m_pMdiArea->setTabsClosable(true);
    m_pMdiArea->setTabsMovable(true);
    m_pMdiArea->setDocumentMode(true);
    setCentralWidget(m_pMdiArea);
    m_pViews = std::make_unique<CViewRegistry>(*m_pMdiArea, m_app.Shell());

    createActions();
    createToolBar();
    if (!m_wndToolBar)
        return false;
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    new CLockKeyIndicators(statusBar());
    m_wndTreeBar = new CTreeDlg(m_app.Workspace(), m_app.GetSettings(), this);
    if (!m_wndTreeBar->Create(this, ID_VIEW_TREEBAR))
        return false;
    m_wndTreeBar->SetCommandTarget(this);
    // The frame owns the prompt; the tree bar is only handed a plain pointer to it.
    m_pAssignPrompt = std::make_unique<CMeasAssignPrompt>(this);
    m_wndTreeBar->SetAssignPrompt(m_pAssignPrompt.get());
    createMenus();
    // The show/hide handlers copy the pointers of the toolbar, the status bar and the tree bar, so
    // all three must exist by now.
    mapCommands();
    setInitialChecks();
    // Calls ApplySkin directly because SetSkin returns early when the name equals the stored one,
    // as it would here, and the style would not be set.
    ApplySkin(m_app.Shell().m_sSkin);

    // A change of window refreshes the menu, the title and the command states at once, without
    // waiting up to 250 ms for the next tick.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] {
        updateMenuForWindow();
        OnUpdateFrameTitle();
        UpdateCommandUI();
    });
    // The toolbar follows the commands' states as the program's idle time did.
    m_pIdleUpdate = new QTimer(this);
    m_pIdleUpdate->setInterval(250);
    connect(m_pIdleUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    m_pIdleUpdate->start();

    // Comes after the last step that can fail, so an unsuccessful Create leaves the program-wide
    // pointers alone and the destructor has nothing to put back.
    installServices();
    resize(1200, 800);
    OnUpdateFrameTitle();
    UpdateCommandUI();
    return true;
}

void CMainFrame::installServices()
{
    // The setters hand back what was installed before; uninstallServices restores it.
    m_pPrevMainFrame = SetMainFrame(this);
    m_pPrevViews = SetViewRegistry(m_pViews.get());
    m_app.SetFrame(this);
    m_bInstalled = true;
}

void CMainFrame::uninstallServices()
{
    if (!m_bInstalled)
        return;
    // Each pointer is put back only while it is still this frame's. If another frame has installed
    // itself since, its entry stays.
    if (::GetMainFrame() == this)
        SetMainFrame(m_pPrevMainFrame);
    if (::GetViewRegistry() == m_pViews.get())
        SetViewRegistry(m_pPrevViews);
    if (m_app.GetFrame() == this)
        m_app.SetFrame(nullptr);
    m_bInstalled = false;
}

CChildFrame* CMainFrame::GetActiveFrame() const
{
    // currentSubWindow still names the window while the application is inactive, when
    // activeSubWindow may be null. The cast gives null for a subwindow that is not a CChildFrame.
    return m_pMdiArea ? qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow()) : nullptr;
}

CView* CMainFrame::GetActiveView() const
{
    CChildFrame* frame = GetActiveFrame();
    return frame ? frame->GetView() : nullptr;
}

// ---- IWorkspaceFrame -------------------------------------------------------------------

void CMainFrame::SetCaption(const QString& sCaption)
{
    // A caption that is not empty replaces the composed title until the next call; an empty one
    // brings the title back.
    m_sCaption = sCaption;
    OnUpdateFrameTitle();
}

void CMainFrame::OnUpdateFrameTitle()
{
    // The caption the workspace last set ("Vantora" after File > Close), else the title.
    setWindowTitle(m_sCaption.isEmpty() ? QString::fromLatin1(kAppName) + QStringLiteral(" - ") + m_app.Workspace().Title()
                                        : m_sCaption);
}

// Without a timeout the text stays until another message replaces it or it is cleared.
void CMainFrame::SetStatusText(const QString& sText) { statusBar()->showMessage(sText); }

IWorkspaceTree* CMainFrame::GetWorkspaceTree() { return m_wndTreeBar; }

void CMainFrame::SetTreeRootText(const QString& sText)
{
    if (m_wndTreeBar)
        m_wndTreeBar->SetRootText(sText);
}

void CMainFrame::ClearTree()
{
    if (m_pViews)
        m_pViews->CloseOrphanFrames();
    if (m_wndTreeBar)
        m_wndTreeBar->ClearTree();
}

bool CMainFrame::RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter)
{
    // With no dialogs set the answer is false and both limits stay as they were.
    return m_pDialogs && m_pDialogs->RunFreqRange(pLower, pUpper, nFilter);
}

bool CMainFrame::TreeHasFocus() const { return m_wndTreeBar && m_wndTreeBar->m_bTreeHasFocus; }

bool CMainFrame::RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return m_wndTreeBar && m_wndTreeBar->OnCmdMsg(nID, nCode, pCmdUI);
}

// ---- IAutoJobHost and the job ----------------------------------------------------------

void CMainFrame::SelectProject(CVantoraDoc* pDoc)
{
    if (m_wndTreeBar)
        m_wndTreeBar->SelectProject(pDoc);
}

bool CMainFrame::ImportFiles(const QStringList&) { return false; }

void CMainFrame::PostClose()
{
    // Queued so that the caller returns first: closing goes through OnClose, which deletes the
    // project windows and closes all projects, and that must not happen underneath the caller.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CMainFrame::PostAutoJob()
{
    QMetaObject::invokeMethod(this, &CMainFrame::OnAutoJob, Qt::QueuedConnection);
}

void CMainFrame::OnAutoJob()
{
    if (!m_app.HasAutoJob())
        return;
    // Declared before the job, which is given it, so that it is destroyed after the job.
    CEventLoopSleeper sleeper(m_app.JobPauseScale());
    CAutoJob job(m_app, this, sleeper, this);
    job.Run();
}
