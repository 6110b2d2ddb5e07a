#pragma once
// Mirelda's main window: menus, toolbar, status bar and a splitter with the measurement
// tree (left) and the form view with the live graphs (right). It owns the instrument
// reader and the live-level thread, connects and disconnects the equipment, carries the
// Configuration and Measurement commands and File > Export, and takes the program's
// private requests (live data, cursor band, microphone sensitivity, unattended job,
// reverberation profiles, live spectrum, autodetection) as member calls.
//
// Commands are routed to the active view (and its document) first, then to the frame,
// then to the application. The equipment counts as connected exactly while the run
// event is set.
#include <QMainWindow>
#include <QHash>
#include <QVector>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "control/instrument/CReverbProfileInfo.h"
#include "control/instrument/LiveLevelData.h"
#include "control/shell/MainFrameTuning.h"
#include "control/views/IWaitBox.h"
#include "platform/framework/docview/CCmdTarget.h"

class CBoomSetup;
class CMeasSetup;
class CQelInstrument;
class CMuxSetup;
class CView;
class QAction;
class QSplitter;

namespace mirelda {

class CAutoMeasure;
class CEvent;
class CLeftView;
class CLiveDataSink;
class CLiveLevelThread;
class CMireldaApp;
class CMireldaDoc;
class CMireldaView;
class CReadInstrument;
class CWaitBoxDlg;

class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr double kMinMemory = 200000.0;
    static constexpr int kLeftPaneWidth = 178;
    // The wait box shows once the first probe of the server has taken this long.
    static constexpr int kProbeBoxAfterMs = 1000;
    static constexpr int kCloseRetryMs = 100;

    using Tuning = MainFrameTuning;
    // The dialogs of the measurement runs, the calibration, the radio-link panel and the
    // unattended job; each returns how its dialog ended (IDOK ...). Unset: the measurement
    // runs, the calibration, the radio-link panel and the job open their own.
    struct DialogHooks {
        std::function<int(CMainFrame&)> measRunning;       // noise type other than 4
        std::function<int(CMainFrame&)> measRunningSerial; // band by band (noise type 4)
        std::function<int(CMainFrame&)> calibration;
        std::function<int(CMainFrame&)> radioLink;
        std::function<int(CMainFrame&, int channel, const QString& sensitivity)> micSens;
        std::function<void(CMainFrame&, const QString& jobFile)> autoMeasure;
    };

    CMainFrame(CMireldaApp& app, CMireldaDoc* pDoc, const Tuning& tuning);
    ~CMainFrame() override;

