#pragma once
// Mirelda's application object: one copy per session (CInstanceGuard), the settings read
// at start-up and written at exit, the document and the main frame, the command line,
// the help file, and the file commands of the one document (New, Open, Save, Save As,
// recent files). Other parts reach it through Current() and its settings through the
// accessors of CMireldaSettings.
// The instrument server and the file dialogs are seams that start-up fills and tests
// replace; the measurement library's windows are its own service (CMeasToolWindows).
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

#include "control/shell/CMireldaSettings.h"
#include "platform/framework/profile/CRecentFileList.h"
#include "control/shell/MainFrameTuning.h"
#include "platform/framework/docview/CCmdTarget.h"
#include "platform/instrument/IInstrumentServerFactory.h"

class CProfile;
class QPrinter;

namespace mirelda {

class CInstanceGuard;
class CMainFrame;
class CMireldaDoc;
class IFileDialogs;

class CMireldaApp : public CMireldaSettings, public CCmdTarget {
public:
    CMireldaApp();
    ~CMireldaApp() override;

    // The application object while it lives; nullptr otherwise.
    static CMireldaApp* Current();

    // The whole program: start-up, the event loop, shutdown. Returns the exit status.
    int Run(const QStringList& arguments);
    // False ends the program before the event loop. arguments: without the program.
    bool InitInstance(const QStringList& arguments);
    // Writes the settings (when they were read, and not after a refused job) and
    // removes the drag-and-drop file; 0 whatever the profile write gives.
    int ExitInstance();
    // The copy stopped at the single-instance check: no exit steps run.
    bool StoppedAtInstanceCheck() const { return m_bStoppedAtInstance; }

    // The unattended job of this run: refused (nothing connected or written), failed,
    // or succeeded (connected, a measured data set stored, the document saved).
    enum class JobOutcome { None, Running, Refused, Failed, Succeeded };
    bool IsJob() const { return m_bJob; }
    JobOutcome GetJobOutcome() const { return m_JobOutcome; }
    void SetJobOutcome(JobOutcome outcome) { m_JobOutcome = outcome; }
    // The exit status of a run whose event loop ended with nLoopResult: for a job 0 only
    // when it succeeded and reported no error; 1 when the document named on the command
    // line could not be opened or another copy runs that does not answer.
    int ExitStatus(int nLoopResult) const;

    void LoadSettings();
    bool SaveSettings();

    // The document and the main frame with its views (the document template's part),
    // then the views' first update. Used by start-up and tests.
    bool CreateMainWindow();
    CMireldaDoc* GetDocument() const { return m_pDoc.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

    // Help > About, Help > Contents.
    void OnAppAbout();
    void WinHelp();

    // The file commands.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnOpenRecentFile(int index);
    void OnFilePrintSetup();
    // Opens a document in place of the current one; false when it was not opened (the
    // save question refused or the file unreadable, both reported).
    bool OpenDocumentFile(const QString& path);
    // Asks to save a modified document: true when the caller may go on.
    bool SaveModified();

    // Seams.
    void SetServerFactory(std::shared_ptr<IInstrumentServerFactory> factory) { m_pServerFactory = std::move(factory); }
    std::shared_ptr<IInstrumentServerFactory> ServerFactory() const { return m_pServerFactory; }
    void SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs) { m_pFileDialogs = std::move(dialogs); }
    IFileDialogs* FileDialogs() const { return m_pFileDialogs.get(); }
    QPrinter* Printer();
    CProfile& Profile();
    // The hold on the instance name; null before InitInstance.
    CInstanceGuard* InstanceGuard() const { return m_pInstance.get(); }

    // The profile's name of the instrument server ("simulated" unless set).
    QString m_sInstrumentServer;
    // The simulated server program for a "socket" choice; empty: beside the program.
    QString m_sInstrumentServerProgram;
    // The single-instance name; empty: CInstanceGuard::InstanceName().
    QString m_sInstanceName;
    // The unattended job file; empty when not started for a job.
    QString m_sAutoFile;
    QString m_sHelpFilePath;
    CRecentFileList m_RecentFiles;
    // The waits of the main frame CreateMainWindow builds.
    MainFrameTuning m_FrameTuning;

private:
    void registerCommands();
    void applySkin();
    void applyLanguage();
    void readTuning();
    bool doSave(bool bSaveAs);
    // Enters a file opened or saved in the recent files; file dialogs start in its folder.
    void noteFile(const QString& path);
    // Reads the recent files from the profile; file dialogs start in the first one's folder.
    void readRecentFiles();
    void onInstanceRequest(const QString& request);
    void documentReplaced();

    static CMireldaApp* s_pCurrent;
    std::unique_ptr<CProfile> m_pProfile;
    std::unique_ptr<CInstanceGuard> m_pInstance;
    std::unique_ptr<CMireldaDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::shared_ptr<IInstrumentServerFactory> m_pServerFactory;
    std::shared_ptr<IFileDialogs> m_pFileDialogs;
    std::unique_ptr<QPrinter> m_pPrinter;
    // The German translation beside the program, for language "D".
    std::unique_ptr<QTranslator> m_pTranslator;
    bool m_bSettingsRead = false;
    bool m_bStoppedAtInstance = false;
    bool m_bDocumentRefused = false; // the document of the command line could not be opened
    bool m_bOtherCopySilent = false; // another copy holds the lock and does not answer
    bool m_bJob = false;
    JobOutcome m_JobOutcome = JobOutcome::None;
};

} // namespace mirelda
