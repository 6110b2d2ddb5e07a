#include "control/job/CAutoMeasure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "control/shell/CMainFrame.h"
#include "control/job/CMeasJobFile.h"
#include "control/measure/CMeasTimers.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/meastool/CMeasListFile.h"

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

bool failed(int err, QString* pError)
{
    *pError = qt_error_string(err);
    return false;
}

// Copies the open file in to the open file out; 0 or the error number.
int copyBytes(int in, int out)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ::fsync(out) == 0 ? 0 : errno;
        if (const int err = FileWrite::WriteAll(out, buffer, n))
            return err;
    }
}

// A whole copy of sPath under the first backup name that nothing holds. The copy is
// written unnamed (or under a temporary name where the file system has no unnamed
// files) and then linked: a link never replaces, so no backup is ever lost to a later one.
bool copyToUnusedName(const QString& sPath, QString* pBackup, QString* pError)
{
    const int in = ::open(QFile::encodeName(sPath).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failed(errno, pError);
    const QByteArray folder = QFile::encodeName(QFileInfo(sPath).absolutePath());
    QByteArray temporary;
    int out = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (out < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        temporary = QFile::encodeName(CAutoMeasure::BackupPath(sPath, 0)) + ".~XXXXXX";
        out = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return failed(err, pError);
    }
    int err = copyBytes(in, out);
    for (int n = 0; err == 0; ++n) {
        const QString backup = CAutoMeasure::BackupPath(sPath, n);
        const QByteArray target = QFile::encodeName(backup);
        const int linked = temporary.isEmpty()
                               ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(out)).constData(), AT_FDCWD,
                                          target.constData(), AT_SYMLINK_FOLLOW)
                               : ::link(temporary.constData(), target.constData());
        if (linked == 0) {
            *pBackup = backup;
            break;
        }
        if (errno != EEXIST)
            err = errno;
    }
    if (::close(out) != 0 && err == 0)
        err = errno;
    ::close(in);
    if (!temporary.isEmpty())
        ::unlink(temporary.constData());
    if (err != 0) {
        // A copy that was linked but could not be closed may be incomplete: it goes again.
        if (!pBackup->isEmpty())
            ::unlink(QFile::encodeName(*pBackup).constData());
        pBackup->clear();
        return failed(err, pError);
    }
    return true;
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
    m_sSavePath = CPathName::WritablePath(job.m_sSaveFile);
    if (!job.HasSaveFile() || m_sSavePath.isEmpty()) {
        AfxMessageBox(CStringTable::Format(IDS_JOB_NO_SAVE_FILE, m_App.m_sAutoFile), MB_OK | MB_ICONERROR);
        return end(true);
    }
    // The job's first save replaces the file: what was measured before stays in the copy.
    QString sError;
    QString sBackup;
    if (!KeepBackup(m_sSavePath, &sBackup, &sError)) {
        AfxMessageBox(CStringTable::Format(IDS_JOB_NO_BACKUP, m_sSavePath, BackupPath(m_sSavePath, 0), sError),
                      MB_OK | MB_ICONERROR);
        return end(true);
    }
    if (!sBackup.isEmpty())
        AfxMessageBox(CStringTable::Format(IDS_JOB_BACKUP_KEPT, m_sSavePath, sBackup), MB_OK | MB_ICONINFORMATION);

    CMireldaDoc& doc = *m_Frame.m_pDoc;
    job.Apply(*m_Frame.m_pMeasSetup, *m_Frame.m_pMuxSetup, *m_Frame.m_pBoomSetup);
    m_App.m_aEquipment = job.m_aEquipment;
    m_App.m_bDisplayDialog = job.m_bDisplayDialog;
    m_App.m_bAutoSaving = job.m_bAutoSaving;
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
    return copyToUnusedName(sPath, pBackup, pError);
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
    const int before = m_Frame.m_pDoc->GetCount();
    // The running dialog runs modally to its end.
    const int result = m_Frame.IsCommandEnabled(ID_MEASUREMENT_START) ? m_Frame.OnMeasurementStart() : IDCANCEL;
    const int stored = m_Frame.m_pDoc->GetCount() - before;
    m_bStored = result == IDOK && stored > 0;
    if (m_bStored)
        return;
    // A run that failed after some repetitions were stored keeps them.
    if (stored > 0)
        AfxMessageBox(CStringTable::Format(IDS_JOB_ENDED_EARLY, QString::number(stored)), MB_OK | MB_ICONERROR);
    else
        AfxMessageBox(IDS_JOB_NOT_STORED, MB_OK | MB_ICONERROR);
}

bool CAutoMeasure::save()
{
    // A failed write is reported by the document.
    const bool saved = m_Frame.m_pDoc->OnSaveDocument(m_sSavePath);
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