    CLeftView* GetLeftView() const { return m_pLeftView; }
    CMireldaView* GetFormView() const { return m_pFormView; }
    CMireldaApp& GetApp() const { return m_App; }
    // The "Please wait" box of the instrument reader, made when first shown or hidden.
    CWaitBoxDlg& WaitBox();
    // The views show the document afresh (after New and Open).
    void InitialUpdateFrame();
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView);
    void SetDialogHooks(DialogHooks hooks) { m_Hooks = std::move(hooks); }
    // The running dialog of the normal (false) or band-by-band run; IDOK or IDCANCEL.
    int RunMeasurementDialog(bool bBandByBand);

    // Commands.
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    bool IsCommandEnabled(UINT nID);
    int CommandCheck(UINT nID);
    // Brings menus, toolbar and title in line with the commands' states.
    void UpdateCommandUI();
    QAction* Action(UINT nID) const { return m_actions.value(nID); }

    // Equipment.
    void Connect();
    void OnDisconnect();
    bool IsConnected() const;
    // The instrument server's first probe has not ended (it starts on a thread of its own
    // once the event loop runs, after the window was shown): the commands that reach the
    // instrument wait for it.
    bool IsProbing() const { return m_bProbing; }
    void OnConfigAssistant();
    void OnChannelSetup();
    void OnMeasurementSetup();
    void OnReverbExtraSetup();
    void OnSurfaceMode();
    void OnRefSourceMode();
    void OnWorkstationMode();
    void OnBackgroundMode();
    void OnReverbMode();
    void OnConnectionSetup();
    void OnBoomSetup();
    void OnMuxSetup();
    void OnRadioLinkTest();

    // Measurement and file commands.
    // The running dialog's result (IDOK, IDCANCEL).
    int OnMeasurementStart();
    void OnNoiseOn();
    void OnNoiseOff();
    void OnAutoranging();
    void OnCalibration();
    void OnDisplayDialog();
    void OnAutoSaving();
    void OnFileExport();

    // The private requests; each returns its result.
    int OnLiveData(LiveLevelData& block);
    int OnSetCursorBand(int band);
    int OnSetMicSens(int channel, const QString& sensitivity);
    int OnAutoMeasure();
    // The unattended measurement while it runs or after it; nullptr before.
    CAutoMeasure* GetAutoMeasure() const { return m_pAutoMeasure.get(); }
    int OnGetReverbProfiles(QVector<CReverbProfileInfo>* pRecords);
    int OnGetLiveSpectrum(int channel, QVector<float>* pSpectrum);
    int OnAutoDetect(QString* pResult);

    // The document found at construction and its three set-ups, which every command works on.
    CMireldaDoc* GetDocument() const { return m_pDoc; }
    CMeasSetup& MeasSetup() const { return *m_pMeasSetup; }
    CBoomSetup& BoomSetup() const { return *m_pBoomSetup; }
    CMuxSetup& MuxSetup() const { return *m_pMuxSetup; }
    // The instrument reader; a new one after every disconnect.
    CReadInstrument* Reader() const { return m_pReadInstrument.get(); }
    // Noise on switched the noise on, and neither Noise off nor a finished run since.
    bool IsNoiseOn() const { return m_bNoiseOn; }
    // The live block as the frame keeps it, the latest block handed over and their count.
    const LiveLevelData& LiveData() const { return m_LiveData; }
    const LiveLevelData& LastLiveData() const { return m_LastLiveData; }
    int LiveBlockCount() const { return m_nLiveBlocks; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The live block as the frame keeps it, and the latest block handed over.
    LiveLevelData m_LiveData;
    LiveLevelData m_LastLiveData;
    int m_nLiveBlocks = 0;

    std::shared_ptr<CReadInstrument> m_pReadInstrument;
    CMeasSetup* m_pMeasSetup = nullptr;
    CBoomSetup* m_pBoomSetup = nullptr;
    CMuxSetup* m_pMuxSetup = nullptr;
    CMireldaDoc* m_pDoc = nullptr;
    bool m_bNoiseOn = false;
    std::shared_ptr<std::timed_mutex> m_Lock;
    std::shared_ptr<CEvent> m_hRunEvent;

    // Construction parts (CMainFrame_Menus.cpp).
    void createActions();
    void createMenus();
    void createToolBar();
    QAction* addAction(UINT nID, const QString& text, const QKeySequence& shortcut = QKeySequence(),
                       bool checkable = false);
    void updateMruActions();
    void registerCommands();
    void registerUpdates();

    // bProbeNow: the reader probes the server before it is returned.
    std::shared_ptr<CReadInstrument> newReader(bool bProbeNow) const;
    void startProbe();
    void probeEnded(bool bServerFailed, bool bCreated, const QString& cause, const QString& failure);
    // String 212, and on its next line what went wrong with the server since Connect began.
    QString connectionFailure() const;
    void releaseReader();
    void startLiveThread();
    // Ends the live thread within the bound; the run event is reset afterwards.
    void stopLiveThread(int timeoutMs);
    void receiveLiveData(const LiveLevelData& block);
    void runWizard(int page);
    void runModeWizard(int mode, int page);
    // The failure of a connect step: the wait box hidden, the cursor back, the message.
    void connectFailed(const QString& message, bool bWaitCursor);
    void closePorts();
    // Closes the window once no modal window is open.
    void closeWhenFree();
    // Timers of the frame's dialogs: the tuning's, else Qt timers at its scale.
    std::unique_ptr<IMeasTimers> newTimers() const;
    // The three set-ups into the profile.
    void writeRegistry();
    void onFocusChanged(QWidget* pOld, QWidget* pNow);

    CMireldaApp& m_App;
    Tuning m_Tuning;
    DialogHooks m_Hooks;
    QSplitter* m_wndSplitter = nullptr;
    CLeftView* m_pLeftView = nullptr;
    CMireldaView* m_pFormView = nullptr;
    CView* m_pActiveView = nullptr;
    CWaitBoxDlg* m_pWaitBox = nullptr;
    // The readers' wait box, which makes the box on its first use.
    class WaitBoxOnUse : public IWaitBox {
    public:
        explicit WaitBoxOnUse(CMainFrame& frame) : m_frame(frame) {}
        void ShowBox() override;
        void HideBox() override;
        void SetText(const QString& text) override;
        void WhileWaiting() override;

    private:
        CMainFrame& m_frame;
    };
    mutable WaitBoxOnUse m_waitBoxOnUse{*this};
    std::shared_ptr<CLiveDataSink> m_pSink;
    std::unique_ptr<CLiveLevelThread> m_pLiveThread;
    std::unique_ptr<CAutoMeasure> m_pAutoMeasure;
    QHash<UINT, QAction*> m_actions;
    QList<QAction*> m_mruActions;
    QAction* m_pMruSeparator = nullptr;
    // What a probe's thread shares with the frame: it posts its end only while alive.
    // What the window and its probe thread share: the probe's connection, which the
    // window stops when it goes, and whether the probe has ended.
    struct ProbeLink {
        std::mutex mutex;
        std::condition_variable cv;
        bool alive = true;
        bool ended = false;
        std::shared_ptr<CQelInstrument> connection;
    };
    std::shared_ptr<ProbeLink> m_pProbeLink = std::make_shared<ProbeLink>();
    std::thread m_probeThread;
    // Stops the probe and waits for its thread (bounded by the close wait).
    void endProbe();
    bool m_bProbing = false;
    quint64 m_nConnectFailureMark = 0;
    bool m_bProbeBoxShown = false;
    bool m_bCloseAfterWait = false;
};

} // namespace mirelda
