#pragma once
// Vantora's application object: the settings read at start-up and written at exit, the
// workspace of open projects with its project file, the recent-file list, the copy
// buffers and the application's commands. A plain object owned by main(); it is the
// model's IAppContext and IProjectShell while it lives. Windows reach it through
// IWorkspaceFrame (the main frame) and INewProjectWizard.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "analysis/app/workspace/CProjectList.h"
#include "analysis/app/workspace/CProjectFileWatch.h"
#include "platform/framework/profile/CRecentFileList.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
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

class CVantoraApp : public CCmdTarget, public IAppContext, public IProjectShell {
    DECLARE_SERIAL(CVantoraApp)
public:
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
    QString GetAppDir() const;
    QString GetLanguage() const;
    // Also creates the folder.
    QString GetDataDirPath() const;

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
    // The profile in use; a memory-only one until InitInstance.
    CProfile& Profile();
    const CProfile& Profile() const;

    // --- IAppContext ---
    const CAppSettings& GetSettings() const override { return m_Settings; }
    CAppSettings& GetSettings() override { return m_Settings; }
    CReportInfo& GetDefaultReportInfo() override { return m_ReportInfo; }
    void SetProjectModified() override { m_bProjectModified = true; }
    bool IsProjectModified() const override { return m_bProjectModified; }
    QString GetDataDir() const override { return m_sDataDir; }
    QString GetVersionText() const override;
    void SetStatusText(const QString& sText) override;

