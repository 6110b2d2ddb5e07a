#include "control/job/CAutoMeasure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "control/shell/CMainFrame.h"
#include "control/instrument/CReadInstrument.h"
#include "control/job/CMeasJobFile.h"
#include "control/measure/CMeasTimers.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/meastool/CMeasListFile.h"

namespace mirelda {

namespace {
constexpr UINT IDS_JOB_NO_BACKUP = 2230;   // the document and its copy (paths), the cause
constexpr UINT IDS_JOB_BACKUP_KEPT = 2231; // the document and its copy (paths)
constexpr UINT IDS_JOB_ENDED_EARLY = 2232; // the data sets stored before the run failed

void registerJobStrings()
{
    CStringTable::Register({
        {IDS_JOB_NO_BACKUP, "The document %s cannot be kept as %s (%s), so it is not overwritten.\n"
                            "The unattended measurement was not run."},
        {IDS_JOB_BACKUP_KEPT, "The document %s was kept as %s."},
        {IDS_JOB_ENDED_EARLY, "The unattended measurement ended early; the data sets it stored before (%s) "
                              "are kept in the document."},
    });
}

// A document that is read whole and holds no data set; anything else may hold measurements.
bool holdsNoDataSet(const QString& sPath)
{
    qsizetype count = 0;
    CMeasListFile::Failure failure;
    return CMeasListFile::ReadEach(sPath, CMeasListFile::kindDocument, [&count](QMeasCtrlData&) { ++count; }, &failure)
           && count == 0;
}
} // namespace

CAutoMeasure::CAutoMeasure(CMainFrame& frame, std::unique_ptr<IMeasTimers> timers)
    : m_Frame(frame), m_App(frame.GetApp()), m_pTimers(std::move(timers))
{
    RegisterControlStrings();
    registerJobStrings();
    m_pTimers->SetHandler([this](int id) { onTimer(id); });
}

CAutoMeasure::~CAutoMeasure()
{
    m_pTimers->KillTimer(kTimerPause);
    m_pTimers->SetHandler(nullptr);
}

void CAutoMeasure::Run()
{
    if (m_step != Step::NotStarted)
        return;
    m_App.SetJobOutcome(CMireldaApp::JobOutcome::Running);
    const CMeasJobFile job(m_App.m_sAutoFile);
    // Defaults in place of a job would connect default equipment, store it as the
    // user's set-up and write a file named " ".
    if (!job.IsOpen()) {
        AfxMessageBox(job.ErrorString() + QLatin1Char(' ') + LoadString(IDS_JOB_NOT_RUN), MB_OK | MB_ICONERROR);
        return end(true);
    }
    // A misspelt name would measure with its default without a word.
    if (!job.Names().refusals.isEmpty()) {
        AfxMessageBox(job.Names().refusals.join(QLatin1Char('\n')) + QLatin1Char('\n') + LoadString(IDS_JOB_NOT_RUN),
                      MB_OK | MB_ICONERROR);
        return end(true);
    }
    for (const QString& sIgnored : job.Names().ignored)
        AfxMessageBox(sIgnored, MB_OK | MB_ICONINFORMATION);
    // A value taken in part or replaced by its default would measure what nobody asked for,
    // for hours with a boom and a multiplexer.
    if (!job.Refusals().isEmpty()) {
        AfxMessageBox(CStringTable::Format(IDS_JOB_VALUE_REFUSED, m_App.m_sAutoFile,
                                           job.Refusals().join(QStringLiteral(";\n"))),
                      MB_OK | MB_ICONERROR);
        return end(true);
    }
    m_sSavePath = CPathName::WritablePath(job.m_sSaveFile);
    if (!job.HasSaveFile() || m_sSavePath.isEmpty()) {
        AfxMessageBox(CStringTable::Format(IDS_JOB_NO_SAVE_FILE, m_App.m_sAutoFile), MB_OK | MB_ICONERROR);
        return end(true);
    }
    // Another job or login that saves there after this look is not overwritten unasked.
    m_Frame.GetDocument()->NoteDiskFile(m_sSavePath);
    // Through a link of the user's own the copy goes beside the file it leads to, where the
    // saves write, not beside the link; another user's link is refused before its file is
    // read or anything is written.
    QString sTarget;
    try {
        sTarget = CMireldaDoc::SaveTarget(m_sSavePath);
    } catch (const CFileException& e) {
        AfxMessageBox(e.GetErrorMessage() + QLatin1Char('\n') + LoadString(IDS_JOB_NOT_RUN), MB_OK | MB_ICONERROR);
        return end(true);
    }
    // The job's first save replaces the file: what was measured before stays in the copy.
    QString sError;
    QString sBackup;
    if (!KeepBackup(sTarget, &sBackup, &sError)) {
        AfxMessageBox(CStringTable::Format(IDS_JOB_NO_BACKUP, m_sSavePath, BackupPath(sTarget, 0), sError),
                      MB_OK | MB_ICONERROR);
        return end(true);
    }
    if (!sBackup.isEmpty())
        AfxMessageBox(CStringTable::Format(IDS_JOB_BACKUP_KEPT, m_sSavePath, sBackup), MB_OK | MB_ICONINFORMATION);

    CMireldaDoc& doc = *m_Frame.GetDocument();
    job.Apply(m_Frame.MeasSetup(), m_Frame.MuxSetup(), m_Frame.BoomSetup());
    m_App.SetEquipment(job.m_aEquipment);
    m_App.SetDisplayDialog(job.m_bDisplayDialog == 1);
    m_App.SetAutoSaving(job.m_bAutoSaving == 1);
    // Each toggle twice: the values end as read, and the menu shows them.
    for (UINT nID : {ID_DISPLAY_DIALOG, ID_DISPLAY_DIALOG, ID_AUTO_SAVING, ID_AUTO_SAVING})
        m_Frame.ExecuteCommand(nID);

    doc.SetPathName(m_sSavePath);
    doc.SetTitle(m_sSavePath);
    // Nowhere to store what would be measured: nothing is connected.
    if (!save())
        return end(false);

    m_Frame.Connect();
    m_bConnected = m_Frame.IsConnected();
    if (!m_bConnected)
        return end(false);
    pauseThen(Step::BeforeStart, kStartPauseMs);
}

QString CAutoMeasure::BackupPath(const QString& sPath, int n)
{
    return n == 0 ? sPath + QStringLiteral(".bak") : sPath + QStringLiteral(".%1.bak").arg(n);
}

bool CAutoMeasure::KeepBackup(const QString& sPath, QString* pBackup, QString* pError)
{
    pBackup->clear();
    // Replacing the copy of every run lost the measured document to a retried job: the
    // second run copied the first one's empty document over it. An empty document is
    // not kept, and a copy never replaces another.
    if (!QFileInfo(sPath).isFile() || holdsNoDataSet(sPath))
        return true;
    try {
        *pBackup = FileWrite::CopyToNew(sPath, [&sPath](int n) { return BackupPath(sPath, n); });
        return true;
    } catch (const CFileException& e) {
        *pError = e.m_strDetail.isEmpty() ? CFileException::CauseText(e.m_cause) : e.m_strDetail;
        return false;
    }
}

void CAutoMeasure::pauseThen(Step step, int ms)
{
    m_step = step;
    m_pTimers->SetTimer(kTimerPause, ms);
}

void CAutoMeasure::onTimer(int id)
{
    if (id != kTimerPause)
        return;
    m_pTimers->KillTimer(kTimerPause);
    switch (m_step) {
    case Step::BeforeStart:
        measure();
        pauseThen(Step::BeforeSave, kSavePauseMs);
        break;
    case Step::BeforeSave:
        m_bSaved = save();
        pauseThen(Step::BeforeClose, kClosePauseMs);
        break;
    case Step::BeforeClose:
        end(false);
        break;
    default:
        break;
    }
}

void CAutoMeasure::measure()
{
    const int before = m_Frame.GetDocument()->GetCount();
    const quint64 failureMark = CQelCOM::FailureMark();
    // The running dialog runs modally to its end.
    const int result = m_Frame.IsCommandEnabled(ID_MEASUREMENT_START) ? m_Frame.OnMeasurementStart() : IDCANCEL;
    const int stored = m_Frame.GetDocument()->GetCount() - before;
    m_bStored = result == IDOK && stored > 0;
    if (m_bStored)
        return;
    // A run that failed after some repetitions were stored keeps them.
    if (stored > 0)
        AfxMessageBox(CStringTable::Format(IDS_JOB_ENDED_EARLY, QString::number(stored)), MB_OK | MB_ICONERROR);
    else {
        // A server that ended or went wrong during the run is named: the data set it
        // held is what is missing.
        const QString failure = m_Frame.Reader() ? m_Frame.Reader()->FailureSince(failureMark) : QString();
        AfxMessageBox(failure.isEmpty() ? LoadString(IDS_JOB_NOT_STORED)
                                        : LoadString(IDS_JOB_NOT_STORED) + QLatin1Char('\n') + failure,
                      MB_OK | MB_ICONERROR);
    }
}

bool CAutoMeasure::save()
{
    // A failed write is reported by the document.
    const bool saved = m_Frame.GetDocument()->OnSaveDocument(m_sSavePath);
    m_Frame.UpdateCommandUI();
    return saved;
}

void CAutoMeasure::end(bool bRefused)
{
    m_step = Step::Ended;
    using Outcome = CMireldaApp::JobOutcome;
    const bool succeeded = m_bConnected && m_bStored && m_bSaved;
    m_App.SetJobOutcome(bRefused ? Outcome::Refused : succeeded ? Outcome::Succeeded : Outcome::Failed);
    // A close that is refused (a document that could not be saved) must not keep the
    // program waiting for nobody.
    if (!m_Frame.close())
        QCoreApplication::exit(1);
}

} // namespace mirelda
