#pragma once
// Vantora's application object: the settings read at start-up and written at exit, the
// workspace (CWorkspace: the open projects, the project file and the copy buffers), the
// recent-file list and the application's commands, which hand the project file's work to
// the workspace. A plain object owned by main(); it is the model's IAppContext and
// IProjectShell while it lives, and shows the workspace in the windows (IWorkspaceHost).
// Windows reach it through IWorkspaceFrame (the main frame) and INewProjectWizard.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/app/workspace/core/IWorkspaceHost.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/profile/CRecentFileList.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/IProjectShell.h"
#include "platform/framework/docview/CCmdTarget.h"

class CArchive;
class CProfile;
class CVantoraDoc;
class IWorkspaceFrame;
class IWorkspaceTree;
class INewProjectWizard;

class CVantoraApp : public CCmdTarget, public IAppContext, public IProjectShell, public IWorkspaceHost {
public:
    // The class the project file's index names.
    const CRuntimeClass* GetRuntimeClass() const override { return &CProjectIndex::classCVantoraApp; }

    // How start-up leaves the main window.
    enum ShowMode {
        showNormal,      // shown, and the docked-window layout restored
        showJobNormal,   // a job whose "m_bShowMinimized" is not 1: shown, layout not restored
        showJobMinimized // a job: minimised and not activated, layout not restored
    };

    CVantoraApp();
    ~CVantoraApp() override;

    // --- Start-up and shutdown (CVantoraApp_Startup.cpp) ---
    // The steps before and after the main frame is created: the profile, the settings,
    // the language, the command line, the help file and the job. False ends the program
    // (registration switches; the embedding switches, as this program serves no
    // documents to other programs). arguments: the command line without the program.
    bool InitInstance(const QStringList& arguments);
    // Writes the settings and the recent-file list; returns 0, or 1 when the profile
    // could not be written. After a refused job nothing is written.
    int ExitInstance();
    // Reads the machine-wide values, the data folder, the language and the profile.
    void LoadSettings();
    // Writes the profile; false when it could not be written.
    bool SaveSettings();
    // The machine-wide readings, afresh at each call; StartAppDir(), StartLanguage() and
    // StartDataDir() keep what LoadSettings read.
    QString GetAppDir() const;
    QString GetLanguage() const;
    // Also creates the folder.
    QString GetDataDir() const;

    ShowMode GetShowMode() const { return m_nShowMode; }
    // The help file: the program folder + "/VantoraGer.chm" for "D", else "/Vantora.chm".
    const QString& GetHelpFilePath() const { return m_sHelpFilePath; }
    bool HasAutoJob() const { return !m_sAutoFile.isEmpty(); }
    // The job's outcome for the exit status: refused (a job file that could not be read
    // or names no project file: nothing was done and the profile stays as it was) or
    // failed (a step could not be done, the project file not written among them).
    void RefuseJob() { m_bJobRefused = true; }
    bool IsJobRefused() const { return m_bJobRefused; }
    void FailJob() { m_bJobFailed = true; }
    bool HasJobFailed() const { return m_bJobFailed || m_bJobRefused; }
    // The scale of the job's pauses, read with the settings (JobPauseScale); 1 by default.
    double JobPauseScale() const { return m_dJobPauseScale; }
    // The profile in use; a memory-only one until InitInstance.
    CProfile& Profile();
    const CProfile& Profile() const;

    // --- IAppContext ---
    const CAppSettings& GetSettings() const override { return m_Settings; }
    CAppSettings& GetSettings() override { return m_Settings; }
    CReportInfo& GetDefaultReportInfo() override { return m_ReportInfo; }
    void SetProjectModified() override { m_Workspace.SetModified(); }
    bool IsProjectModified() const override { return m_Workspace.IsModified(); }
    QString StartDataDir() const override { return m_sDataDir; }
    QString GetVersionText() const override;
    void SetStatusText(const QString& sText) override;

