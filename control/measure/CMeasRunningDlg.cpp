/*
 * Runs the repetitions of a measurement as a chain of timer steps behind a modal dialog. Each
 * start goes through boom, multiplexer and instrument, with pauses between them; an end timer then
 * polls the instrument's status until it reports the end, after which the devices are stopped, the
 * report is read and the data set stored or offered. The state decides what Stop, Escape and late
 * timers may do. The ways out meet in Finish(), which ends the state, the timers and the event
 * loop once.
 */
#include "control/measure/CMeasRunningDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDial>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "control/measure/CMeasTimers.h"
#include "control/instrument/CReadInstrument.h"
#include "control/shell/ControlStrings.h"
#include "control/measure/IMeasRunDevices.h"
#include "control/measure/IMeasRunHost.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/gui/CDialogUnits.h"
#include "platform/meastool/CMuxSetup.h"

namespace mirelda {

CMeasRunningDlg::CMeasRunningDlg(IMeasRunHost& host, IMeasRunDevices& devices, std::unique_ptr<IMeasTimers> timers)
    : QDialog(host.Window()), m_Host(host), m_Devices(devices), m_pReader(host.Reader()), m_pTimers(std::move(timers))
{
    RegisterControlStrings();
    setWindowTitle(QStringLiteral("Measurement running"));
    // No system menu: the title only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    m_pBoomText = new QLabel(QStringLiteral("Boom:"), this);
    m_knobProgress = new QDial(this);
    m_knobProgress->setNotchesVisible(true);
    m_knobProgress->setEnabled(false);
    m_btnStop = new QPushButton(QStringLiteral("&Stop"), this);
    layout->addWidget(m_pBoomText);
    layout->addWidget(m_knobProgress);
    layout->addWidget(m_btnStop);
    connect(m_btnStop, &QPushButton::clicked, this, [this] { OnStop(); });
    m_pTimers->SetHandler([this](int id) { OnTimer(id); });
    // Wide enough for the caption with the repetitions that each start adds.
    CDialogUnits::SetSize(*this, kWidthDlu, kHeightDlu, windowTitle() + QStringLiteral("  88/88"));
}

// The handler captures this object, so it is taken away before the members go.
CMeasRunningDlg::~CMeasRunningDlg()
{
    KillTimers();
    m_pTimers->SetHandler(nullptr);
}

void CMeasRunningDlg::KillTimers()
{
    for (int id : {kTimerEnd, kTimerProgress, kTimerFirstStart, kTimerPause})
        m_pTimers->KillTimer(id);
}

// Override cursors form a stack, and a run that ends during a start still has its wait cursor on
// it. The loop empties the whole stack, not only this dialog's entry.
void CMeasRunningDlg::RestoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

int CMeasRunningDlg::RunModal()
{
    OnInitDialog();
    if (IsEnded())
        return m_nEndResult;
    // A loop of our own: QDialog::exec() would end when the dialog hides to offer a data
    // set. Only Finish ends it.
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    // Set before the state is tested, so that a Finish() during exec() can reach the loop. The
    // test is needed because an exit() requested before exec() would be lost and the loop would
    // wait for good.
    m_pLoop = &loop;
    if (!IsEnded())
        loop.exec(QEventLoop::DialogExec);
    m_pLoop = nullptr;
    // The application quit under the run: as on Escape.
    if (!IsEnded())
        reject();
    return m_nEndResult;
}

int CMeasRunningDlg::KnobValue() const { return m_knobProgress->value(); }

void CMeasRunningDlg::SetKnob(int value) { m_knobProgress->setValue(value); }

void CMeasRunningDlg::OnInitDialog()
{
    CMeasSetup& setup = m_Host.MeasSetup();
    m_MeasData.SetMeasSetup(setup);
    m_MeasData.SetEquipmentArray(m_Host.Equipment());

    const QRect frame = m_Host.Window()->frameGeometry();
    // Left edges aligned, top at the middle of the main window: a frame from 100 to 699 puts the
    // dialog at 399.
    move(frame.left(), (frame.top() + frame.bottom()) / 2);

    const int duration = m_MeasData.GetMeasSetup().GetApproxMeasDuration();
    m_knobProgress->setRange(0, std::max(0, duration));
    m_pBoomText->setText(m_Devices.IsBoomActivated() ? m_Devices.BoomModeText() : QString());

    if (setup.IsReverb()) {
        for (int channel = 1; channel <= 2; ++channel) {
            m_MeasData.SetSpecPrim(QSpectrum(QSpectrum::TYPE_REVERB, QSpectrum::FILTER_THIRD), channel);
            m_MeasData.SetSpecSec(QSpectrum(QSpectrum::TYPE_REVERB, QSpectrum::FILTER_THIRD), channel);
        }
    }
    // The plain caption is kept because each start builds a new one from it; adding to the current
    // caption would pile up the counts.
    m_strTitle = windowTitle();

    if (!m_pReader || m_pReader->ReadSensitivities() != 0)
        AfxMessageBox(QStringLiteral("Sens failed"), MB_OK);
    // Set again after the sensitivities were read, so that the data set follows the set-up as that
    // call left it.
    m_MeasData.SetMeasSetup(setup);

    m_knobProgress->setValue(duration);
    m_btnStop->setEnabled(false);
    SetState(State::Initialising);
    m_pTimers->SetTimer(kTimerFirstStart, kFirstStartMs);
}

void CMeasRunningDlg::OnTimer(int id)
{
    if (IsEnded())
        return;
    switch (id) {
    case kTimerFirstStart:
        // Killed before the start, which may open a message box: its event loop would otherwise
        // let the timer fire into the same step.
        m_pTimers->KillTimer(kTimerFirstStart);
        StartMeasurement();
        break;
    case kTimerPause: {
        m_pTimers->KillTimer(kTimerPause);
        const Step step = m_pending;
        // Cleared before the step runs, because the step may set the next one: AfterBoom stores
        // AfterMux through PauseThen(), and clearing later would lose it.
        m_pending = Step::None;
        ContinueStart(step);
        break;
    }
    case kTimerProgress:
        onProgress();
        break;
    case kTimerEnd:
        onEndTimer();
        break;
    default:
        break;
    }
}

// ---- one start

void CMeasRunningDlg::StartMeasurement()
{
    SetState(State::Starting);
    // Stays on until BeginMeasuring() or one of the failure paths takes it off.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nMeasNo;
    const int count = m_MeasData.GetMeasSetup().GetNbrsOfMeas();
    if (count > 1)
        setWindowTitle(QStringLiteral("%1  %2/%3").arg(m_strTitle).arg(m_nMeasNo).arg(count));
    // On false the run has already ended inside StartBoom(), and nothing further may be started.
    if (!StartBoom())
        return;
    if (m_bBoomRunning)
        PauseThen(Step::AfterBoom, kBoomPauseMs);
    else
        ContinueStart(Step::AfterBoom);
}

void CMeasRunningDlg::ContinueStart(Step step)
{
    if (step == Step::AfterBoom) {
        const int count = m_MeasData.GetMeasSetup().GetNbrsOfMeas();
        const CMuxSetup& mux = m_Host.MuxSetup();
        if (mux.IsNone()) {
            // Without a multiplexer there is nothing to settle, so the next step follows at once
            // without the pause.
            ContinueStart(Step::AfterMux);
            return;
        }
        if (!SelectMux(count > 1, true))
            return;
        PauseThen(Step::AfterMux, kMuxPauseMs);
        return;
    }
    if (step == Step::AfterMux) {
        SetKnob(m_MeasData.GetMeasSetup().GetApproxMeasDuration());
        if (!StartInstrument())
            return;
        BeginMeasuring(true);
    }
}

bool CMeasRunningDlg::StartBoom()
{
    if (!m_Devices.IsBoomActivated())
        return true;
    if (m_Devices.BoomStart() != 0) {
        QApplication::restoreOverrideCursor();
        AfxMessageBox(LoadString(IDS_BOOM) + QStringLiteral(":\n") + LoadString(IDS_CONNECTION_FAILED), MB_OK);
        // Finish() is enough here: at this point of a start no instrument, noise or boom is
        // running that would have to be stopped.
        Finish(IDCANCEL);
        return false;
    }
    m_bBoomRunning = true;
    update();
    m_Host.Window()->update();
    return true;
}

bool CMeasRunningDlg::SelectMux(bool bRepetitionChannel, bool bStoreInDataSet)
{
    CMuxSetup& mux = m_Host.MuxSetup();
    // With dialogs the user chooses the channels for each repetition. Without them a single
    // measurement keeps the channels of the set-up, and a third repetition sets channel 3 on each
    // multiplexer in use.
    if (m_Host.ShowsDialogs()) {
        if (m_Devices.ShowMuxSetup(this) != IDOK) {
            QApplication::restoreOverrideCursor();
            Fail(false);
            return false;
        }
    } else if (bRepetitionChannel) {
        // Repetition n measures at multiplexer channel n.
        if (mux.m_nType != CMuxSetup::TYPE_NONE)
            mux.m_nChannel1 = m_nMeasNo;
        if (mux.m_nType2 != CMuxSetup::TYPE_NONE)
            mux.m_nChannel2 = m_nMeasNo;
    }
    if (m_Devices.SetMuxChannel() != 0) {
        QApplication::restoreOverrideCursor();
        AfxMessageBox(LoadString(IDS_MULTIPLEXER) + QStringLiteral(":\n") + LoadString(IDS_CONNECTION_FAILED), MB_OK);
        Fail(false);
        return false;
    }
    if (bStoreInDataSet)
        m_MeasData.SetMuxSetup(mux);
    // Reached only after the multiplexer accepted the channel, so a failed selection is not
    // written.
    m_Devices.WriteMuxRegistry();
    update();
    m_Host.Window()->update();
    return true;
}

bool CMeasRunningDlg::StartInstrument()
{
    // The noise goes on before the instrument starts. The flag tells Abort() that it has to be
    // switched off again.
    if (NoiseUsed()) {
        m_pReader->SendNoiseCommand(QStringLiteral("SetNoise on"));
        m_bNoiseRunning = true;
    }
    if (m_pReader->StartMeasurement() != 0) {
        // A refused start must not read the previous report as a new measurement.
        QApplication::restoreOverrideCursor();
        AfxMessageBox(IDS_CONNECTION_FAILED, MB_OK);
        Fail(false);
        return false;
    }
    // Taken after the instrument accepted the start; onProgress() counts the elapsed seconds from
    // here.
    m_MeasData.SetTime(QDateTime::currentDateTime());
    return true;
}

void CMeasRunningDlg::BeginMeasuring(bool bFocusStop)
{
    m_btnStop->setEnabled(true);
    if (bFocusStop)
        m_btnStop->setFocus();
    else if (!focusWidget())
        setFocus(); // so that the window's activation does not hand it to Stop either
    QApplication::restoreOverrideCursor();
    SetState(State::Measuring);
    const CMeasSetup& setup = m_MeasData.GetMeasSetup();
    const int duration = setup.GetApproxMeasDuration();
    // The bound below applies to one repetition, so the waited time begins again at 0.
    m_nStatusWaitedMs = 0;
    // The averages of a measurement run one after the other.
    m_nStatusBoundMs = m_nStatusMarginMs > 0 ? qint64(duration) * 1000 * std::max(1, setup.GetNumbersOfAverages())
                                                   + m_nStatusMarginMs
                                             : 0;
    // The first status question comes one second after the expected end: 15 s give 16000 ms. With
    // two averages and a margin, the bound is 30000 ms plus the margin, so the polls after the
    // first question cover the second average. A margin of 0 sets no bound.
    setEndTimer((duration + 1) * 1000);
    m_pTimers->SetTimer(kTimerProgress, kProgressMs);
}

void CMeasRunningDlg::setEndTimer(int ms)
{
    // Adds up the intervals asked for, not time by the clock; this sum is compared with the bound.
    m_nStatusWaitedMs += ms;
    m_pTimers->SetTimer(kTimerEnd, ms);
}

void CMeasRunningDlg::PauseThen(Step step, int ms)
{
    m_pending = step;
    m_pTimers->SetTimer(kTimerPause, ms);
}

// ---- the end of a measurement

void CMeasRunningDlg::onProgress()
{
    const qint64 elapsed = m_MeasData.GetTime().isValid()
                               ? m_MeasData.GetTime().secsTo(QDateTime::currentDateTime())
                               : 0;
    // Counts down from the expected duration: of 15 s, 4 s elapsed leave 11, and an overrun stays
    // at 0.
    m_knobProgress->setValue(std::max<qint64>(0, m_knobProgress->maximum() - elapsed));
}

void CMeasRunningDlg::onEndTimer()
{
    m_pTimers->KillTimer(kTimerProgress);
    m_pTimers->KillTimer(kTimerEnd);
    QString status;
    if (m_pReader->GetStatus(status) != 0) {
        // Nothing may keep running: the instrument, the noise and the boom are stopped.
        Fail(true);
        return;
    }
    if (!status.startsWith(QLatin1Char('E')) && !status.startsWith(QLatin1Char('S'))) {
        // Tested only after a status that is neither E nor S, so an end reported late is still
        // accepted, even past the bound.
        if (m_nStatusBoundMs > 0 && m_nStatusWaitedMs >= m_nStatusBoundMs) {
            statusTimedOut();
            return;
        }
        SetState(State::Polling);
        // The end timer is set again for each poll. The progress timer stays off, and Stop remains
        // possible in this state.
        setEndTimer(kPollMs);
        return;
    }
    m_btnStop->setEnabled(false);
    SetState(State::Reading);
    MeasurementEnded();
}

void CMeasRunningDlg::MeasurementEnded()
{
    // Noise and boom are stopped before the report is read, so a failed read can end with Finish()
    // alone. A device that did not answer does not prevent the reading; it only rules out further
    // repetitions.
    NoiseOff();
    const bool answered = StopDevices();
    ApplyDisplaySettings(m_MeasData);
    hide();
    if (m_pReader->GetReportData(&m_MeasData) != 0) {
        Finish(IDCANCEL);
        return;
    }
    if (m_Host.ShowsDialogs()) {
        // With the accept and discard buttons: the user decides.
        if (m_Devices.ShowPowTable(m_MeasData, false, m_Host.Window()) == 1) {
            CopyBackDisplaySettings(m_MeasData);
            m_Host.SetEquipment(m_MeasData.GetEquipmentArray());
            StoreDataSet(m_MeasData);
        }
        // A discarded data set still counts as a repetition.
    } else {
        StoreDataSet(m_MeasData);
    }
    // The data set's window or the saving may have let events run in which the run was ended; a
    // new start must not follow then.
    if (IsEnded())
        return;
    // Equipment that stopped answering measures no further repetition.
    if (!answered || m_nMeasNo >= m_MeasData.GetMeasSetup().GetNbrsOfMeas()) {
        Finish(IDOK);
        return;
    }
    show();
    // No deep recursion over many repetitions: each start returns to the event loop, and the next
    // one comes from a later end timer.
    StartMeasurement();
}

void CMeasRunningDlg::ApplyDisplaySettings(QMeasCtrlData& data) const
{
    const bool level = data.GetMeasSetup().IsLevel();
    const IMeasRunHost::Display display = m_Host.GetDisplay(level);
    data.SetDisplayInfo(display.info);
    if (level)
        data.SetDispInfoDiffGraph(display.second);
    else
        data.SetDispInfoLtGraph(display.second);
    data.SetActivePage(display.nPage);
}

// The counterpart of ApplyDisplaySettings(), used when the user accepts the data set, so that the
// next one opens with the view just left.
void CMeasRunningDlg::CopyBackDisplaySettings(const QMeasCtrlData& data)
{
    const bool level = data.GetMeasSetup().IsLevel();
    m_Host.SetDisplay(level, {data.GetDisplayInfo(), level ? data.GetDispInfoDiffGraph() : data.GetDispInfoLtGraph(),
                              data.GetActivePage()});
}

void CMeasRunningDlg::StoreDataSet(const QMeasCtrlData& data)
{
    // Added before saving, so that the file holds it. Each repetition is saved on its own, and an
    // abort later in the run leaves the earlier ones on disk.
    m_Host.AddDataSet(data);
    if (m_Host.AutoSaves())
        m_Host.SaveDocument();
}

// ---- Stop, Escape, failures

void CMeasRunningDlg::OnStop()
{
    // Outside these two states there is either no running measurement to stop or its report is
    // already being read.
    if (IsEnded() || (m_state != State::Measuring && m_state != State::Polling))
        return;
    m_btnStop->setEnabled(false);
    m_pTimers->KillTimer(kTimerEnd);
    m_pReader->StopMeasurement();
    NoiseOff();
    // Makes this the last repetition: stopped in 2 of 5, the number becomes 5 and
    // MeasurementEnded() starts no other. What was measured so far still goes the normal way
    // through the end timer, and is read and stored.
    m_nMeasNo = m_MeasData.GetMeasSetup().GetNbrsOfMeas();
    setEndTimer(kAfterStopMs);
}

void CMeasRunningDlg::statusTimedOut()
{
    // Before the message box, whose event loop would otherwise let the timers go on polling.
    KillTimers();
    AfxMessageBox(CStringTable::Format(IDS_STATUS_TIMEOUT, QString::number(m_nStatusWaitedMs / 1000)),
                  MB_OK | MB_ICONERROR);
    // The state is still Measuring or Polling, so this also sends the instrument its stop.
    reject();
}

bool CMeasRunningDlg::NoiseUsed() const
{
    const CMeasSetup& setup = m_Host.MeasSetup();
    // Noise type 3 sends no noise commands, and neither does a measurement that is not a level.
    return setup.IsLevel() && setup.GetNoiseType() != 3;
}

void CMeasRunningDlg::NoiseOff()
{
    if (NoiseUsed())
        m_pReader->SendNoiseCommand(QStringLiteral("SetNoise off"));
    m_bNoiseRunning = false;
}

bool CMeasRunningDlg::BoomStop()
{
    if (!m_bBoomRunning)
        return true;
    // Cleared before the command, so that a stop that fails is not sent again by a later Abort().
    // A boom that is not running counts as answered.
    m_bBoomRunning = false;
    return m_Devices.BoomStop() == 0;
}

bool CMeasRunningDlg::StopDevices()
{
    // With the stop's answer unread, a level averaged over a boom or a multiplexer that
    // had stopped answering part-way was stored as a good one, and a job ended with 0.
    const auto report = [](UINT nDevice) {
        AfxMessageBox(LoadString(nDevice) + QStringLiteral(":\n") + LoadString(IDS_CONNECTION_FAILED),
                      MB_OK | MB_ICONERROR);
    };
    // Both devices are asked even when the first fails, so that each failure is reported.
    bool answered = true;
    if (!BoomStop()) {
        report(IDS_BOOM);
        answered = false;
    }
    // The channel sent again: the multiplexer answers that it is still there and on it.
    if (!m_Host.MuxSetup().IsNone() && m_Devices.SetMuxChannel() != 0) {
        report(IDS_MULTIPLEXER);
        answered = false;
    }
    return answered;
}

// Stops whatever this start had switched on, with the timers first so that no step begins in
// between. The boom needs no test here, as BoomStop() checks its own flag.
void CMeasRunningDlg::Abort(bool bStopInstrument)
{
    KillTimers();
    if (bStopInstrument)
        m_pReader->StopMeasurement();
    if (m_bNoiseRunning)
        NoiseOff();
    BoomStop();
    Finish(IDCANCEL);
}

void CMeasRunningDlg::reject()
{
    if (IsEnded()) {
        QDialog::reject();
        return;
    }
    // Escape or closing: Stop, then cancel.
    const bool running = m_state == State::Measuring || m_state == State::Polling;
    // During a start or a pause the instrument has not begun, so only the noise and the boom are
    // stopped where they run.
    Abort(running);
}

void CMeasRunningDlg::closeEvent(QCloseEvent* event)
{
    if (!IsEnded()) {
        // The event is refused because Finish() closes the dialog itself, with the result of the
        // cancelled run.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

void CMeasRunningDlg::Finish(int result)
{
    if (IsEnded())
        return;
    KillTimers();
    RestoreCursor();
    // Set before done(), so that a close or Escape arriving from then on takes the base class's
    // way and does not abort a second time.
    SetState(State::Ended);
    m_nEndResult = result;
    done(result);
    // Empty when the run ended before the loop was entered; RunModal() then finds the state ended
    // and returns the stored result.
    if (m_pLoop)
        m_pLoop->exit();
}

} // namespace mirelda
