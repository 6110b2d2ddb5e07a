#pragma once
// The measurement running dialog: one measurement with its repetitions, from Measurement
// > Start to the stored data sets. A small state machine driven by timers:
//   13  once, 500 ms after the dialog came up: the first start;
//   14  the pauses of a start (2000 ms after the boom started, 1000 ms after the
//       multiplexer channel), so that the window stays responsive;
//   11  end of the measurement after its duration + 1 s, then every 1000 ms while the
//       instrument still runs, 200 ms after Stop;
//   12  every 500 ms: the remaining seconds on the knob.
// Initialising -> starting -> measuring -> polling -> reading (the dialog hidden while
// the report is read and the data set offered) -> next repetition (shown again) or
// ended (IDOK, without showing again). Every failure ends with IDCANCEL, after stopping what was started: the
// instrument, the noise generator and the boom. Escape and closing the window count as
// Stop followed by a cancel; nothing is stored then. A stopped measurement is read and
// stored like a complete one. With a status margin (unattended runs) a measurement that
// still runs once the timers have waited its duration (times its averages) plus the
// margin is reported and ended as on Escape. When a measurement ends, the boom is stopped
// and the multiplexer confirms its channel; a device that does not answer is reported
// ("Microphone Boom:" or "Multiplexer:" with "Connection failed."), the data set just
// measured is still read and stored, and the run ends there (IDOK); in a job the error box fails it.
#include <QDialog>
#include <QString>

#include <memory>

#include "platform/meastool/QMeasCtrlData.h"

class QDial;
class QEventLoop;
class QLabel;
class QPushButton;

namespace mirelda {

class CReadInstrument;
class IMeasRunDevices;
class IMeasRunHost;
class IMeasTimers;

class CMeasRunningDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimerEnd = 11;
    static constexpr int kTimerProgress = 12;
    static constexpr int kTimerFirstStart = 13;
    static constexpr int kTimerPause = 14;
    static constexpr int kFirstStartMs = 500;
    static constexpr int kProgressMs = 500;
    static constexpr int kPollMs = 1000;
    static constexpr int kAfterStopMs = 200;
    static constexpr int kBoomPauseMs = 2000;
    // The dialog's size in dialog units.
    static constexpr int kWidthDlu = 125;
    static constexpr int kHeightDlu = 113;
    static constexpr int kMuxPauseMs = 1000;

    enum class State { Initialising, Starting, Measuring, Polling, Reading, Ended };

    CMeasRunningDlg(IMeasRunHost& host, IMeasRunDevices& devices, std::unique_ptr<IMeasTimers> timers);
    ~CMeasRunningDlg() override;

    // OnInitDialog and the modal loop, which hiding the dialog does not end; IDOK after
    // the last repetition, else IDCANCEL.
    int RunModal();
    // The dialog's initialisation: set-up and equipment lines into the data set, the
    // knob, the boom text, the sensitivities, then timer 13.
    void OnInitDialog();
    void OnTimer(int id);
    virtual void OnStop();
    // 0: the status is polled until the instrument ends or the user stops.
    void SetStatusMarginMs(int ms) { m_nStatusMarginMs = ms; }

    State GetState() const { return m_state; }
    bool IsEnded() const { return m_state == State::Ended; }
    int EndResult() const { return m_nEndResult; }
    IMeasTimers& Timers() const { return *m_pTimers; }
    QPushButton* StopButton() const { return m_btnStop; }
    QLabel* BoomText() const { return m_pBoomText; }
    int KnobValue() const;

    QMeasCtrlData m_MeasData;
    int m_nMeasNo = 0;
    QString m_strTitle;

protected:
    // One start of the boom, multiplexer, noise and instrument (one repetition).
    virtual void StartMeasurement();
    // After the instrument reported the end: store, go on or end.
    virtual void MeasurementEnded();
    // What the boom and multiplexer pauses continue with.
    enum class Step { None, AfterBoom, AfterMux };
    virtual void ContinueStart(Step step);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

    // Parts shared with the band-by-band run.
    bool StartBoom();                 // false: failed, the run is over
    bool SelectMux(bool bRepetitionChannel, bool bStoreInDataSet); // false: the run is over
    bool StartInstrument();           // false: failed, the run is over
    // Stop enabled (with the focus when bFocusStop), the end and progress timers.
    void BeginMeasuring(bool bFocusStop);
    void ApplyDisplaySettings(QMeasCtrlData& data) const;
    void CopyBackDisplaySettings(const QMeasCtrlData& data);
    void StoreDataSet(const QMeasCtrlData& data);
    void PauseThen(Step step, int ms);
    bool NoiseUsed() const;
    void NoiseOff();
    // False when the running boom did not answer its stop.
    bool BoomStop();
    // At the end of a measurement: the boom stopped and the multiplexer's channel
    // confirmed, each failure reported; false when a device did not answer.
    bool StopDevices();
    // Stops what runs (the instrument when asked, the noise, the boom) and ends with
    // IDCANCEL; nothing more is stored.
    void Abort(bool bStopInstrument);
    // A failure of the run: Abort here; the band-by-band run keeps what it measured.
    virtual void Fail(bool bStopInstrument) { Abort(bStopInstrument); }
    void Finish(int result);
    void SetState(State state) { m_state = state; }
    void KillTimers();
    void RestoreCursor();
    void SetKnob(int value);

    IMeasRunHost& m_Host;
    IMeasRunDevices& m_Devices;
    CReadInstrument* m_pReader;
    std::unique_ptr<IMeasTimers> m_pTimers;
    bool m_bBoomRunning = false;
    bool m_bNoiseRunning = false;

private:
    void onEndTimer();
    void onProgress();
    void setEndTimer(int ms);
    // The status bound has passed: reported, then as Escape.
    void statusTimedOut();

    QPushButton* m_btnStop = nullptr;
    QDial* m_knobProgress = nullptr;
    QLabel* m_pBoomText = nullptr;
    QEventLoop* m_pLoop = nullptr;
    State m_state = State::Initialising;
    Step m_pending = Step::None;
    int m_nEndResult = 0;
    int m_nStatusMarginMs = 0;
    // The end timer's periods since the measurement started, and their bound (0: none).
    qint64 m_nStatusWaitedMs = 0;
    qint64 m_nStatusBoundMs = 0;
};

} // namespace mirelda