    // --- IProjectShell ---
    QList<CVantoraDoc*> GetProjects() const override { return m_Workspace.Projects().Documents(); }
    void OnFileSave() override;
    void OnFileSaveAs() override;
    bool RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter) override;
    bool TreeHasFocus() const override;
    bool RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // --- Project file: the workspace's (CWorkspace) ---
    CWorkspace& Workspace() { return m_Workspace; }
    const CWorkspace& Workspace() const { return m_Workspace; }
    // Opens the project file at sPath in place of the workspace (CWorkspace::Open).
    // False when nothing was opened: the project file already open, a refused save
    // prompt, an unreadable index.
    bool OpenDocumentFile(const QString& sPath);
    void ImportProjectFile(const QString& sPath) { m_Workspace.ImportProjectFile(sPath); }
    void OnFileClose();
    void OnFileOpen() { m_Workspace.OpenFromDialog(); }
    void OnOpenRecentFile(int nIndex);
    bool SaveModified() { return m_Workspace.SaveModified(); }
    void ResetWorkspace() { m_Workspace.Reset(); }
    void Serialize(CArchive& ar) override { m_Workspace.Serialize(ar); }
    // Only the project file enters the list.
    void AddToRecentFileList(const QString& sPath) override;
    void OnUpdateProjectCommand(CCmdUI* pCmdUI);

    // --- File > New (CVantoraApp_FileNew.cpp) ---
    void OnFileNew();
    // A new project from the report defaults: tree, name, heads, recalculation.
    CVantoraDoc* CreateProject() { return m_Workspace.CreateProject(m_ReportInfo); }

    // --- About ---
    void OnAppAbout();

    // --- Windows ---
    void SetFrame(IWorkspaceFrame* pFrame) { m_pFrame = pFrame; }
    IWorkspaceFrame* GetFrame() const { return m_pFrame; }
    void SetNewProjectWizard(INewProjectWizard* pWizard) { m_pWizard = pWizard; }
    // The main window's caption ("Vantora", "Vantora - <title>").
    const QString& GetCaption() const { return m_sCaption; }
    void SetCaption(const QString& sCaption);

    CProjectList& Projects() { return m_Workspace.Projects(); }
    const CRecentFileList& RecentFiles() const { return m_RecentFiles; }

    // --- Settings: the model's (GetSettings), the windows' and the machine's ---
    CShellSettings& Shell() { return m_Shell; }
    const CShellSettings& Shell() const { return m_Shell; }
    // The program folder and the language as start-up read them ("E" until then).
    const QString& StartAppDir() const { return m_sAppDir; }
    void SetStartAppDir(const QString& sDir) { m_sAppDir = sDir; }
    const QString& StartLanguage() const { return m_sLanguage; }
    // The report defaults of new projects (profile section "ReportInfo").
    CReportInfo& ReportInfo() { return m_ReportInfo; }
    const CReportInfo& ReportInfo() const { return m_ReportInfo; }
    // The job file of an unattended run; "" otherwise.
    const QString& AutoFile() const { return m_sAutoFile; }
    void SetAutoFile(const QString& sPath) { m_sAutoFile = sPath; }

    // --- IWorkspaceHost ---
    void ShowTitleCaption(const QString& sTitle) override;
    void SetTreeRootText(const QString& sText) override;
    void ClearTree() override;
    IWorkspaceTree* GetWorkspaceTree() const override;
    bool HasWindows() const override { return m_pFrame != nullptr; }

private:
    void registerCommands();
    void installServices();
    void uninstallServices();

    CAppSettings m_Settings;
    CShellSettings m_Shell;
    QString m_sAppDir;
    QString m_sDataDir;
    QString m_sLanguage = QStringLiteral("E");
    CReportInfo m_ReportInfo;
    QString m_sAutoFile;
    // The projects' hidden frames (CHiddenFrameFactory), made before the workspace and
    // gone after it.
    std::unique_ptr<IProjectFrameFactory> m_pFrames;
    CWorkspace m_Workspace;
    CRecentFileList m_RecentFiles;
    std::unique_ptr<CProfile> m_pProfile;
    IWorkspaceFrame* m_pFrame = nullptr;
    INewProjectWizard* m_pWizard = nullptr;
    QString m_sCaption;
    QString m_sHelpFilePath;
    ShowMode m_nShowMode = showNormal;
    bool m_bJobRefused = false;
    bool m_bJobFailed = false;
    double m_dJobPauseScale = 1.0;
    IAppContext* m_pPrevContext = nullptr;
    IProjectShell* m_pPrevShell = nullptr;
    bool m_bInstalled = false;
};
