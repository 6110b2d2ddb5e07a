// The main frame: construction, routing, the live-level thread, closing.
#include "control/shell/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include <thread>

#include "control/job/CAutoMeasure.h"
#include "control/shell/CEvent.h"
#include "control/views/CLeftView.h"
#include "control/instrument/CLiveDataSink.h"
#include "control/instrument/CLiveLevelThread.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CMireldaView.h"
#include "control/instrument/CReadInstrument.h"
#include "platform/instrument/CInstrumentActivity.h"
#include "control/views/CWaitBoxDlg.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/framework/gui/CLockKeyIndicators.h"

namespace mirelda {

namespace {
constexpr int kIdleUpdateMs = 250;
} // namespace

CMainFrame::CMainFrame(CMireldaApp& app, CMireldaDoc* pDoc, const Tuning& tuning)
    : m_Lock(std::make_shared<std::timed_mutex>()), m_hRunEvent(std::make_shared<CEvent>(false)), m_App(app),
      m_Tuning(tuning)
{
    setObjectName(QStringLiteral("CMainFrame"));
    m_pDoc = pDoc;
    m_pMeasSetup = pDoc->m_pMeasSetup.get();
    m_pBoomSetup = pDoc->m_pBoomSetup.get();
    m_pMuxSetup = pDoc->m_pMuxSetup.get();

    // Window, bars and the splitter with both views.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Restored, the window's frame stands at 10,10.
    move(10, 10);
    resize(920, 700);
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_pLeftView = new CLeftView(m_wndSplitter);
    m_pFormView = new CMireldaView(m_wndSplitter);
    m_wndSplitter->addWidget(m_pLeftView);
    m_wndSplitter->addWidget(m_pFormView);
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setSizes({kLeftPaneWidth, 920 - kLeftPaneWidth});
    setCentralWidget(m_wndSplitter);
    pDoc->AddView(m_pLeftView);
    pDoc->AddView(m_pFormView);
    m_pLeftView->SetSettings(&app);
    m_pFormView->SetSettings(&app);
    m_pFormView->SetFileDialogs(app.FileDialogs());
    m_pActiveView = m_pLeftView;
    connect(m_pLeftView, &CLeftView::dataSetSelected, this,
            [this](int slot) { m_pFormView->ShowDataSet(m_pDoc->GetSlot(slot)); });
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::onFocusChanged);

    registerCommands();
    registerUpdates();
    createActions();
    createMenus();
    createToolBar();
    statusBar()->showMessage(QStringLiteral("Ready"));
    new CLockKeyIndicators(statusBar());
    SetNextTarget(&app);

    // The reader and the live block; the first live thread idles until a connect.
    m_pReadInstrument = newReader(false);
    // The window shows first; the probe starts once the event loop runs.
    m_bProbing = true;
    QTimer::singleShot(0, this, [this] { startProbe(); });
    m_LiveData.m_nChannels = m_pMeasSetup->GetActivateChannel();
    m_LiveData.m_pReader = m_pReadInstrument;
    m_LiveData.m_nLower1 = m_LiveData.m_nLower2 = m_pMeasSetup->GetLowerFreq();
    m_LiveData.m_nUpper1 = m_LiveData.m_nUpper2 = m_pMeasSetup->GetUpperFreq();
    m_pSink = std::make_shared<CLiveDataSink>(this, [this](const LiveLevelData& block) { receiveLiveData(block); });
    m_LiveData.m_hWndTarget = nullptr;
    m_LiveData.m_hRunEvent = m_hRunEvent;
    m_LiveData.m_pLiveLock = m_Lock;
    startLiveThread();

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    idle->start(kIdleUpdateMs);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    endProbe();
    m_pAutoMeasure.reset();
    m_pSink->Detach();
    // What waits for the server on the reader's connections ends at once: the live
    // thread is then waited for, not left to run into the program's exit.
    if (m_pReadInstrument)
        m_pReadInstrument->Stop();
    if (m_pLiveThread)
        m_pLiveThread->Stop(m_Tuning.nCloseWaitMs);
    m_pLiveThread.reset();
    closePorts();
    releaseReader();
    if (m_pDoc) {
        m_pDoc->RemoveView(m_pLeftView);
        m_pDoc->RemoveView(m_pFormView);
    }
    // The views go while the frame is still whole: their last signals find no frame.
    disconnect(qApp, nullptr, this, nullptr);
    m_pLeftView->disconnect(this);
    delete m_wndSplitter;
    m_wndSplitter = nullptr;
    m_pLeftView = nullptr;
    m_pFormView = nullptr;
    m_pActiveView = nullptr;
}

