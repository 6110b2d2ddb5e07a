// Start-up and shutdown without the windows: profile, settings, language, command line.
#include <QDir>

#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/shell/application/CMachineValues.h"
#include "analysis/app/shell/application/CSettingsProfile.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/application/CVantoraCommandLine.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/files/CDialogFolder.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/profile/JobPauseScale.h"
#include "platform/framework/profile/ProfileReport.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/MeasToolLanguage.h"

bool CVantoraApp::InitInstance(const QStringList& arguments)
{
    m_Workspace.ForgetFile();

    m_pProfile = std::make_unique<CProfile>(QString::fromLatin1(kAppName));
    CProfile::SetCurrent(m_pProfile.get());
    // A profile that is not read is told; the defaults serve.
    ProfileReport::AfterLoad(*m_pProfile);
    m_RecentFiles.ReadList(*m_pProfile);
    // File dialogs start where the user last opened or saved a project.
    CDialogFolder::NoteFile(m_RecentFiles.At(0));
    LoadSettings();
    // The band labels follow the user's decimal separator by themselves: BandTable reads
    // it from QLocale, which is the user's locale unless a test sets another.

    const CVantoraCommandLine commandLine(arguments);
    // Nothing to register on this platform; the switches end the program as after it.
    if (commandLine.m_bUnregister || commandLine.m_bRegister)
        return false;
    // Embedding would leave an invisible program that no other program drives here.
    if (commandLine.m_bEmbedding)
        return false;

    m_sAutoFile = commandLine.m_sAutoFile;
    m_nShowMode = showNormal;
    if (!m_sAutoFile.isEmpty()) {
        const CJobFile job(m_sAutoFile);
        m_nShowMode = job.GetInt(QStringLiteral("Settings"), QStringLiteral("m_bShowMinimized"), 1) == 1
            ? showJobMinimized : showJobNormal;
    }
    m_sHelpFilePath = m_sAppDir + (m_sLanguage == QLatin1String("D") ? QStringLiteral("/VantoraGer.chm")
                                                                      : QStringLiteral("/Vantora.chm"));
    m_Settings.m_bExactRating = true;
    return true;
}

int CVantoraApp::ExitInstance()
{
    // A refused job did nothing, so it leaves the user's profile as it was.
    if (m_bJobRefused)
        return 0;
    bool ok = SaveSettings();
    ok &= m_RecentFiles.WriteList(Profile());
    ok &= Profile().Flush();
    // Told, in a job as an error that fails it: a job failed for the profile alone said nothing.
    return ProfileReport::AfterStore(Profile(), ok) ? 0 : 1;
}

QString CVantoraApp::GetAppDir() const { return CMachineValues::GetAppDir(Profile()); }

QString CVantoraApp::GetLanguage() const { return CMachineValues::GetLanguage(Profile()); }

QString CVantoraApp::GetDataDir() const { return CAppFolders::DataDir(); }

void CVantoraApp::LoadSettings()
{
    m_sAppDir = GetAppDir();
    m_sLanguage = GetLanguage();
    m_sDataDir = GetDataDir();
    if (m_sLanguage == QLatin1String("D")) {
        CStringTable::SetLanguage(QStringLiteral("D"));
        SetMeasToolLanguage(QStringLiteral("QelMeasToolGer.DLL"));
    }
    CSettingsProfile::Load(Profile(), m_sAppDir, m_Settings, m_Shell, m_ReportInfo);
    m_dJobPauseScale = JobPauseScale::Read(Profile());
}

bool CVantoraApp::SaveSettings()
{
    return CSettingsProfile::Save(Profile(), m_Settings, m_Shell, m_ReportInfo);
}
