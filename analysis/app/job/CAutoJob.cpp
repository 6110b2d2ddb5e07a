#include "analysis/app/job/CAutoJob.h"

#include "analysis/app/commands/AppCommands.h"
#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/app/job/CJobImport.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/job/IAutoJobHost.h"
#include "analysis/app/job/IJobSleeper.h"
#include "analysis/app/job/JobStrings.h"
#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

CAutoJob::CAutoJob(CVantoraApp& app, IAutoJobHost* pHost, IJobSleeper& sleeper, CCmdTarget* pCommandTarget)
    : m_app(app), m_pHost(pHost), m_sleeper(sleeper), m_pCommandTarget(pCommandTarget)
{
}

void CAutoJob::sendCommand(unsigned int nID)
{
    CCmdTarget* target = m_pCommandTarget ? m_pCommandTarget : &m_app;
    target->OnCmdMsg(nID, CN_COMMAND, nullptr);
}

QString CAutoJob::ExportTarget(const QString& sSaveFile) { return sSaveFile + QStringLiteral(".xls"); }

QString CAutoJob::SavePath(const QString& sSaveFile) { return CPathName::WritablePath(sSaveFile); }

int CAutoJob::Run()
{
    RegisterAppStrings();
    JobStrings::Register();
    const CJobFile job(m_app.AutoFile());
    // Defaults in place of a job would end up as the user's stored settings, and a
    // project file named " " can only fail: such a job does nothing at all.
    if (!job.IsOpen())
        return refuse(job.ErrorString() + QLatin1Char('\n') + LoadString(JobStrings::IDS_JOB_NOT_RUN));
    const CAutoJobValues values = CAutoJobValues::Read(job);
    // A misspelt name, or a line that gives no value, left its default without a word:
    // the job refuses it, and names a section of the laboratory's own as ignored.
    const CJobFile::NameCheck names = job.CheckNames();
    if (!names.refusals.isEmpty())
        return refuse(names.refusals.join(QLatin1Char('\n')) + QLatin1Char('\n')
                      + LoadString(JobStrings::IDS_JOB_NOT_RUN));
    for (const QString& sIgnored : names.ignored)
        AfxMessageBox(sIgnored, MB_OK | MB_ICONINFORMATION);
    const QString sSavePath = SavePath(values.m_sSaveFile);
    if (sSavePath.isEmpty())
        return refuse(CStringTable::Format(JobStrings::IDS_JOB_NO_SAVE_FILE, job.Path()));
    // A value the project cannot hold would hang the steps or write a project that never
    // opens again: such a job does nothing at all.
    CReportInfo report(m_app.ReportInfo());
    values.ApplyReport(report);
    QString sRefusal = values.Refusal();
    if (sRefusal.isEmpty())
        sRefusal = values.DerivedRefusal(report);
    if (!sRefusal.isEmpty())
        return refuse(CStringTable::Format(JobStrings::IDS_JOB_VALUE_REFUSED, job.Path(), sRefusal));

    CAppSettings& settings = m_app.GetSettings();
    settings.m_nPopupWindow = values.m_nPopupWindow;
    settings.m_bLaunchExcel = values.m_bLaunchExcel;
    settings.m_bBgnCorrection = values.m_bBgnCorrection;
    settings.m_sFirm = values.m_sFirm;
    values.ApplyReport(m_app.ReportInfo());

    // As the job finds it: a project file that another program (another job) saves there
    // while this one runs is not replaced without a word, and this job then fails.
    m_app.Workspace().NoteSaveTarget(sSavePath);
    sendCommand(ID_FILE_NEW);
    m_sleeper.Sleep(kPauseMs);

    if (m_pHost)
        for (CVantoraDoc* pDoc : m_app.GetProjects())
            m_pHost->SelectProject(pDoc);
    const QStringList files = values.ImportFiles();
    // A host without an import of its own leaves it to the job, into the project selected last.
    if (!(m_pHost && m_pHost->ImportFiles(files))) {
        const QList<CVantoraDoc*> projects = m_app.GetProjects();
        CJobImport(m_app.Workspace(), m_app.GetSettings(), projects.isEmpty() ? nullptr : projects.last()).Import(files);
    }
    m_sleeper.Sleep(kPauseMs);

    m_app.Workspace().SetProjectPath(sSavePath);
    sendCommand(ID_FILE_SAVE);
    // Nobody can answer for the project that was not written: the job fails, and its
    // close neither asks nor saves again.
    if (!m_app.Workspace().LastSaveWritten()) {
        AfxMessageBox(CStringTable::Format(JobStrings::IDS_JOB_NOT_SAVED, sSavePath), MB_OK | MB_ICONERROR);
        m_app.FailJob();
    }
    const QList<CVantoraDoc*> projects = m_app.GetProjects();
    if (!projects.isEmpty() && m_app.Workspace().LastSaveKeptOthersFile()) {
        // The export beside a project file that another program saved is that program's.
        AfxMessageBox(CStringTable::Format(JobStrings::IDS_JOB_NOT_EXPORTED, sSavePath), MB_OK | MB_ICONERROR);
    } else if (!projects.isEmpty() && projects.last()->IsMultiplot()) {
        // A comparison has no results to export, and no template.
        AfxMessageBox(CStringTable::Format(JobStrings::IDS_JOB_NO_WORKBOOK, sSavePath), MB_OK | MB_ICONINFORMATION);
    } else if (!projects.isEmpty()) {
        CVantoraDoc* pLast = projects.last();
        const int nSheet = CExcelExport::ResultsSheet(pLast->m_ReportInfo.m_nStandard, pLast->m_ReportInfo.m_nEnvCorrType);
        CExcelExport exporter;
        exporter.Export(pLast, ExportTarget(m_app.Workspace().ProjectPath()), QString(), nSheet);
    }

    m_sleeper.Sleep(kPauseMs);
    if (m_pHost)
        m_pHost->PostClose();
    return 0;
}

int CAutoJob::refuse(const QString& sMessage)
{
    AfxMessageBox(sMessage, MB_OK | MB_ICONERROR);
    m_app.RefuseJob();
    if (m_pHost)
        m_pHost->PostClose();
    return 0;
}
