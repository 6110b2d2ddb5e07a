/*
 * Steps a sweep through the bands on the timers and states of the base dialog. StartMeasurement
 * leads into ContinueStart, directly or after the boom and multiplexer pauses; MeasurementEnded
 * takes the band's line out of the report and calls StartMeasurement again until the last band is
 * passed or a stop was requested. m_MeasData collects the sweep, and m_nBand moves on together
 * with m_nBandsCopied, so that m_nBand equals m_nFirstBand + m_nBandsCopied. Fail uses that count
 * to choose between storing and aborting.
 */
#include "control/measure/CMeasRunningSerialDlg.h"

#include <QApplication>

#include "control/instrument/BandTables.h"
#include "control/instrument/CReadInstrument.h"
#include "control/shell/ControlStrings.h"
#include "control/measure/CMeasTimers.h"
#include "control/measure/IMeasRunDevices.h"
#include "control/measure/IMeasRunHost.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/gui/CDialogUnits.h"
#include "platform/meastool/CMuxSetup.h"

namespace mirelda {

CMeasRunningSerialDlg::CMeasRunningSerialDlg(IMeasRunHost& host, IMeasRunDevices& devices,
                                             std::unique_ptr<IMeasTimers> timers)
    : CMeasRunningDlg(host, devices, std::move(timers))
{
    const CMeasSetup& setup = host.MeasSetup();
    // With bands 17 to 40, a cursor at 45 starts the sweep at 17 and a cursor at 25 starts it at
    // 25.
    const int cursor = host.CursorBand();
    // A cursor outside the set-up's bands starts the sweep at its first band.
    m_nFirstBand = cursor <= setup.GetUpperFreq() && cursor >= setup.GetLowerFreq() ? cursor : setup.GetLowerFreq();
    m_nBand = m_nFirstBand;
    CDialogUnits::SetSize(*this, kWidthDlu, kHeightDlu, windowTitle() + QStringLiteral("  88/88 10000 Hz"));
}

// Runs once per band, and again for a band that was discarded. The title counts from the first
// band of the sweep: with first band 20, upper band 40 and band 22 it shows 3/21.
void CMeasRunningSerialDlg::StartMeasurement()
{
    SetState(State::Starting);
    // Qt stacks override cursors, so the one pushed here has to be restored before the run is
    // over.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int upper = m_MeasData.GetMeasSetup().GetUpperFreq();
    setWindowTitle(QStringLiteral("%1  %2/%3 %4 Hz")
                       .arg(m_strTitle)
                       .arg(m_nBand - m_nFirstBand + 1)
                       .arg(upper - m_nFirstBand + 1)
                       .arg(BandLabelCtrl(m_nBand)));
    // The flag is set only after a successful start, so later bands skip both the start and its
    // pause. When StartBoom fails it has already ended the run, and nothing may follow here.
    if (!m_bBoomStarted && m_Devices.IsBoomActivated()) {
        if (!StartBoom())
            return;
        m_bBoomStarted = true;
        PauseThen(Step::AfterBoom, kBoomPauseMs);
        return;
    }
    ContinueStart(Step::AfterBoom);
}

void CMeasRunningSerialDlg::ContinueStart(Step step)
{
    if (step == Step::AfterBoom) {
        if (!m_bMuxSelected && !m_Host.MuxSetup().IsNone()) {
            // The channel as set up; not stored in the data set.
            if (!SelectMux(false, false))
                return;
            m_bMuxSelected = true;
            PauseThen(Step::AfterMux, kMuxPauseMs);
            return;
        }
        // No multiplexer, or its channel already selected: go on without a pause.
        ContinueStart(Step::AfterMux);
        return;
    }
    if (step != Step::AfterMux)
        return;
    const CMeasSetup setup = m_MeasData.GetMeasSetup();
    SetKnob(setup.GetApproxMeasDuration());
    m_Host.SetCursorBand(m_nBand);
    // arg() without the L flag formats in the C locale, so the frequency has a decimal point
    // whatever the user's settings. The command goes out before StartInstrument, so the generator
    // is tuned before the band is measured.
    const QString tune = QStringLiteral("setnoisecharacteristics {type=pinknoiseterz,frequency=%1,level=%2}")
                             .arg(BandFrequency(m_nBand), 0, 'f', 1)
                             .arg(setup.GetNoiseLevel());
    m_pReader->SendNoiseCommand(tune);
    if (!StartInstrument())
        return;
    // The focus stays where it is.
    BeginMeasuring(false);
}

void CMeasRunningSerialDlg::MeasurementEnded()
{
    NoiseOff(); // the boom keeps turning
    ApplyDisplaySettings(m_MeasData);
    hide();
    // The report is read into a copy, because reading it into m_MeasData would put the bands
    // collected so far at risk.
    QMeasCtrlData report = m_MeasData;
    if (m_pReader->GetReportData(&report) != 0) {
        Fail(false);
        return;
    }
    // Copied before the user decides, since the table shows m_MeasData and not the report. A
    // repeat of the band overwrites the line.
    copyBand(report);
    if (m_Host.ShowsDialogs()) {
        CDispInfo info = m_MeasData.GetDisplayInfo();
        info.m_nCursor = m_nBand;
        m_MeasData.SetDisplayInfo(info);
        CDispInfo diff = m_MeasData.GetDispInfoDiffGraph();
        diff.m_nCursor = m_nBand;
        m_MeasData.SetDispInfoDiffGraph(diff);
        // Only a result of 1 accepts the band and moves on.
        if (m_Devices.ShowPowTable(m_MeasData, false, nullptr) == 1) {
            m_Host.Window()->update();
            ++m_nBand;
            ++m_nBandsCopied;
        }
        // Discarded: the same band is measured again.
        CopyBackDisplaySettings(m_MeasData);
    } else {
        ++m_nBand;
        ++m_nBandsCopied;
    }
    // After band 40 of 40 is accepted m_nBand is 41 and the sweep ends; if it is discarded,
    // m_nBand stays 40 and the band runs again, unless a stop was requested.
    if (m_nBand > m_MeasData.GetMeasSetup().GetUpperFreq() || m_bStopRequested) {
        // Stored before the devices are stopped, so one that does not answer cannot cost the data.
        storeSweep();
        StopDevices();
        Finish(IDOK);
        return;
    }
    show();
    StartMeasurement();
}

// Moves one line per spectrum: Leq and maximum for a level set-up, else the primary and secondary
// spectrum. The getters return by value, so the changed spectrum has to be written back with the
// matching setter; its other lines stay as they were.
void CMeasRunningSerialDlg::copyBand(const QMeasCtrlData& report)
{
    const bool level = m_MeasData.GetMeasSetup().IsLevel();
    using Getter = QSpectrum (QMeasCtrlData::*)(int) const;
    using Setter = bool (QMeasCtrlData::*)(const QSpectrum&, int);
    struct Kind {
        Getter get;
        Setter set;
    };
    const Kind first = level ? Kind{&QMeasCtrlData::GetSpecLeq, &QMeasCtrlData::SetSpecLeq}
                             : Kind{&QMeasCtrlData::GetSpecPrim, &QMeasCtrlData::SetSpecPrim};
    const Kind second = level ? Kind{&QMeasCtrlData::GetSpecMax, &QMeasCtrlData::SetSpecMax}
                              : Kind{&QMeasCtrlData::GetSpecSec, &QMeasCtrlData::SetSpecSec};
    // Both channels, whatever the active-channel setting.
    for (int channel = 1; channel <= 2; ++channel) {
        for (const Kind& kind : {first, second}) {
            const QSpectrum measured = (report.*kind.get)(channel);
            QSpectrum built = (m_MeasData.*kind.get)(channel);
            built.InsertSpecLine(m_nBand, measured.GetSpecLine(m_nBand), 1, measured.GetMeasStatus(m_nBand));
            (m_MeasData.*kind.set)(built, channel);
        }
    }
}

void CMeasRunningSerialDlg::storeSweep()
{
    m_Host.SetEquipment(m_MeasData.GetEquipmentArray());
    StoreDataSet(m_MeasData);
}

// Ignored while a band is being started or read. The flag is set before the base class acts, so
// MeasurementEnded finds it and does not go on to the next band.
void CMeasRunningSerialDlg::OnStop()
{
    if (IsEnded() || (GetState() != State::Measuring && GetState() != State::Polling))
        return;
    m_bStopRequested = true;
    CMeasRunningDlg::OnStop();
}

void CMeasRunningSerialDlg::Fail(bool bStopInstrument)
{
    // Past this check at least one band was accepted, so the range in the message is never empty:
    // first band 20 and a failure at 23 reports 20 to 22.
    if (m_nBandsCopied == 0) {
        Abort(bStopInstrument);
        return;
    }
    // Keep the bands measured so far, as Stop does.
    KillTimers();
    if (bStopInstrument)
        m_pReader->StopMeasurement();
    NoiseOff();
    BoomStop();
    RestoreCursor();
    storeSweep();
    // Shown after the devices are stopped and the data is stored, so neither waits for the user.
    AfxMessageBox(CStringTable::Format(IDS_SWEEP_ENDED_EARLY, BandLabelCtrl(m_nBand), BandLabelCtrl(m_nFirstBand),
                                                       BandLabelCtrl(m_nBand - 1)),
                  MB_OK | MB_ICONWARNING);
    Finish(IDOK);
}

} // namespace mirelda