CWaitBoxDlg& CMainFrame::WaitBox()
{
    if (!m_pWaitBox) {
        m_pWaitBox = new CWaitBoxDlg(this);
        // A close that came while a wait held the window (the window system's, or another
        // start's request) follows when it is over.
        connect(m_pWaitBox, &CWaitBoxDlg::released, this, [this] {
            if (m_bCloseAfterWait) {
                m_bCloseAfterWait = false;
                closeWhenFree();
            }
        });
    }
    return *m_pWaitBox;
}

void CMainFrame::WaitBoxOnUse::ShowBox() { m_frame.WaitBox().ShowBox(); }

void CMainFrame::WaitBoxOnUse::HideBox() { m_frame.WaitBox().HideBox(); }

void CMainFrame::WaitBoxOnUse::SetText(const QString& text) { m_frame.WaitBox().SetText(text); }

void CMainFrame::WaitBoxOnUse::WhileWaiting() { m_frame.WaitBox().WhileWaiting(); }

std::shared_ptr<CReadInstrument> CMainFrame::newReader(bool bProbeNow) const
{
    auto reader = std::make_shared<CReadInstrument>(
        m_pMeasSetup, m_App.ServerFactory(), m_App.GetDataPath(),
        bProbeNow ? CReadInstrument::Probe::Now : CReadInstrument::Probe::ByCaller, m_Tuning.makeConnection);
    reader->SetWaitBox(&m_waitBoxOnUse);
    reader->SetPauseMs(m_Tuning.nReaderPauseMs);
    reader->SetRequestTimeoutMs(m_Tuning.nRequestTimeoutMs);
    return reader;
}

void CMainFrame::startProbe()
{
    // A server that keeps the probe waiting is named, with its time-out, while the
    // instrument commands wait for it.
    QTimer::singleShot(kProbeBoxAfterMs, this, [this] {
        // A job shows no wait box.
        if (!m_bProbing || !m_App.m_sAutoFile.isEmpty())
            return;
        WaitBox().SetText(CReadInstrument::WaitText(m_App.ServerFactory(), m_Tuning.nRequestTimeoutMs));
        WaitBox().ShowBox();
        m_bProbeBoxShown = true;
    });
    // Asked in the constructor, a server that never answered held the first window for
    // the request's time-out: the probe runs on a thread of its own.
    auto probe = [link = m_pProbeLink, factory = m_App.ServerFactory(), timeoutMs = m_Tuning.nRequestTimeoutMs,
                  maker = m_Tuning.makeConnection, frame = this] {
        const CInstrumentActivity activity(QStringLiteral("the window's probe of the instrument server"));
        std::shared_ptr<CQelInstrument> connection = CReadInstrument::MakeConnection(maker, factory);
        bool failed = false;
        QString failure;
        {
            std::lock_guard lock(link->mutex);
            link->connection = connection;
            // A window that went before the connection was made has stopped nothing.
            if (!link->alive && connection)
                connection->Stop();
        }
        if (connection)
            failed = !CReadInstrument::ProbeServer(connection, timeoutMs, &failure);
        const bool created = connection != nullptr;
        const QString cause = failed && factory ? factory->FailureText() : QString();
        {
            std::unique_lock lock(link->mutex);
            link->connection.reset();
        }
        // Its worker is waited for here, outside the lock the window takes.
        connection.reset();
        std::lock_guard lock(link->mutex);
        if (link->alive)
            QMetaObject::invokeMethod(
                frame, [frame, failed, created, cause, failure] { frame->probeEnded(failed, created, cause, failure); },
                Qt::QueuedConnection);
        link->ended = true;
        link->cv.notify_all();
    };
    // Asked in the constructor, a server that never answered held the first window for
    // the request's time-out: the probe runs on a thread of its own.
    m_probeThread = std::thread(std::move(probe));
}

void CMainFrame::endProbe()
{
    std::unique_lock lock(m_pProbeLink->mutex);
    m_pProbeLink->alive = false;
    if (m_pProbeLink->connection)
        m_pProbeLink->connection->Stop();
    if (!m_probeThread.joinable())
        return;
    // Bounded only so that a connection that does not look at its stop cannot hold the
    // window; such a probe is waited for at the program's end.
    const bool ended = m_pProbeLink->cv.wait_for(lock, std::chrono::milliseconds(m_Tuning.nCloseWaitMs),
                                                 [this] { return m_pProbeLink->ended; });
    lock.unlock();
    if (ended)
        m_probeThread.join();
    else
        CInstrumentActivity::Adopt(std::move(m_probeThread));
}

