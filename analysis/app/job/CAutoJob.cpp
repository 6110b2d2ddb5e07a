#include "analysis/app/job/CAutoJob.h"

#include "analysis/app/shell/AppCommands.h"
#include "analysis/app/shell/AppStrings.h"
#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/app/job/CJobImport.h"
#include "analysis/app/shell/CVantoraApp.h"
#include "analysis/app/job/IAutoJobHost.h"
#include "analysis/app/job/IJobSleeper.h"
#include "analysis/model/CExcelExport.h"
#include "analysis/model/CVantoraDoc.h"
#include "platform/framework/CJobFile.h"
#include "platform/framework/CPathName.h"
#include "platform/framework/CPromptService.h"
#include "platform/framework/CStringTable.h"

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
    const CJobFile job(m_app.m_sAutoFile);
    if (!job.IsOpen()) {
        // Defaults in place of a job would end up as the user's stored settings.
        AfxMessageBox(job.ErrorString(), MB_OK | MB_ICONERROR);
        m_sleeper.Sleep(kPauseMs);
        if (m_pHost)
            m_pHost->PostClose();
        return 0;
    }
    const CAutoJobValues values = CAutoJobValues::Read(job);

    CAppSettings& settings = m_app.m_Settings;
    settings.m_nPopupWindow = values.m_nPopupWindow;
    settings.m_bLaunchExcel = values.m_bLaunchExcel;
    settings.m_bBgnCorrection = values.m_bBgnCorrection;
    settings.m_sFirm = values.m_sFirm;
    values.ApplyReport(m_app.m_ReportInfo);

    sendCommand(ID_FILE_NEW);
    m_sleeper.Sleep(kPauseMs);

    if (m_pHost)
        for (CVantoraDoc* pDoc : m_app.GetProjects())
            m_pHost->SelectProject(pDoc);
    const QStringList files = values.ImportFiles();
    // A host without an import of its own leaves it to the job, into the project selected last.
    if (!(m_pHost && m_pHost->ImportFiles(files))) {
        const QList<CVantoraDoc*> projects = m_app.GetProjects();
        CJobImport(m_app, projects.isEmpty() ? nullptr : projects.last()).Import(files);
    }
    m_sleeper.Sleep(kPauseMs);

    const QString sSavePath = SavePath(values.m_sSaveFile);
    if (sSavePath.isEmpty()) {
        AfxMessageBox(IDS_JOB_NO_SAVE_FILE, MB_OK | MB_ICONERROR);
    } else {
        m_app.m_sProjectPath = sSavePath;
        sendCommand(ID_FILE_SAVE);
        const QList<CVantoraDoc*> projects = m_app.GetProjects();
        if (!projects.isEmpty()) {
            CVantoraDoc* pLast = projects.last();
            const int nSheet = CExcelExport::ResultsSheet(pLast->m_ReportInfo.m_nStandard, pLast->m_ReportInfo.m_nEnvCorrType);
            CExcelExport exporter;
            exporter.Export(pLast, ExportTarget(m_app.m_sProjectPath), QString(), nSheet);
        }
    }

    m_sleeper.Sleep(kPauseMs);
    if (m_pHost)
        m_pHost->PostClose();
    return 0;
}
