// Start-up and shutdown: single instance, profile, settings, language, skin, command
// line, main window, help file, job.
#include <QApplication>
#include <QMetaObject>
#include <QStyleFactory>

#include "control/document/CDragDropFile.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/CInstanceGuard.h"
#include "control/instrument/CInstrumentServerChoice.h"
#include "control/shell/CMainFrame.h"
#include "control/job/CMeasJobFile.h"
#include "control/shell/CMireldaApp.h"
#include "control/shell/CMireldaCommandLine.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/files/UserOwned.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/profile/JobPauseScale.h"
#include "platform/framework/profile/ProfileReport.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/CTranslation.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "platform/framework/gui/CWidgetPrompt.h"
#include "platform/meastool/MeasToolLanguage.h"

namespace mirelda {

int CMireldaApp::Run(const QStringList& arguments)
{
    if (!InitInstance(arguments))
        return ExitStatus(m_bStoppedAtInstance ? 0 : ExitInstance());
    const int result = QApplication::exec();
    const int exitResult = ExitInstance();
    return ExitStatus(result != 0 ? result : exitResult);
}

int CMireldaApp::ExitStatus(int nLoopResult) const
{
    if (m_bDocumentRefused || m_bOtherCopySilent)
        return 1;
    if (!m_bJob || nLoopResult != 0)
        return nLoopResult;
    return m_JobOutcome == JobOutcome::Succeeded && !CPromptService::JobFailed() ? 0 : 1;
}

bool CMireldaApp::InitInstance(const QStringList& arguments)
{
    const CMireldaCommandLine commandLine(arguments);
    m_bJob = !commandLine.m_sAutoFile.isEmpty();
    // A job asks nobody: its boxes go to standard error with their default answers,
    // and an error box fails it.
    if (m_bJob)
        CPromptService::SetForm(std::make_shared<CUnattendedPrompt>());
    else
        CPromptService::SetForm(std::make_shared<CWidgetPrompt>());

    // One copy per session: a later one brings the first forward and ends.
    m_pInstance = std::make_unique<CInstanceGuard>(m_sInstanceName.isEmpty() ? CInstanceGuard::InstanceName()
                                                                              : m_sInstanceName);
    if (!m_pInstance->TryAcquire()) {
        if (!m_pInstance->Problem().isEmpty()) {
            // The lock's folder is not the user's alone: no other copy can be seen from
            // here, and no other user can stop this one.
            UserOwned::NoteProblemShown(m_pInstance->Problem());
            AfxMessageBox(CStringTable::Format(IDS_INSTANCE_FOLDER, m_pInstance->Problem()), MB_OK | MB_ICONWARNING);
        } else {
            const bool bReached = CInstanceGuard::SendRequest(m_pInstance->Name(), QStringLiteral("show"));
            m_bStoppedAtInstance = true;
            if (!bReached) {
                // A copy that holds the lock but does not answer (stopped, hung, or still
                // starting): this start says so, and fails, rather than ending without
                // a word.
                m_bOtherCopySilent = true;
                const qint64 pid = m_pInstance->HolderProcessId();
                QString text = CStringTable::Format(
                    IDS_OTHER_COPY_SILENT,
                    pid > 0 ? QStringLiteral("process %1").arg(pid) : CInstanceGuard::LockPath(m_pInstance->Name()));
                if (m_bJob)
                    text += QLatin1Char('\n') + LoadString(IDS_JOB_NOT_RUN);
                AfxMessageBox(text, MB_OK | (m_bJob ? MB_ICONERROR : MB_ICONWARNING));
            } else if (m_bJob) {
                AfxMessageBox(IDS_JOB_OTHER_COPY, MB_OK | MB_ICONERROR);
            }
            if (m_bJob)
                m_JobOutcome = JobOutcome::Refused;
            return false;
        }
    }
    QObject::connect(m_pInstance.get(), &CInstanceGuard::requestReceived, m_pInstance.get(),
                     [this](const QString& request) { onInstanceRequest(request); });

    m_pProfile = std::make_unique<CProfile>(QStringLiteral("Mirelda"));
    CProfile::SetCurrent(m_pProfile.get());
    // A profile that is not read is told; the defaults serve.
    ProfileReport::AfterLoad(*m_pProfile);
    readRecentFiles();
    LoadSettings();
    applySkin();

    // Nothing to register on this platform, and no container to serve: both end here.
    if (commandLine.m_bUnregister || commandLine.m_bRegister || commandLine.m_bEmbedding)
        return false;

    if (!CreateMainWindow())
        return false;
    // Stored values beyond the set-up's limits were kept out: said once, at the start.
    if (const QStringList& kept = m_pDoc->m_aStoredSetupOutOfLimits; !kept.isEmpty())
        AfxMessageBox(CStringTable::Format(IDS_SETUP_BEYOND_LIMITS, kept.join(QStringLiteral("; "))),
                      MB_OK | MB_ICONWARNING);
    // A document that cannot be opened is reported naming it (by the document), and the
    // program ends with status 1: ending with 0 told a caller it had been opened.
    if (!commandLine.m_sFileName.isEmpty() && !OpenDocumentFile(commandLine.m_sFileName)) {
        m_bDocumentRefused = true;
        return false;
    }

    m_sAutoFile = commandLine.m_sAutoFile;
    bool bMinimized = false;
    if (!m_sAutoFile.isEmpty())
        bMinimized = CMeasJobFile(m_sAutoFile).m_bShowMinimized != 0;
    if (bMinimized)
        m_pMainFrame->showMinimized();
    else
        m_pMainFrame->showMaximized(); // restored, it stands at 10,10
    m_pMainFrame->update();

    m_sHelpFilePath = StartAppDir() + (StartLanguage() == QLatin1String("D") ? QStringLiteral("/MireldaGer.chm")
                                                                              : QStringLiteral("/Mirelda.chm"));
    m_pInstance->Publish();
    if (!m_sAutoFile.isEmpty()) {
        CMainFrame* frame = m_pMainFrame.get();
        QMetaObject::invokeMethod(frame, [frame] { frame->OnAutoMeasure(); }, Qt::QueuedConnection);
    }
    return true;
}

int CMireldaApp::ExitInstance()
{
    // A refused job leaves the profile as it was. Settings that cannot be stored are
    // told (and fail a job), never lost without a word.
    bool bStored = true;
    if (m_bSettingsRead && m_JobOutcome != JobOutcome::Refused) {
        bStored = SaveSettings();
        bStored &= m_RecentFiles.WriteList(Profile());
        bStored &= Profile().Flush();
        ProfileReport::AfterStore(Profile(), bStored);
    }
    // A failure, a missing file among them, is of no concern here.
    CDragDropFile::Remove(CDragDropFile::PathIn(CAppFolders::DataDir()));
    return bStored ? 0 : 1;
}

void CMireldaApp::LoadSettings()
{
    CMireldaSettings::LoadSettings(Profile());
    m_sInstrumentServer = Profile().GetProfileString(QString::fromLatin1(kSettings),
                                                     QString::fromLatin1(CInstrumentServerChoice::kEntry),
                                                     QString::fromLatin1(CInstrumentServerChoice::kSimulated));
    readTuning();
    applyLanguage();
    m_bSettingsRead = true;
}

void CMireldaApp::readTuning()
{
    // The unattended job's pauses and status bound, and the wait for the server's
    // answers, when the profile sets them.
    const CProfile& profile = Profile();
    const QString section = QString::fromLatin1(kSettings);
    m_FrameTuning.dJobPauseScale = JobPauseScale::Read(profile, m_FrameTuning.dJobPauseScale);
    const int margin = profile.GetProfileInt(section, QStringLiteral("JobStatusMarginMs"), -1);
    if (margin > 0)
        m_FrameTuning.nJobStatusMarginMs = margin;
    const int requestTimeout = profile.GetProfileInt(section, QStringLiteral("RequestTimeoutMs"), -1);
    if (requestTimeout > 0)
        m_FrameTuning.nRequestTimeoutMs = requestTimeout;
}

bool CMireldaApp::SaveSettings() { return CMireldaSettings::SaveSettings(Profile()); }

void CMireldaApp::applyLanguage()
{
    if (StartLanguage() != QLatin1String("D"))
        return;
    // The German texts when a translation lies beside the program; the English ones
    // stay where none is known.
    CStringTable::SetLanguage(QStringLiteral("D"));
    SetMeasToolLanguage(QStringLiteral("QelMeasToolGer.DLL"));
    if (!m_pTranslator)
        m_pTranslator = CTranslation::Install(QStringLiteral("MireldaGer.qm"),
                                              {QCoreApplication::applicationDirPath(), StartAppDir()});
}

void CMireldaApp::applySkin()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Vantora's skin, read only.
    const CProfile vantora(QStringLiteral("Vantora"));
    const QString skin = vantora.GetProfileString(QStringLiteral("Settings"), QStringLiteral("m_sSkin"),
                                                  QStringLiteral("Office XP"));
    QString style;
    if (skin == QLatin1String("Classic"))
        style = QStringLiteral("Windows");
    else if (skin == QLatin1String("Office XP") || skin == QLatin1String("Office 2003"))
        style = QStringLiteral("Fusion");
    if (!style.isEmpty() && QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QApplication::setStyle(style);
}

} // namespace mirelda
