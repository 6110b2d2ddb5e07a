// Connecting and configuring the equipment: the wizard and mode commands, Connect,
// Disconnect, the connection, boom and multiplexer set-ups.
#include <QApplication>

#include <chrono>
#include <thread>

#include "control/shell/CEvent.h"
#include "control/measure/CMeasTimers.h"
#include "control/measure/CRadioLinkDlg.h"
#include "control/views/CLeftView.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CMireldaView.h"
#include "control/instrument/CReadInstrument.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"

namespace mirelda {

namespace {
// Instruments of these types deliver live spectra over bands 8 to 43.
bool fixedLiveRange(int type) { return type == 1 || type == 9; }

// Gives two lines: the device's name with a colon, then the general connection failure text.
QString deviceFailure(UINT deviceId) { return LoadString(deviceId) + QStringLiteral(":\n") + LoadString(IDS_CONNECTION_FAILED); }

// Both pointers refer to string literals, which live as long as the program, so a rule can be
// returned by value.
struct OptionRule {
    const char* text;
    const char* message;
};

// Modes 10 and 11 are tested first, then reverberation; every other mode falls through to the
// "Filter" option. Connect looks for the text in the instrument's option list and shows the
// message if it is missing.
OptionRule optionFor(int mode)
{
    if (mode == 10 || mode == 11)
        return {"SweptSine", "[SweptSine] instrument option not present"};
    if (mode == CMeasSetup::MODE_REVERB)
        return {"Reverberation", "[Reverberation] instrument option not present"};
    return {"Filter", "[1/3 octave] instrument option not present"};
}
} // namespace

// Only a result of 0 from the wizard leads on to Connect; any other result leaves the connection
// as it is.
void CMainFrame::runWizard(int page)
{
    if (m_pMeasSetup->DoPowerWizard(this, page) == 0)
        Connect();
}

// The mode is set before the wizard opens, so the wizard already works with it. If the wizard does
// not return 0, the previous mode is put back: choosing background while in surface mode and then
// cancelling leaves surface mode. A Connect that fails later does not undo the new mode.
void CMainFrame::runModeWizard(int mode, int page)
{
    const int previous = m_pMeasSetup->GetMeasurementMode();
    m_pMeasSetup->SetMeasurementMode(mode);
    if (m_pMeasSetup->DoPowerWizard(this, page) != 0) {
        m_pMeasSetup->SetMeasurementMode(previous);
        return;
    }
    Connect();
}

void CMainFrame::OnConfigAssistant() { runWizard(0); }
void CMainFrame::OnReverbExtraSetup() { runWizard(1); }
void CMainFrame::OnMeasurementSetup() { runWizard(2); }
void CMainFrame::OnChannelSetup() { runWizard(3); }
void CMainFrame::OnSurfaceMode() { runModeWizard(CMeasSetup::MODE_SURFACE, 2); }
void CMainFrame::OnRefSourceMode() { runModeWizard(CMeasSetup::MODE_REFSOURCE, 2); }
void CMainFrame::OnWorkstationMode() { runModeWizard(CMeasSetup::MODE_WORKSTATION, 2); }
void CMainFrame::OnBackgroundMode() { runModeWizard(CMeasSetup::MODE_BACKGROUND, 2); }
// Reverberation starts on page 1, the page of OnReverbExtraSetup; the other modes start on page 2,
// the page of OnMeasurementSetup.
void CMainFrame::OnReverbMode() { runModeWizard(CMeasSetup::MODE_REVERB, 1); }

// Common way out for the failing steps of Connect. The caller must pass whether it set the wait
// cursor, because Qt stacks override cursors and each one needs exactly one restore. An empty
// message still does the clean-up but opens no box.
void CMainFrame::connectFailed(const QString& message, bool bWaitCursor)
{
    m_pReadInstrument->HideWaitBox();
    if (bWaitCursor)
        QApplication::restoreOverrideCursor();
    if (!message.isEmpty())
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
    UpdateCommandUI();
}

QString CMainFrame::connectionFailure() const
{
    const QString failure = m_pReadInstrument ? m_pReadInstrument->FailureSince(m_nConnectFailureMark) : QString();
    const QString text = LoadString(IDS_CONNECTION_FAILED);
    return failure.isEmpty() ? text : text + QLatin1Char('\n') + failure;
}

// Works in a fixed order: stop the live thread, save the set-ups, prepare the live block, open
// boom and multiplexer, connect the reader, check the instrument, apply the set-up, and only then
// start the live thread again. The run event is set at the very end, so a failure at any step
// after the stop leaves the equipment counted as not connected.
void CMainFrame::Connect()
{
    // Set before any step that can fail, since connectionFailure() reports what happened from this
    // mark on.
    m_nConnectFailureMark = CQelCOM::FailureMark();
    std::unique_lock lock(*m_Lock, std::defer_lock);
    // The live thread holds the lock only to post a block: a bound that is never met.
    if (!lock.try_lock_for(std::chrono::milliseconds(m_Tuning.nConnectLockWaitMs))) {
        AfxMessageBox(IDS_CONNECTION_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    // An unattended job gets neither wait cursor nor wait box.
    const bool bWaitCursor = m_App.m_sAutoFile.isEmpty();
    if (bWaitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_pReadInstrument->ShowWaitBox();
        // Paints at once; the steps below keep this thread busy, so an ordinary update would come
        // late.
        repaint();
    }
    // Also resets the run event, so from here to SetEvent below IsConnected() is false.
    stopLiveThread(m_Tuning.nLiveEndWaitMs);
    // Saved before the first connection step, so the choices made in the wizard are kept even if
    // connecting fails.
    writeRegistry();

    const CMeasSetup& s = *m_pMeasSetup;
    m_LiveData.m_nChannels = s.GetActivateChannel();
    // Each channel gets its own limits. With instrument type 1 on channel 1 and type 2 on channel
    // 2, and a set-up of bands 10 to 30, channel 1 gets 8 to 43 and channel 2 gets 10 to 30.
    for (int ch = 1; ch <= 2; ++ch) {
        const bool fixed = fixedLiveRange(s.GetInstrumentType(ch));
        (ch == 1 ? m_LiveData.m_nLower1 : m_LiveData.m_nLower2) = fixed ? 8 : s.GetLowerFreq();
        (ch == 1 ? m_LiveData.m_nUpper1 : m_LiveData.m_nUpper2) = fixed ? 43 : s.GetUpperFreq();
    }
    m_LiveData.m_hWndTarget = m_pSink;
    m_LiveData.m_bNewData = false;
    m_LiveData.m_nLiveStatus = 0;

    // The boom learns the active channels before it is opened and configured.
    m_pBoomSetup->SetActivateChannel(s.GetActivateChannel());
    if (m_pBoomSetup->IsActivated()) {
        if (m_pBoomSetup->OpenCom() != 0)
            return connectFailed(deviceFailure(IDS_BOOM), bWaitCursor);
        m_pBoomSetup->ConfigBoom();
    }
    if (!m_pMuxSetup->IsNone()) {
        if (m_pMuxSetup->OpenCom() != 0)
            return connectFailed(deviceFailure(IDS_MULTIPLEXER), bWaitCursor);
        m_pMuxSetup->SetChannel();
    }

    // A live request left running by an earlier stop finishes before the connections
    // change under it (the reader's lock; its requests are bounded).
    std::unique_lock readerLock(m_pReadInstrument->m_Mutex, std::defer_lock);
    // The bound grows with the request timeout: 10000 ms gives 2 * 10000 + 5000 = 25000 ms.
    if (!readerLock.try_lock_for(std::chrono::milliseconds(2 * m_Tuning.nRequestTimeoutMs + 5000)))
        return connectFailed(connectionFailure(), bWaitCursor);
    const int connected = m_pReadInstrument->Connect();
    if (connected == -1)
        return connectFailed(LoadString(IDS_PWK_FAILURE), bWaitCursor);
    // A server that could not be reached or started was named with its cause by the
    // reader ("Error starting Pellwick"), once: the cabling is not to blame.
    if (connected == -2) {
        if (!m_pReadInstrument->ServerFailureText().isEmpty())
            return connectFailed(QString(), bWaitCursor);
        return connectFailed(connectionFailure(), bWaitCursor);
    }

    QString version;
    // Only activated channels are asked for their version.
    for (int ch = 1; ch <= 2; ++ch) {
        if (!m_pMeasSetup->IsChannelActivated(ch))
            continue;
        m_pReadInstrument->GetVersion(version, ch);
        m_pMeasSetup->SetInstrSWVersion(version, ch);
    }
    SetActiveView(m_pFormView);

    if (m_pReadInstrument->ReadSensitivities() != 0)
        return connectFailed(connectionFailure(), bWaitCursor);
    QString options;
    if (m_pReadInstrument->GetOptions(options) != 0)
        return connectFailed(connectionFailure(), bWaitCursor);
    const OptionRule rule = optionFor(m_pMeasSetup->GetMeasurementMode());
    // A plain, case-sensitive text search: in mode 10 an option list that names only "Filter"
    // fails with the SweptSine message.
    if (!options.contains(QLatin1String(rule.text)))
        return connectFailed(QString::fromLatin1(rule.message), bWaitCursor);
    double memory = 0.0;
    if (m_pReadInstrument->GetMemAvail(&memory) != 0)
        return connectFailed(connectionFailure(), bWaitCursor);
    // Exactly kMinMemory is still enough; only less is refused.
    if (memory < kMinMemory)
        return connectFailed(QStringLiteral("Instrument memory too low"), bWaitCursor);
    // Comes after the option and memory checks, so an instrument that fails them is not given the
    // set-up. A failure of the set-up file has its own text, which goes before the general one.
    if (m_pReadInstrument->ApplySetup() != 0) {
        const QString cause = m_pReadInstrument->SetupFileFailure();
        return connectFailed(cause.isEmpty() ? connectionFailure() : cause, bWaitCursor);
    }
    m_pReadInstrument->HideWaitBox();

    // With band-by-band noise the cursor starts on the lowest band of the set-up.
    if (m_pMeasSetup->GetNoiseType() == 4)
        OnSetCursorBand(m_pMeasSetup->GetLowerFreq());
    m_pFormView->ArrangeGraphs();
    m_pLeftView->ShowModeBold(m_pMeasSetup->GetMeasurementMode());

    // The live block needs its reader before the live thread starts.
    m_LiveData.m_pReader = m_pReadInstrument;
    startLiveThread();
    // Must come before UpdateCommandUI(), whose rules read the connection state from this event.
    m_hRunEvent->SetEvent();
    if (bWaitCursor)
        QApplication::restoreOverrideCursor();
    UpdateCommandUI();
}

void CMainFrame::OnDisconnect()
{
    // The live thread goes first, then the ports, then the reader, so that nothing is taken away
    // while live data is still being asked for.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    stopLiveThread(m_Tuning.nLiveEndWaitMs);
    closePorts();
    releaseReader();
    if (m_Tuning.nReconnectPauseMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_Tuning.nReconnectPauseMs));
    m_pReadInstrument = newReader(true);
    // Without this the live block would still refer to the reader just released.
    m_LiveData.m_pReader = m_pReadInstrument;
    QApplication::restoreOverrideCursor();
    UpdateCommandUI();
}

void CMainFrame::OnConnectionSetup()
{
    // Only a result of 0 saves the set-ups. The new connection is not opened here; that is left to
    // the next Connect.
    if (m_pMeasSetup->DoConnection(this, *m_pBoomSetup, *m_pMuxSetup) == 0)
        writeRegistry();
}

void CMainFrame::OnBoomSetup()
{
    if (m_pBoomSetup->ShowSetup(this) != IDOK)
        return;
    m_pBoomSetup->WriteRegistry(m_App.Profile());
    m_pBoomSetup->ConfigBoom();
}

void CMainFrame::OnMuxSetup()
{
    if (m_pMuxSetup->ShowSetup(this) != IDOK)
        return;
    m_pMuxSetup->WriteRegistry(m_App.Profile());
    if (m_pMuxSetup->HasChannelState())
        m_pMuxSetup->SetChannel();
}

void CMainFrame::OnRadioLinkTest()
{
    // For equipment that is not connected only: the panel never takes a working
    // connection away.
    if (IsConnected())
        return;
    // The reader's connections free the instruments' links for the panel's own.
    OnDisconnect();
    if (m_Hooks.radioLink) {
        m_Hooks.radioLink(*this);
        return;
    }
    // The lambda holds its own shared pointer, so the factory lives as long as the dialog can ask
    // for a link. Without a factory it hands out a null link.
    std::shared_ptr<IInstrumentServerFactory> factory = m_App.ServerFactory();
    std::unique_ptr<IMeasTimers> timers = newTimers();
    CRadioLinkDlg dialog([factory]() -> std::unique_ptr<IRadioLink> {
        return factory ? MakeServerRadioLink(factory) : nullptr;
    }, std::move(timers), this);
    dialog.m_pSetup = m_pMeasSetup;
    dialog.exec();
}

} // namespace mirelda