void CMainFrame::probeEnded(bool bServerFailed, bool bCreated, const QString& cause, const QString& failure)
{
    m_bProbing = false;
    if (m_bProbeBoxShown) {
        m_bProbeBoxShown = false;
        WaitBox().HideBox();
    }
    // A connection that cannot be created leaves the reader unusable, as when the reader
    // probes itself.
    if (!bCreated) {
        AfxMessageBox(QString::fromLatin1(CReadInstrument::kCreateFailed), MB_OK);
        if (m_pReadInstrument)
            m_pReadInstrument->m_nStatus = -1;
    } else if (!m_App.m_sAutoFile.isEmpty()) {
        // A job's connect, which follows at once, names the cause itself.
    } else if (bServerFailed) {
        CReadInstrument::ReportServerFailure(cause);
    } else if (!failure.isEmpty()) {
        // A server that kept the probe waiting, or answered it wrongly, closed the wait
        // box and left the modes enabled without a word.
        AfxMessageBox(failure, MB_OK | MB_ICONWARNING);
    }
    UpdateCommandUI();
}

void CMainFrame::releaseReader()
{
    // A live thread that has not ended yet may hold the reader a while longer.
    if (m_pReadInstrument)
        m_pReadInstrument->SetWaitBox(nullptr);
    m_pReadInstrument.reset();
    m_LiveData.m_pReader.reset();
}

void CMainFrame::closePorts()
{
    m_pBoomSetup->CloseCom();
    if (!m_pMuxSetup->IsNone())
        m_pMuxSetup->CloseCom();
}

void CMainFrame::writeRegistry()
{
    CProfile& profile = m_App.Profile();
    m_pMeasSetup->WriteRegistry(profile);
    m_pBoomSetup->WriteRegistry(profile);
    m_pMuxSetup->WriteRegistry(profile);
}

void CMainFrame::InitialUpdateFrame()
{
    m_pLeftView->OnInitialUpdate();
    m_pFormView->OnInitialUpdate();
    m_pFormView->ShowDataSet(m_pDoc->GetSlot(m_pLeftView->SelectedSlot()));
    SetActiveView(m_pLeftView);
    UpdateCommandUI();
}

void CMainFrame::SetActiveView(CView* pView)
{
    if (pView == m_pLeftView || pView == m_pFormView)
        m_pActiveView = pView;
}

void CMainFrame::onFocusChanged(QWidget*, QWidget* pNow)
{
    for (QWidget* w = pNow; w; w = w->parentWidget()) {
        if (w == m_pLeftView) {
            m_pActiveView = m_pLeftView;
            return;
        }
        if (w == m_pFormView) {
            m_pActiveView = m_pFormView;
            return;
        }
    }
}

bool CMainFrame::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return RouteTo(m_pActiveView, nID, nCode, pCmdUI) || DispatchOwn(nID, nCode, pCmdUI)
        || RouteTo(GetNextTarget(), nID, nCode, pCmdUI);
}

bool CMainFrame::IsCommandEnabled(UINT nID)
{
    CCmdUI state(nID);
    state.DoUpdate(this, true);
    return state.IsEnabled();
}

int CMainFrame::CommandCheck(UINT nID)
{
    CCmdUI state(nID);
    state.DoUpdate(this, true);
    return state.GetCheck();
}

bool CMainFrame::IsConnected() const { return m_hRunEvent->IsSet(); }

void CMainFrame::startLiveThread()
{
    m_LiveData.m_hWndTarget = m_pSink;
    m_LiveData.m_bNewData = false;
    m_LiveData.m_bOverload1 = m_LiveData.m_bOverload2 = false;
    m_LiveData.m_nLiveStatus = 0;
    m_pLiveThread = std::make_unique<CLiveLevelThread>(m_LiveData);
}

void CMainFrame::stopLiveThread(int timeoutMs)
{
    if (m_pLiveThread)
        m_pLiveThread->Stop(timeoutMs);
    m_pLiveThread.reset();
    m_hRunEvent->ResetEvent();
}

void CMainFrame::receiveLiveData(const LiveLevelData& block)
{
    m_LastLiveData = block;
    ++m_nLiveBlocks;
    OnLiveData(m_LastLiveData);
}

int CMainFrame::OnLiveData(LiveLevelData& block)
{
    m_pFormView->OnLiveData(block);
    return 0;
}

int CMainFrame::OnSetCursorBand(int band) { return m_pFormView->SetCursorBand(band); }

void CMainFrame::closeWhenFree()
{
    // After the message that may end the wait.
    QTimer::singleShot(kCloseRetryMs, this, [this] {
        if (QApplication::activeModalWidget())
            closeWhenFree();
        else
            close();
    });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Closed under a wait, the window would take away what the waiting code still uses.
    if (m_pWaitBox && m_pWaitBox->IsHoldingWindow()) {
        m_bCloseAfterWait = true;
        event->ignore();
        return;
    }
    // The save question first: a refused close leaves the equipment as it was.
    if (!m_App.SaveModified()) {
        event->ignore();
        return;
    }
    m_pSink->Detach();
    stopLiveThread(m_Tuning.nCloseWaitMs);
    event->accept();
}

} // namespace mirelda
