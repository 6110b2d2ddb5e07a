// The Measurement commands, File > Export and the private requests of the main frame.
#include <QLocale>
#include <QRegularExpression>
#include <QSplitter>

#include "control/instrument/BandTables.h"
#include "control/job/CAutoMeasure.h"
#include "control/measure/CFrameMeasDevices.h"
#include "control/measure/CFrameMeasRunHost.h"
#include "control/views/CLeftView.h"
#include "control/measure/CMeasRunningSerialDlg.h"
#include "control/measure/CMicSensDlg.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CMireldaView.h"
#include "control/instrument/CReadInstrument.h"
#include "control/document/CTextExport.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/IFileDialogs.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/CMeasSetup.h"

namespace mirelda {

// Runs measurements, switches the noise, stores microphone sensitivities, exports data and answers
// requests made as member calls. The set-up and the document supply the parameters and the reader
// carries the instrument traffic, with 0 as its success value. Where a dialog hook is set, it
// takes the place of the built-in dialog or job. The noise flag is shared state: the noise
// commands change it after a successful reply, a run that ends with IDOK clears it, and the update
// rules of the noise commands read it.
int CMainFrame::OnMeasurementStart()
{
    const bool bandByBand = m_pMeasSetup->GetNoiseType() == 4;
    const auto& hook = bandByBand ? m_Hooks.measRunningSerial : m_Hooks.measRunning;
    // Taken before the run starts, so that the later FailureSince call leaves out failures from
    // before this run.
    const quint64 failureMark = CQelCOM::FailureMark();
    // A run that ends without IDOK but has still added a data set gets no "not stored" message,
    // because the count then differs.
    const int before = m_pDoc->GetCount();
    const int result = hook ? hook(*this) : RunMeasurementDialog(bandByBand);
    // A run that the server's end or failure cut short closed its dialog without a word:
    // the server is named with what it did. A job says so in its own words.
    if (result != IDOK && m_App.m_sAutoFile.isEmpty() && m_pDoc->GetCount() == before && m_pReadInstrument) {
        // An ordinary cancel leaves this text empty, and then no message appears.
        if (const QString failure = m_pReadInstrument->FailureSince(failureMark); !failure.isEmpty())
            AfxMessageBox(LoadString(IDS_RUN_NOT_STORED) + QLatin1Char('\n') + failure, MB_OK | MB_ICONERROR);
    }
    if (result == IDOK) {
        m_bNoiseOn = false; // the run switched the noise off
        SetActiveView(m_pLeftView);
    }
    return result;
}

std::unique_ptr<IMeasTimers> CMainFrame::newTimers() const
{
    return m_Tuning.makeMeasTimers ? m_Tuning.makeMeasTimers()
                                   : std::make_unique<CQtMeasTimers>(m_Tuning.dMeasTimerScale);
}

int CMainFrame::RunMeasurementDialog(bool bBandByBand)
{
    // Host and devices are declared before the dialog and so destroyed after it; the dialog is
    // built on both and must not outlive them.
    CFrameMeasRunHost host(*this);
    CFrameMeasDevices devices(*this);
    std::unique_ptr<IMeasTimers> timers = newTimers();
    std::unique_ptr<CMeasRunningDlg> dialog;
    if (bBandByBand)
        dialog = std::make_unique<CMeasRunningSerialDlg>(host, devices, std::move(timers));
    else
        dialog = std::make_unique<CMeasRunningDlg>(host, devices, std::move(timers));
    // Nobody watches a job's run: the status polling has its bound.
    if (!m_App.m_sAutoFile.isEmpty())
        dialog->SetStatusMarginMs(m_Tuning.nJobStatusMarginMs);
    return dialog->RunModal();
}

void CMainFrame::OnNoiseOn()
{
    // With noise type 4 the generator is first set to the cursor's band, then switched on.
    if (m_pMeasSetup->GetNoiseType() == 4) {
        // '.' whatever the user's locale.
        const double frequency = BandFrequency(m_pDoc->m_nCursorBand);
        // One decimal is always written: a band frequency of 1000 and a level of 80 give
        // "frequency=1000.0,level=80".
        const QString text = QStringLiteral("setnoisecharacteristics {type=pinknoiseterz,frequency=%1,level=%2}")
                                 .arg(QString::number(frequency, 'f', 1))
                                 .arg(m_pMeasSetup->GetNoiseLevel());
        m_pReadInstrument->SendNoiseCommand(text);
    }
    // The flag follows the instrument's reply, not the click: after a failure it stays false and
    // Noise on can be chosen again.
    if (m_pReadInstrument->SendNoiseCommand(QStringLiteral("SetNoise on")) == 0)
        m_bNoiseOn = true;
}

void CMainFrame::OnNoiseOff()
{
    // A failed command leaves the flag set, so Noise off stays available for another try.
    if (m_pReadInstrument->SendNoiseCommand(QStringLiteral("SetNoise off")) == 0)
        m_bNoiseOn = false;
}

void CMainFrame::OnAutoranging() { AfxMessageBox(QStringLiteral("Not implemented yet."), MB_OK); }

void CMainFrame::OnCalibration()
{
    if (m_Hooks.calibration) {
        m_Hooks.calibration(*this);
        return;
    }
    CMicSensDlg dialog(*this, this);
    // The fields must be filled before exec(), which returns only when the dialog has closed.
    dialog.m_nActivateChannel = m_pMeasSetup->GetActivateChannel();
    dialog.m_nBand = m_pDoc->m_nCursorBand;
    dialog.m_nLowerFreq = m_pMeasSetup->GetLowerFreq();
    dialog.m_nUpperFreq = m_pMeasSetup->GetUpperFreq();
    dialog.m_dSensMic1 = m_pMeasSetup->GetSensMic1();
    dialog.m_dSensMic2 = m_pMeasSetup->GetSensMic2();
    dialog.exec();
}

void CMainFrame::OnDisplayDialog() { m_App.ToggleDisplayDialog(); }

void CMainFrame::OnAutoSaving() { m_App.ToggleAutoSaving(); }

void CMainFrame::OnFileExport()
{
    IFileDialogs* dialogs = m_App.FileDialogs();
    if (!dialogs)
        return;
    const QString path = dialogs->GetSaveFileName(this, LoadString(IDS_EXPORT_TITLE), LoadString(IDS_EXPORT_FILTER),
                                                  CTextExport::DefaultFileName(m_pDoc->GetPathName()),
                                                  QStringLiteral("txt"));
    // An empty path means that no file was chosen, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // The file is replaced as a whole; a failed write says so.
    if (!CTextExport::Export(m_pDoc->GetDataSets(), path, &error))
        AfxMessageBox(error, MB_OK | MB_ICONERROR);
}

int CMainFrame::OnSetMicSens(int channel, const QString& sensitivity)
{
    if (m_Hooks.micSens)
        return m_Hooks.micSens(*this, channel, sensitivity);
    // The leading number of the text, '.' as separator; none gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    // The match is anchored at the start and ignores what follows the number: " 12.5 mV" gives
    // 12.5, "12,5" gives 12 and "abc" gives 0.
    const QRegularExpressionMatch match = number.match(sensitivity);
    const double value = match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
    // The instrument is asked first and the set-up changed only after it accepts, which keeps the
    // two in step.
    if (m_pReadInstrument->SetSensitivity(channel, value) != 0) {
        // The instrument refused it: the set-up keeps the value before, and the user knows.
        AfxMessageBox(IDS_CONNECTION_FAILED, MB_OK | MB_ICONERROR);
        return -1;
    }
    // Channel 1 goes to microphone 1; any other number goes to microphone 2.
    if (channel == 1)
        m_pMeasSetup->SetSensMic1(value);
    else
        m_pMeasSetup->SetSensMic2(value);
    return 0;
}

int CMainFrame::OnAutoMeasure()
{
    if (m_Hooks.autoMeasure) {
        m_Hooks.autoMeasure(*this, m_App.m_sAutoFile);
        return 0;
    }
    // One job per run.
    if (m_pAutoMeasure)
        return 0;
    std::unique_ptr<IMeasTimers> timers = m_Tuning.makeJobTimers ? m_Tuning.makeJobTimers()
                                                                 : std::make_unique<CQtMeasTimers>(m_Tuning.dJobPauseScale);
    // Stored in the member before Run(), so GetAutoMeasure() already finds the job while it runs.
    // It is kept afterwards, which is what turns a second request away.
    m_pAutoMeasure = std::make_unique<CAutoMeasure>(*this, std::move(timers));
    m_pAutoMeasure->Run();
    return 0;
}

int CMainFrame::OnGetReverbProfiles(QVector<CReverbProfileInfo>* pRecords)
{
    if (!pRecords)
        return -1;
    pRecords->clear();
    // Both limits count: bands 8 to 43 give 43 - 8 + 1 = 36. Limits in the wrong order give 0 or
    // less and are refused with the list left empty.
    const int bands = m_pMeasSetup->GetUpperFreq() - m_pMeasSetup->GetLowerFreq() + 1;
    if (bands <= 0 || bands > kNumBandsCtrl)
        return -1;
    // One record per band and channel: 36 bands make 36 records, or 72 when both channels are
    // active. The range check above applies to one channel, before the doubling.
    pRecords->resize(m_pMeasSetup->GetActivateChannel() == CMeasSetup::CHANNEL_BOTH ? 2 * bands : bands);
    return m_pReadInstrument->GetReverbProfiles(pRecords) == 0 ? 0 : -1;
}

int CMainFrame::OnGetLiveSpectrum(int channel, QVector<float>* pSpectrum)
{
    // Any channel other than 2 is read as channel 1. A null pointer is skipped and the result is
    // still 0.
    if (pSpectrum)
        *pSpectrum = m_pFormView->GetLiveSpectrum(channel == 2 ? 2 : 1);
    return 0;
}

int CMainFrame::OnAutoDetect(QString* pResult)
{
    if (!pResult)
        return -1;
    return m_pReadInstrument->AutoDetect(*pResult) == 0 ? 0 : -1;
}

} // namespace mirelda