    // --- IProjectShell ---
    QList<CVantoraDoc*> GetProjects() const override { return m_Projects.Documents(); }
    void OnFileSave() override;
    void OnFileSaveAs() override;
    bool RunFreqRangeDlg(int* pLower, int* pUpper, int nFilter) override;
    bool TreeHasFocus() const override;
    bool RouteToTree(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // --- Project file (CVantoraApp_Workspace.cpp, CVantoraApp_Open.cpp) ---
    // Opens the project file at sPath in place of the workspace. False when nothing was
    // opened: the project file already open, a refused save prompt, an unreadable index.
    // True once the index was read, also when none of its members could be opened.
    bool OpenDocumentFile(const QString& sPath);
    // Adds the projects of another project file to the workspace, numbered on from the
    // workspace's counter.
    void ImportProjectFile(const QString& sPath);
    void OnFileClose();
    void OnFileOpen();
    void OnOpenRecentFile(int nIndex);
    // True when the caller may go on: nothing to save, No, or Yes and a complete save.
    bool SaveModified();
    // Whether the last File > Save wrote the index and every member file.
    bool LastSaveWritten() const { return m_bLastSaveWritten; }
    // The project file a job saves to, as it lies on disk now: the job's save asks before
    // it replaces what another program wrote there meanwhile.
    void NoteSaveTarget(const QString& sPath);
    void ResetWorkspace();
    // The index of the project file. Loading takes the member list and the title and
    // marks the workspace as read from the archive's file; storing only writes.
    void Serialize(CArchive& ar) override;
    void AddToRecentFileList(const QString& sPath);
    void OnUpdateProjectCommand(CCmdUI* pCmdUI);
    // Removes the project from the workspace; its member file is deleted by the next
    // Save when the workspace has a project file.
    void RemoveProject(CVantoraDoc* pDoc);

    // --- File > New (CVantoraApp_FileNew.cpp) ---
    void OnFileNew();
    // Whether one more project after nCounter gets a number a member can hold; when
    // not, says so, naming the workspace's project file.
    bool ProjectNumberLeft(DWORD nCounter, const QString& sProjectFile) const;
    // A new project from the report defaults: tree, name, heads, recalculation.
    CVantoraDoc* CreateProject();
    // The same from other report information (a pasted project's).
    CVantoraDoc* CreateProject(const CReportInfo& info);

    // --- About ---
    void OnAppAbout();

    // --- Windows ---
    void SetFrame(IWorkspaceFrame* pFrame) { m_pFrame = pFrame; }
    IWorkspaceFrame* GetFrame() const { return m_pFrame; }
    void SetNewProjectWizard(INewProjectWizard* pWizard) { m_pWizard = pWizard; }
    // The main window's caption ("Vantora", "Vantora - <title>").
    const QString& GetCaption() const { return m_sCaption; }
    void SetCaption(const QString& sCaption);

    CProjectList& Projects() { return m_Projects; }
    const CRecentFileList& RecentFiles() const { return m_RecentFiles; }

    // Settings: the model's (m_Settings), the windows' and the machine's.
    CAppSettings m_Settings;
    CShellSettings m_Shell;
    QString m_sAppDir;
    QString m_sDataDir;
    QString m_sLanguage = QStringLiteral("E");
    // The report defaults of new projects (profile section "ReportInfo").
    CReportInfo m_ReportInfo;

    // Copy buffers of the workspace tree's Copy and Paste.
    CPowerDataList m_CopyList;
    CReportInfo m_CopyReportInfo;
    CCalc m_CopyCalc;

    // Workspace state.
    bool m_bProjectModified = false;
    QString m_sProjectPath;
    QString m_sProjectTitle;
    QStringList m_aMemberSuffixes;
    QStringList m_aRemovedMembers;
    // Members of the open project file that could not be opened: each stays in the
    // member list before the opened project that followed it in the index (m_pNext,
    // nullptr at the end), so that Save writes its suffix back and never touches its
    // file; Save As copies the file beside the new project file.
    struct CKeptMember {
        QString m_sSuffix;
        const CVantoraDoc* m_pNext = nullptr;
    };
    QList<CKeptMember> m_aKeptMembers;
    // The project file and its members as the workspace last read or wrote them.
    CProjectFileWatch m_Watch;

    // The job file of an unattended run; "" otherwise.
    QString m_sAutoFile;

private:
    void registerCommands();
    void installServices();
    void uninstallServices();
    QString untitled() const;
    IWorkspaceTree* tree() const;
    enum OpenResult { openDone, openSamePath, openRefused, openUnreadable };
    OpenResult openWorkspace(const QString& sPath);
    // Save and Save As; true when the index and every member were written.
    bool doSave(bool bSaveAs);
    bool askSavePath(bool bSaveAs, QString* pPath) const;
    // Save As, and the first save of the workspace to sPath: all files or none; true
    // when all were written.
    bool saveAsWhole(const QString& sPath);
    // Whether the save may replace the project file at sPath: yes when it did not change
    // on disk since it was noted, else the user's answer. aSuffixes: what the save
    // lists; aMembers: the member files it replaces or deletes.
    // A yes notes them as they are now.
    bool mayReplace(const QString& sPath, const QStringList& aSuffixes, const QStringList& aMembers);
    // The saved title in the tree's root, the caption and the project windows.
    void showSavedTitle();
    bool deleteRemovedMembers();
    // Reads an index through Serialize; false after a reported failure, the workspace
    // then unchanged.
    bool readIndex(const QString& sPath);
    bool writeIndex(const QString& sPath);
    // After an index was written or read: not modified, the path, the recent-file list.
    void indexDone(const QString& sPath);
    // A member file opened through the project document, or nullptr after its report;
    // with pError the report is left to the caller and its text put there.
    std::unique_ptr<CVantoraDoc> openMember(const QString& sPath, QString* pError = nullptr) const;
    // After an open: numbers apart from each other and from the kept members, the
    // counter above them all; then the projects join the workspace.
    void addOpenedProjects(std::vector<std::unique_ptr<CVantoraDoc>> docs, DWORD nCounter);
    // The member list of a save: the projects' suffixes with the kept members between.
    QStringList memberSuffixes() const;
    // Save As: the kept members' files beside the new project file; false after a report.
    bool copyKeptMembers(const QString& sFrom, const QString& sTo) const;
    void joinWorkspace(CVantoraDoc* pDoc, const QString& sTitle);

    CProjectList m_Projects{this};
    CRecentFileList m_RecentFiles;
    std::unique_ptr<CProfile> m_pProfile;
    IWorkspaceFrame* m_pFrame = nullptr;
    INewProjectWizard* m_pWizard = nullptr;
    QString m_sCaption;
    QString m_sHelpFilePath;
    ShowMode m_nShowMode = showNormal;
    bool m_bJobRefused = false;
    bool m_bJobFailed = false;
    bool m_bLastSaveWritten = false;
    IAppContext* m_pPrevContext = nullptr;
    IProjectShell* m_pPrevShell = nullptr;
    bool m_bInstalled = false;
};
